// tapsplit_check: tapsplit-check's diagnostics for a coefficient file.
#include <octave/oct-map.h>
#include <octave/oct.h>

#include <string>

#include "common/checking.hpp"
#include "octave_edge.hpp"

namespace {

constexpr const char* usage = R"(-*- texinfo -*-
@deftypefn {} {[@var{status}, @var{diagnostics}] =} tapsplit_check (@var{filename})
Check how tapsplit reads the coefficient file @var{filename}.

The same verdict as @code{tapsplit-check @var{filename}}, from the checker
itself: @var{status} is its exit status (0 tapsplit converts the file and
nothing is amiss; 1 it converts it, with warnings; 2 it refuses the file or
stops in a pair sum), and @var{diagnostics} a struct array with the fields
@code{line} (from 1; 0 for the file as a whole), @code{severity}
(@qcode{'warning'} or @qcode{'error'}) and @code{text}, every diagnostic the
checker makes, also those past the first 50 that the program shows.  Called
without output arguments, it prints the diagnostics in the program's form.

Errors, with their identifiers: @code{tapsplit:io} the file cannot be read.
@seealso{tapsplit_write, tapsplit_read}
@end deftypefn)";

}  // namespace

DEFUN_DLD(tapsplit_check, args, nargout, usage) {
    using namespace tapsplit;
    // print_usage raises an error, so args(0) exists from here on.
    if (args.length() != 1) print_usage();
    const char* const function = "tapsplit_check";
    const std::string name = octave_edge::file_name(args, 1, function);
    const frontend::CheckResult result = frontend::check_file(name.c_str());
    // A system error is raised before the status is looked at, since there is then no verdict to
    // report.
    if (result.error != 0) octave_edge::raise_io(function, "read", name, result.error);
    // Status 3 is no verdict on the file either. It comes with a text instead of an error number,
    // so it is raised under the same identifier without raise_io.
    if (result.status == 3) error_with_id("tapsplit:io", "%s: %s", function, result.problem.c_str());

    const auto count = static_cast<octave_idx_type>(result.diagnostics.size());
    // The three columns share the index k, so that row k of each makes up one element of the
    // struct array. Without diagnostics they are 0x1, and so is the struct array.
    Cell lines(count, 1);
    Cell severities(count, 1);
    Cell texts(count, 1);
    for (octave_idx_type k = 0; k < count; ++k) {
        const frontend::Diagnostic& diagnostic = result.diagnostics[static_cast<std::size_t>(k)];
        // The cast makes the line an ordinary Octave double, so that arithmetic on it follows the
        // usual rules.
        lines(k) = static_cast<double>(diagnostic.line);
        severities(k) = diagnostic.severity;
        texts(k) = diagnostic.text;
        if (nargout == 0) {
            octave_stdout << name << ":";
            if (diagnostic.line != 0) octave_stdout << diagnostic.line << ":";
            octave_stdout << " " << diagnostic.severity << ": " << diagnostic.text << "\n";
        }
    }
    if (nargout == 0) {
        octave_stdout << name << ": summary: " << result.summary << "\n";
        // An empty list keeps Octave from setting and showing ans after the printed lines.
        return octave_value_list();
    }
    octave_map diagnostics(dim_vector(count, 1));
    diagnostics.assign("line", lines);
    diagnostics.assign("severity", severities);
    diagnostics.assign("text", texts);
    return ovl(result.status, diagnostics);
}
