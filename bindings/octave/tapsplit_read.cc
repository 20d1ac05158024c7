// tapsplit_read: a radix-2 coefficient file back into its three sections.
#include <octave/oct.h>

#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/radix2_reading.hpp"
#include "octave_edge.hpp"

namespace {

constexpr const char* usage = R"(-*- texinfo -*-
@deftypefn {} {[@var{h0}, @var{h1}, @var{h01}] =} tapsplit_read (@var{filename})
Read the three sections of the radix-2 coefficient file @var{filename}.

@var{h0} holds the even taps, @var{h1} the odd taps and @var{h01} the pair
sums, each as a column vector.  Each number is read correctly rounded, as the
guide's read-back snippet reads it, and @code{1.#INF00000e+000} is
@code{Inf}.  Lines may end in CR LF or LF.

Errors, with their identifiers: @code{tapsplit:not_radix2} a line not in the
form tapsplit writes (a number such as @code{-1.230000000e-002}, one space,
the line end), named by its number, or a file with no line or with a count
of lines that is not a multiple of three; @code{tapsplit:io} the file cannot
be read.
@seealso{tapsplit_write, tapsplit_check}
@end deftypefn)";

}  // namespace

DEFUN_DLD(tapsplit_read, args, , usage) {
    using namespace tapsplit;
    if (args.length() != 1) print_usage();
    const char* const function = "tapsplit_read";
    const std::string name = octave_edge::file_name(args, 1, function);

    std::string bytes;
    // The limit is one byte above most_radix2_bytes, so that a file that is too long can still be
    // told from one that just fits, without reading all of it.
    const int error = frontend::read_whole_file(name.c_str(), bytes, frontend::most_radix2_bytes + 1);
    if (error != 0) octave_edge::raise_io(function, "read", name, error);
    std::vector<double> values;
    frontend::Radix2Fault fault;
    // values is used only after read_radix2 has accepted the bytes; otherwise fault says what is
    // wrong and the error below ends the call.
    if (!frontend::read_radix2(bytes, values, fault)) {
        std::string where;
        if (fault.line != 0) where.append(":").append(std::to_string(fault.line));
        error_with_id("tapsplit:not_radix2", "%s: %s%s: not a radix-2 file: %s", function, name.c_str(),
                      where.c_str(), fault.reason.c_str());
    }

    // The accepted count is a multiple of three, so the division leaves no rest: 12 values give
    // sections of 4.
    const auto third = static_cast<octave_idx_type>(values.size() / 3);
    octave_value_list sections(3);
    for (octave_idx_type k = 0; k < 3; ++k) {
        ColumnVector section(third);
        // Section k starts at k * third. With 12 values, h0 takes values 0 to 3, h1 takes 4 to 7
        // and h01 takes 8 to 11.
        for (octave_idx_type i = 0; i < third; ++i)
            section(i) = values[static_cast<std::size_t>(k * third + i)];
        sections(k) = section;
    }
    return sections;
}
