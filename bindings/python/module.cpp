// The Python module `tapsplit`: a design's taps into the radix-2 file that
// tapsplit writes for np.savetxt's export of them, a radix-2 file back into
// its three sections, the checker's diagnostics, and the number forms, all
// from the converter's own code. Every refusal comes back as the converter's
// own ending, raised here as a Python error.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/checking.hpp"
#include "common/conversion.hpp"
#include "common/files.hpp"
#include "common/radix2_reading.hpp"
#include "core/limits.hpp"
#include "core/outcome.hpp"
#include "core/text_input.hpp"
// After the endings, whose no_number the number library's would shadow.
#include <tapsplit/numtext.hpp>

namespace py = pybind11;

namespace tapsplit::python {
namespace {

// The taps as a 1-D float64 or float32 array, and the array that holds them,
// kept alive as long as they are read.
struct HeldTaps {
    // taps.first points into this array's memory. Copying or moving the struct moves a reference
    // to the array and not its data, so the pointer stays good for as long as one copy lives.
    py::array array;
    frontend::Taps taps;
};

// Checks h step by step and describes its memory for the converter. What is no sequence goes
// first, then wrong dimensions, then values that are not real numbers, and only then is a copy
// made if the converter cannot read the elements as they lie. An array skips the first test, which
// is why a 0-D one is dealt with further down.
HeldTaps taps_of(const py::handle& h) {
    // A text, None, a number or a generator is no sequence of taps: numpy
    // would make a 0-D array of any of them.
    if (!py::isinstance<py::array>(h) && (PySequence_Check(h.ptr()) == 0 || py::isinstance<py::str>(h) ||
                                          py::isinstance<py::bytes>(h) || PyByteArray_Check(h.ptr()) != 0)) {
        // An iterator gets a hint on top of its type name, because list(h) turns it into something
        // this function takes.
        throw py::type_error(
            "h must be a sequence of real numbers (a 1-D numpy array, a list or a tuple), not " +
            std::string(Py_TYPE(h.ptr())->tp_name) +
            (PyIter_Check(h.ptr()) != 0 ? " (pass list(h) for an iterator)" : ""));
    }
    // numpy is imported at the call and not when the module loads, so that functions such as value
    // and format work without it.
    const py::module_ numpy = py::module_::import("numpy");
    // An array stays as it is, a view included; a list becomes one.
    auto array = py::reinterpret_borrow<py::array>(numpy.attr("asarray")(h));
    // Only an array comes this far with no dimension, for example np.array(3.0). It has its own
    // message because ravel, the advice given below, is not what its caller needs to hear.
    if (array.ndim() == 0) throw py::value_error("h is a 0-D array, a single number: a 1-D array is needed");
    // The shape is not flattened here even for a single row: (1, 5) is refused like (2, 3),
    // because np.savetxt would put those five numbers on one line.
    if (array.ndim() != 1) {
        const std::string shape = py::str(array.attr("shape"));
        throw py::value_error("h has shape " + shape +
                              ": a 1-D array is needed; np.savetxt writes each row of a 2-D array on one "
                              "line, of which tapsplit reads only the first number (pass h.ravel() for a "
                              "single row or column)");
    }
    const py::dtype type = array.dtype();
    // numpy's kind letters: 'f' is floating point, 'i' and 'u' are signed and unsigned integers,
    // 'b' is boolean and 'c' is complex. A list with None in it becomes an object array, kind 'O',
    // and is refused below.
    const char kind = type.kind();
    if (kind == 'c') {
        throw py::type_error("h holds complex numbers: the taps must be real");
    }
    if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b') {
        throw py::type_error("h holds values of " + py::repr(type).cast<std::string>() +
                             ", not real numbers");
    }
    const bool native = type.attr("isnative").cast<bool>();
    const bool single = kind == 'f' && type.itemsize() == 4;
    // Native float64 and float32 arrays stay where they lie. An array of '>f8' on a little-endian
    // machine is copied for its byte order, int64 for its kind and float16 for its size.
    if (!native || kind != 'f' || (type.itemsize() != 8 && !single)) {
        // Integers, booleans and other float sizes go as np.savetxt takes
        // them, through their double.
        array = py::reinterpret_borrow<py::array>(array.attr("astype")(numpy.attr("float64")));
    }
    frontend::Taps taps;
    // The pointer is taken after the possible copy, so that it belongs to the array that is
    // returned with it.
    taps.first = static_cast<const char*>(array.data());
    // The stride is in bytes and may be larger than an element or negative: for float64, h[::2] of
    // a contiguous h has 16 and h[::-1] has -8, with data() at the element that comes first in the
    // view.
    taps.stride = array.strides(0);
    taps.count = static_cast<std::size_t>(array.shape(0));
    // single was worked out before the copy. A float32 array in the other byte order has become
    // float64 by now, so its element size of 8 must turn the flag off, or the doubles would be
    // read as floats.
    taps.single = single && array.itemsize() == 4;
    return {array, taps};
}

// Python indexes count from 0, so the name in a message can be used on h as it stands.
std::string element_name(std::size_t index, std::size_t count) {
    return frontend::element_name(index, count, frontend::Indexing::from_zero);
}

[[noreturn]] void raise_problem(const frontend::Conversion& conversion, const frontend::Taps& taps) {
    const std::string says = frontend::converter_says(conversion);
    switch (conversion.problem) {
        case frontend::Problem::not_a_number:
        case frontend::Problem::infinity: {
            // text is what np.savetxt writes, in lower case, and is quoted as such. For the value
            // itself the message says NaN in its usual spelling, while inf and -inf serve for
            // both.
            const std::string text = std::isnan(conversion.value) ? "nan"
                                     : conversion.value > 0       ? "inf"
                                                                  : "-inf";
            throw py::value_error(element_name(conversion.index, taps.count) + " is " +
                                  (text == "nan" ? std::string("NaN") : text) + ": np.savetxt writes '" +
                                  text + "', which tapsplit refuses: " + says);
        }
        case frontend::Problem::odd:
            throw py::value_error(std::to_string(conversion.taps) +
                                  " taps, an odd count, which tapsplit refuses: " + says +
                                  "; pad_odd=True appends one 0, which leaves the filter as it is");
        case frontend::Problem::empty:
            throw py::value_error("no taps, which tapsplit refuses: " + says);
        case frontend::Problem::too_many:
            throw py::value_error(std::to_string(conversion.taps) + " taps, more than the " +
                                  std::to_string(max_taps) + " tapsplit takes: " + says);
        case frontend::Problem::overflow:
            // The pair is numbered from 0, like the single elements above.
            throw py::value_error(
                frontend::overflow_pair_text(conversion, taps, frontend::Indexing::from_zero) +
                ", overflows the double range; tapsplit stops there: " + says + ", and nothing is returned");
        // These two leave the switch for the RuntimeError at the end: they are no fault of the
        // values in h that a ValueError could name.
        case frontend::Problem::converted:
        case frontend::Problem::other:
            break;
    }
    throw std::runtime_error("tapsplit ended unexpectedly: " + says);
}

// The one way from a Python object to the file's bytes, used by radix2_bytes and write_file alike,
// so that both give the same bytes and the same errors.
std::string convert_or_raise(const py::handle& h, bool pad_odd) {
    const HeldTaps held = taps_of(h);
    frontend::Conversion conversion;
    {
        // Other Python threads may run during the conversion. No Python object may be touched in
        // this block; held took its reference to the array before it, and taps is plain C++ data.
        const py::gil_scoped_release unlocked;
        conversion = frontend::convert_taps(held.taps, frontend::ExportForm::numpy_savetxt, pad_odd);
    }
    // The lock is held again here. held must still be alive, since the overflow message reads the
    // taps once more.
    if (conversion.problem != frontend::Problem::converted) raise_problem(conversion, held.taps);
    // bytes is a member and not a local variable, so without the move the whole text would be
    // copied.
    return std::move(conversion.bytes);
}

// A path as the system takes it: str, bytes or os.PathLike, through os.fsencode.
std::string system_path(const py::handle& path) {
    // os.fsencode does the checking: it raises TypeError for what is no path, and that error
    // passes through to the caller.
    const py::bytes encoded = py::module_::import("os").attr("fsencode")(path);
    auto text = static_cast<std::string>(encoded);
    // The string keeps zero bytes, but c_str() hands the system a name that ends at the first one:
    // "a\0b" would open "a".
    if (text.find('\0') != std::string::npos) throw py::value_error("embedded null byte in the path");
    return text;
}

// The path as text for a message. os.fsdecode takes the same kinds of path as fsencode, so a bytes
// path shows as a name and not as b'...'.
std::string shown_path(const py::handle& path) {
    return py::str(py::module_::import("os").attr("fsdecode")(path));
}

[[noreturn]] void raise_os_error(int error, const py::handle& path) {
    // Python builds the exception from errno, which later calls may have changed since the
    // failure. That is why the error travels as a value and is put back right before the call.
    // Python also picks the subclass from it, such as FileNotFoundError for ENOENT.
    errno = error;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
    throw py::error_already_set();
}

// The text np.savetxt writes for the taps, as the converter is given it.
py::bytes savetxt_text(const py::handle& h) {
    // The argument checks are those of radix2_bytes, but the text is not converted, so neither
    // padding nor the refusal of an odd count applies.
    const HeldTaps held = taps_of(h);
    std::string text;
    char number[frontend::max_export_text];
    for (std::size_t k = 0; k < held.taps.count; ++k) {
        // export_text fills number and returns the length. Both arguments are ready before append
        // copies, so the buffer needs no closing zero and can be used again for the next tap.
        text.append(number, frontend::export_text(frontend::ExportForm::numpy_savetxt, held.taps[k], number));
        text += '\n';
    }
    return py::bytes(text);
}

py::bytes radix2_bytes(const py::handle& h, bool pad_odd) { return py::bytes(convert_or_raise(h, pad_odd)); }

void write_file(const py::handle& path, const py::handle& h, bool pad_odd) {
    // The path comes first, so that a bad one is refused before the taps are looked at.
    const std::string name = system_path(path);
    // Every byte first: a refusal leaves an existing file as it was.
    const std::string bytes = convert_or_raise(h, pad_odd);
    int error = 0;
    {
        const py::gil_scoped_release unlocked;
        // Only C++ strings are used here, so the lock can be free while the disk works. The error
        // is kept for after the block, because raising it needs the lock.
        error = frontend::write_whole_file(name.c_str(), bytes);
    }
    if (error != 0) raise_os_error(error, path);
}

py::tuple read_file(const py::handle& path) {
    const std::string name = system_path(path);
    // values, fault, error and good are declared outside the block because they are needed after
    // it, when Python objects can be made again. The raw bytes are not, and are freed at its end.
    std::vector<double> values;
    frontend::Radix2Fault fault;
    int error = 0;
    bool good = false;
    {
        const py::gil_scoped_release unlocked;
        std::string bytes;
        // The one byte above most_radix2_bytes lets a file that is too long be noticed without
        // being read whole.
        error = frontend::read_whole_file(name.c_str(), bytes, frontend::most_radix2_bytes + 1);
        if (error == 0) good = frontend::read_radix2(bytes, values, fault);
    }
    // This test must come before the one on good, which is also false when the file could not be
    // read and fault has nothing to say.
    if (error != 0) raise_os_error(error, path);
    if (!good) {
        std::string where;
        if (fault.line != 0) where.append(":").append(std::to_string(fault.line));
        throw py::value_error(shown_path(path) + where + ": not a radix-2 file: " + fault.reason);
    }
    // The accepted count is a multiple of three. With 6 values third is 2, and the sections start
    // at values 0, 2 and 4.
    const std::size_t third = values.size() / 3;
    py::tuple sections(3);
    for (std::size_t k = 0; k < 3; ++k) {
        py::array_t<double> section(static_cast<py::ssize_t>(third));
        // The new array is contiguous float64, so a section is copied in one go. The arrays own
        // their data and do not depend on values, which goes when the function returns.
        std::memcpy(section.mutable_data(), values.data() + k * third, third * sizeof(double));
        sections[k] = section;
    }
    return sections;
}

// tapsplit-check's verdict, as check() gives it.
struct Report {
    int status = 0;
    std::uint64_t taps = 0;
    // This is a Python list, so a Report may be made, copied or destroyed only with the lock held.
    // check_path therefore fills it after its unlocked block.
    py::list diagnostics;
    std::string summary;
};

Report check_path(const py::handle& path) {
    const std::string name = system_path(path);
    frontend::CheckResult result;
    {
        const py::gil_scoped_release unlocked;
        // The checker's result is plain C++ data, so the whole check can run without the lock.
        result = frontend::check_file(name.c_str());
    }
    if (result.error != 0) raise_os_error(result.error, path);
    // Status 3 comes with a text but no error number, so the OSError is made from the text alone,
    // without errno or a file name. It does not reach Python as a Report's status.
    if (result.status == 3) {
        // PyErr_SetObject takes its own reference, so the temporary str may go at the end of the
        // statement.
        PyErr_SetObject(PyExc_OSError, py::str(result.problem).ptr());
        throw py::error_already_set();
    }
    Report report;
    report.status = result.status;
    report.taps = result.taps;
    report.summary = result.summary;
    for (const frontend::Diagnostic& diagnostic : result.diagnostics) {
        // A diagnostic quotes the file's bytes escaped, so its text is ASCII.
        report.diagnostics.append(py::make_tuple(diagnostic.line, diagnostic.severity, diagnostic.text));
    }
    return report;
}

// Shows how many diagnostics there are and not their text, which keeps the line short for a file
// with many.
std::string report_repr(const Report& report) {
    return "Report(status=" + std::to_string(report.status) + ", taps=" + std::to_string(report.taps) +
           ", diagnostics=" + std::to_string(py::len(report.diagnostics)) + ")";
}

// The bytes of a text: a str as UTF-8 (UnicodeEncodeError for a lone
// surrogate, which has none), bytes as they are.
std::string text_bytes(const py::handle& text) {
    if (py::isinstance<py::bytes>(text))
        return static_cast<std::string>(py::reinterpret_borrow<py::bytes>(text));
    if (!py::isinstance<py::str>(text)) {
        throw py::type_error("text must be str or bytes, not " + std::string(Py_TYPE(text.ptr())->tp_name));
    }
    Py_ssize_t size = 0;
    // The UTF-8 buffer belongs to the str object, so it is copied into the returned string. The
    // size goes with it, because a text may hold zero bytes that would otherwise cut it short.
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (utf8 == nullptr) throw py::error_already_set();
    return {utf8, static_cast<std::size_t>(size)};
}

double value(const py::handle& text) {
    const std::string bytes = text_bytes(text);
    // Read as tapsplit reads its file: the first line piece, which a line
    // feed or the 255th character ends, and the data up to a Ctrl-Z.
    MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    TextInput input(ByteSource::of_memory(memory));
    LineBuffer line;
    PieceText piece;
    const bool any = input.next_piece(line, piece);
    double result = 0;
    // For an empty text there is no piece, and any keeps the piece from being looked at. result
    // counts only when found is true.
    const bool found = any && coefficient_value_within(piece.text, piece.length, result);
    const std::string refusal =
        found ? std::string() : frontend::one_line_message(Outcome::no_number({piece.text, piece.length}));
    // The second piece gets a buffer of its own, so that reading it does not write over the first.
    LineBuffer next_line;
    PieceText next;
    // This comes before the missing number is reported. For ' ' * 300 + '5' the first piece is 255
    // blanks and has no number, but what the caller must learn is that 46 more characters follow
    // in a second piece.
    if (any && input.next_piece(next_line, next)) {
        std::string shown = py::repr(text).cast<std::string>();
        // A long text is cut to 57 and three dots, 60 in all.
        if (shown.size() > 60) shown.replace(57, std::string::npos, "...");
        throw py::value_error(shown + " (" + std::to_string(bytes.size()) +
                              " bytes) holds more than one line piece: tapsplit reads a piece of at most " +
                              std::to_string(max_piece_characters) +
                              " characters, up to and including a line feed, and takes each piece as a "
                              "coefficient of its own");
    }
    // refusal is what the converter itself would say of such a line, quoted so that the two can be
    // matched.
    if (!found) {
        throw py::value_error("no number in " + py::repr(text).cast<std::string>() +
                              ": tapsplit refuses such a line: \"" + refusal + "\" (status 1)");
    }
    return result;
}

std::string format(double x) {
    // NaN is stopped before format_coefficient, whose text for it could not be told from that of
    // an infinity.
    if (std::isnan(x)) {
        throw py::value_error(
            "NaN has no text of its own: tapsplit never writes one (its number form would "
            "show an infinity)");
    }
    char text[max_coefficient_text];
    // format_coefficient returns the length it has written, which sets the size of the string:
    // -0.0123 gives '-1.230000000e-002', 17 characters.
    return {text, format_coefficient(x, text)};
}

}  // namespace
}  // namespace tapsplit::python

