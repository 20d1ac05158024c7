// What the program writes on the console, as the tests expect to see it, line
// ends and all. This is the tests' own copy, on purpose apart from the
// program's table of endings, so that a wrong text in the program fails here.
#pragma once

#include <string>

namespace tapsplit::testing {

inline const std::string usage_text =
    "USAGE:\ttapsplit <direct coeff src file>  <rad-2 FIR coeff dest. file> \r\n"
    "    This routine converts direct FIR coefficients into  \r\n"
    "    radix-2 FIR coefficients for POLYDUO. \r\n";

inline std::string error_opening(const std::string& name) { return "Error opening " + name + "\r\n"; }

// `shown` is the piece as the console shows it: up to its first zero byte, its
// own line feed as CR LF.
inline std::string number_not_found(const std::string& shown) {
    return "Error: flt pnt number not found:\r\n       line=" + shown + "\r\n";
}

inline const std::string odd_count_error = "Error: # of taps and filter coeff. must be even!\r\n";
inline const std::string empty_input_error = "Error: input file is empty \r\n";
inline const std::string too_many_taps_error = "Error: # of taps exceeds 32766!\r\n";
inline const std::string same_file_error = "Error: source and destination are the same file\r\n";

inline std::string error_reading(const std::string& name) { return "Error reading " + name + "\r\n"; }

inline const std::string overflow_report =
    "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n";
inline const std::string invalid_report =
    "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n";

// The first line of a message that is not empty, without its CR LF and the
// blank before it: the line a companion program quotes.
inline std::string first_line(const std::string& message) {
    std::size_t start = 0;
    while (start < message.size() && (message[start] == '\r' || message[start] == '\n')) ++start;
    std::string line = message.substr(start, message.find("\r\n", start) - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace tapsplit::testing
