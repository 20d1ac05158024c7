/*
 * Builds the whole table as one string in memory, a row per grid point, and hands it to the stream
 * in a single write.
 */
#include "check/response_table.hpp"

#include <string>

#include "check/decimal_text.hpp"

namespace tapsplit::check {

void write_response_table(std::FILE* out, const Responses& responses) {
    // Decides both extra columns: difference_db must then be as long as rebuilt_db.
    const bool rebuilt = !responses.rebuilt_db.empty();
    std::string text = "# frequency\tsource_dB";
    if (rebuilt) text += "\trebuilt_dB\tdifference_dB";
    text += '\n';
    const std::size_t points = responses.source_db.size();
    for (std::size_t k = 0; k < points; ++k) {
        // Needs at least 2 points, as one would divide 0 by 0; 3 points give 0, 0.25 and 0.5.
        text += DecimalText::shortest(grid_frequency(k, points)).view();
        text += '\t';
        text += DecimalText::shortest(responses.source_db[k]).view();
        if (rebuilt) {
            text += '\t';
            text += DecimalText::shortest(responses.rebuilt_db[k]).view();
            text += '\t';
            text += DecimalText::shortest(responses.difference_db[k]).view();
        }
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace tapsplit::check
