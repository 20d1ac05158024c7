// tapsplit_write: a design's taps into the radix-2 file that tapsplit writes
// for the guide's Octave export of them.
#include <octave/oct.h>

#include <string>

#include "common/conversion.hpp"
#include "common/files.hpp"
#include "octave_edge.hpp"

namespace {

constexpr const char* usage = R"(-*- texinfo -*-
@deftypefn  {} {} tapsplit_write (@var{filename}, @var{h})
@deftypefnx {} {} tapsplit_write (@var{filename}, @var{h}, 'pad')
Write the radix-2 coefficient file of the taps @var{h} to @var{filename}.

The bytes are those of the export in the tapsplit guide followed by the
converter:

@example
fid = fopen ('h.txt', 'w'); fprintf (fid, '%.17g\n', h); fclose (fid);
system ('tapsplit h.txt filename');
@end example

@noindent
each tap going through the same @code{%.17g} text and the same reading.
@var{h} is a row or a column vector of real numbers (double, single, integer
or logical).  With @qcode{'pad'}, one 0 is appended to an odd count, which
leaves the filter as it is.

Every byte is made before the file is opened: after an error nothing is
written, and an existing file is left as it was.  The file is written in
place, so that its links and permissions stay.

Errors, with their identifiers: @code{tapsplit:odd} an odd count (without
@qcode{'pad'}); @code{tapsplit:empty} no taps; @code{tapsplit:too_many} more
than 32766 taps; @code{tapsplit:nan} and @code{tapsplit:inf} a NaN or an
infinity, named by its index (fprintf writes @code{NaN} or @code{Inf}, which
tapsplit refuses); @code{tapsplit:overflow} a pair sum beyond the double
range, named by its pair; @code{tapsplit:io} the file cannot be written;
@code{tapsplit:not_vector} and @code{tapsplit:not_real} for @var{h} that is
not a vector of real numbers.

The Python module's @code{radix2_bytes} goes through numpy's @code{%.18e}
text instead, and gives the same bytes for the same taps: a
17-significant-digit round-trip text lies at most about 0.45 units in the
last place from its double, and a 19-digit text cut to the 18 digits
tapsplit reads within about 0.05, so the few 64-bit roundings of its reading
cannot cross a midpoint and each text reads back as the very double it was
made from.
@seealso{tapsplit_read, tapsplit_check}
@end deftypefn)";

}  // namespace

DEFUN_DLD(tapsplit_write, args, , usage) {
    using namespace tapsplit;
    const octave_idx_type given = args.length();
    // After this check args(0) and args(1) exist, and args(2) does when given is 3.
    if (given < 2 || given > 3) print_usage();
    const char* const function = "tapsplit_write";
    const std::string name = octave_edge::file_name(args, 1, function);
    bool pad = false;
    if (given == 3) {
        // The type is tested first, so that a number or a cell gets this message and not an error
        // from string_value. The comparison is exact: 'PAD' is refused.
        if (!args(2).is_string() || args(2).string_value() != "pad") {
            error_with_id("tapsplit:not_pad", "%s: the third argument can only be 'pad'", function);
        }
        pad = true;
    }

    const octave_value& h = args(1);
    // Complex values come first because isnumeric holds for them too, and they would pass the next
    // test.
    if (h.iscomplex()) {
        error_with_id("tapsplit:not_real", "%s: h holds complex numbers: the taps must be real", function);
    }
    // Octave does not count logical values as numeric, so they are let in by name. Text, cells and
    // structs end here, with their class in the message.
    if (!(h.isnumeric() || h.islogical())) {
        error_with_id("tapsplit:not_real", "%s: h must hold real numbers, not %s", function,
                      h.class_name().c_str());
    }
    // fprintf writes a vector's elements in order, a row as a column.
    if (!h.isempty() && h.ndims() == 2 && h.rows() != 1 && h.columns() != 1) {
        // A 1x5 or 5x1 h passes and a 2x3 one does not. An empty h such as zeros(0, 3) is let
        // through, so that the converter refuses it as having no taps.
        error_with_id("tapsplit:not_vector",
                      "%s: h is a %ldx%ld matrix: the taps are a row or a column vector", function,
                      static_cast<long>(h.rows()), static_cast<long>(h.columns()));
    }
    // This also stops an empty h of more dimensions, such as zeros(0, 1, 2), which the test above
    // lets pass.
    if (h.ndims() > 2) error_with_id("tapsplit:not_vector", "%s: h has more than two dimensions", function);
    // Single, integer and logical values become doubles here. taps points into this array without
    // owning it, so values must live until the conversion, and the error message that may follow
    // it, are done.
    const NDArray values = h.array_value();

    frontend::Taps taps;
    // Only the start and the count are set. The other members keep their defaults, which must fit
    // doubles that lie one after the other, as those of an NDArray do.
    taps.first = reinterpret_cast<const char*>(values.data());
    taps.count = static_cast<std::size_t>(values.numel());
    const frontend::Conversion conversion =
        frontend::convert_taps(taps, frontend::ExportForm::octave_fprintf, pad);
    // This must stay ahead of write_whole_file: a refused h then ends the call while an existing
    // file is still untouched.
    if (conversion.problem != frontend::Problem::converted)
        octave_edge::raise_problem(function, conversion, taps);

    const int error = frontend::write_whole_file(name.c_str(), conversion.bytes);
    if (error != 0) octave_edge::raise_io(function, "write", name, error);
    // There is no value to give back, and the empty list leaves ans alone.
    return octave_value_list();
}