PYBIND11_MODULE(tapsplit, module) {
    using namespace tapsplit::python;
    // The signatures are written out in each docstring, as the stub has them.
    py::options options;
    // The setting holds for as long as options lives, so the object must come before the
    // definitions below and stay in scope until the last of them.
    options.disable_function_signatures();

    module.doc() = R"(From a design script to the radix-2 coefficient file, in one call.

tapsplit rearranges a direct-form FIR filter for a two-way parallel (radix-2)
FIR routine: the even taps, the odd taps and the pair sums, each number in a
ten-digit exponent form with three exponent digits, CR LF line ends. This
module runs the converter's own code in-process, so that its bytes are those
of the two-step route of the guide:

    np.savetxt('h.txt', h)        then    tapsplit h.txt h.rad2

Functions:
    radix2_bytes(h)   the bytes tapsplit writes for np.savetxt(f, h)
    write(path, h)    the same bytes, written to a file
    read(path)        a radix-2 file back into its three sections
    check(path)       tapsplit-check's diagnostics for a coefficient file
    value(text)       a coefficient text's value, as tapsplit reads it
    format(x)         a value's text, as tapsplit writes it

Every refusal of the converter raises ValueError with its message and exit
status; numpy is needed to pass arrays.)";

    // After kw_only, pad_odd can be given by name only: radix2_bytes(h, True) is a TypeError.
    module.def("radix2_bytes", &radix2_bytes, py::arg("h"), py::kw_only(), py::arg("pad_odd") = false,
               R"(radix2_bytes(h, *, pad_odd=False) -> bytes

The radix-2 coefficient file that tapsplit writes for the file that
np.savetxt(f, h) writes, byte for byte: each tap goes through the same
'%.18e' text and the same 18-digit reading.

h: a 1-D sequence of real numbers (a numpy array, a view such as h[::2], a
list or a tuple). A float64 or float32 array in the machine's byte order is
read where it lies, without a copy; any other array (integers, booleans,
float16, another byte order) and a list are first copied into float64, as
np.savetxt takes them.
pad_odd: append one 0 to an odd count, which leaves the filter as it is.

Raises ValueError, with the converter's message and nothing returned, for an
odd count (without pad_odd), no taps, more than 32766 taps, a NaN or an
infinity (named by its index: np.savetxt writes 'nan' or 'inf', which
tapsplit refuses), and a pair sum beyond the double range (named by its pair);
ValueError also for a 0-D or 2-D array; TypeError for what is no sequence (a
str, None, a number, a generator) and for complex or non-numeric values.)");

    module.def("write", &write_file, py::arg("path"), py::arg("h"), py::kw_only(), py::arg("pad_odd") = false,
               R"(write(path, h, *, pad_odd=False) -> None

Writes radix2_bytes(h, pad_odd=pad_odd) to the file at path, as
`np.savetxt('h.txt', h)` and `tapsplit h.txt path` would. All the bytes are
made first: when it raises ValueError nothing is written, and an existing file
is left as it was. The file is written in place, not replaced, so that its
hard links and permissions stay.

path: str, bytes or os.PathLike. Raises OSError when the file cannot be
written (it may then hold part of the bytes); ValueError and TypeError as
radix2_bytes.)");

    module.def("read", &read_file, py::arg("path"),
               R"(read(path) -> tuple[numpy.ndarray, numpy.ndarray, numpy.ndarray]

The three sections of a radix-2 coefficient file, as three float64 arrays
(h0, h1, h01): the even taps, the odd taps, the pair sums. Each number is read
correctly rounded, as float() and the guide's numpy read-back snippet read
it; 1.#INF00000e+000 is inf, and so is 1.797693135e+308, the text of the
largest doubles, which lies beyond the range. Lines may end in CR LF or LF.

Raises ValueError naming the line for a line not in the form tapsplit writes
(a number such as -1.230000000e-002, one space, the line end), and for a file
with no line or with a count of lines that is not a multiple of three; OSError
when the file cannot be read.)");

    // No constructor is defined, so Python code gets a Report from check and cannot make one. The
    // attributes cannot be set anew, but diagnostics is an ordinary list whose contents can
    // change.
    py::class_<Report>(module, "Report",
                       R"doc(tapsplit-check's verdict on a coefficient file, as check() gives it.

status: tapsplit-check's exit status: 0 tapsplit converts the file and
    nothing is amiss; 1 it converts it, with warnings; 2 it refuses the file
    or stops in a pair sum.
taps: the count of line pieces that hold a number.
diagnostics: a list of (line, severity, text): line counted from 1, 0 for
    the file as a whole; severity 'warning' or 'error'; text as the program
    writes it after "FILE:LINE: severity: ".
summary: the summary line's text, such as "64 taps, 0 warnings, 0 errors:
    tapsplit converts this file (status 0)".)doc")
        .def_readonly("status", &Report::status)
        .def_readonly("taps", &Report::taps)
        .def_readonly("diagnostics", &Report::diagnostics)
        .def_readonly("summary", &Report::summary)
        .def("__repr__", &report_repr);

    module.def("check", &check_path, py::arg("path"),
               R"(check(path) -> Report

What `tapsplit-check PATH` says of the coefficient file at path, from the
checker itself: how tapsplit reads each line, and where that probably differs
from what was meant, as a Report (status, taps, diagnostics, summary). Every
diagnostic is given, also those past the first 50 that the program shows.
Raises OSError when the file cannot be read.)");

    module.def("_savetxt_text", &savetxt_text, py::arg("h"),
               R"(_savetxt_text(h) -> bytes

The text np.savetxt(f, h) writes for finite taps, one '%.18e' number a line,
as radix2_bytes makes it for the converter: for the tests that hold it
against numpy's own.)");

    module.def("value", &value, py::arg("text"),
               R"(value(text) -> float

The value tapsplit takes for a line that holds text: white space before the
number skipped, anything after it ignored ("1.5abc" is 1.5, "1,5" is 1.0), at
most 18 significant digits, a number beyond the double range an infinity of
its sign.

text (str, as UTF-8, or bytes) is read as tapsplit reads its file, and must
be one line piece: at most 255 characters, up to and including a line feed
(a CR before it is dropped, and a Ctrl-Z ends the text as it ends the file's
data). The number ends at its first zero byte.

Raises ValueError where tapsplit finds no number ("abc", "inf", an empty or
blank text) and for a text that tapsplit reads as more than one piece: longer
than 255 characters (' ' * 300 + '5', whose first piece is blank), or with
text after a line feed ("1\n2"); TypeError for neither str nor bytes, and
UnicodeEncodeError for a str with no UTF-8 bytes (a lone surrogate).)");

    // pybind11 turns the argument into a double before the call, so an int such as 1 is taken too,
    // while a str is a TypeError.
    module.def("format", &format, py::arg("x"),
               R"(format(x) -> str

The text tapsplit writes for the value x: 16 characters, or 17 with a minus
sign, such as '-1.230000000e-002'; an infinity is '1.#INF00000e+000'. Raises
ValueError for a NaN, which tapsplit never writes.)");
}
