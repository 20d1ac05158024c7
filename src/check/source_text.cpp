#include "check/source_text.hpp"

namespace tapsplit::check {
namespace {

// The character that stands for one outside ASCII: not white space, not a
// separator, in no number.
constexpr char foreign = '\x80';

Encoding encoding_of(const char* bytes, std::size_t length, std::size_t& mark) {
    const auto at = [&](std::size_t i) { return i < length ? static_cast<unsigned char>(bytes[i]) : 0x100U; };
    mark = 0;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        mark = 3;
        return Encoding::utf8_bom;
    }
    if (at(0) == 0xFF && at(1) == 0xFE) {
        mark = 2;
        return Encoding::utf16le;
    }
    if (at(0) == 0xFE && at(1) == 0xFF) {
        mark = 2;
        return Encoding::utf16be;
    }
    // Without a mark: two ASCII characters, each with its zero byte.
    const auto ascii = [](unsigned value) { return value != 0 && value < 0x80; };
    if (length >= 4 && ascii(at(0)) && at(1) == 0 && ascii(at(2)) && at(3) == 0) return Encoding::utf16le;
    if (length >= 4 && at(0) == 0 && ascii(at(1)) && at(2) == 0 && ascii(at(3))) return Encoding::utf16be;
    return Encoding::plain;
}

class Decoder {
public:
    Decoder(LineScanner* const* scanners, std::size_t count) : scanners_(scanners), count_(count) {}

    void take(const char* bytes, std::size_t length) {
        if (encoding_ == Encoding::plain || encoding_ == Encoding::utf8_bom) {
            hand_on(bytes, length);
            return;
        }
        char chars[LineBuffer::capacity + 2];
        std::size_t made = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned byte = static_cast<unsigned char>(bytes[i]);
            if (!half_) {
                first_ = byte;
                half_ = true;
                continue;
            }
            half_ = false;
            const unsigned unit = encoding_ == Encoding::utf16le ? first_ | byte << 8U : first_ << 8U | byte;
            chars[made++] = unit < 0x80 ? static_cast<char>(unit) : foreign;
        }
        hand_on(chars, made);
    }

    // A piece that ends a line, its line feed (a CR LF in the file when
    // `crlf`) last: a line of one plain number is handed on whole.
    void take_line(const char* bytes, std::size_t length, bool crlf) {
        if (encoding_ != Encoding::plain && encoding_ != Encoding::utf8_bom) {
            take(bytes, length - 1);
            return crlf ? take("\r\n", 2) : take("\n", 1);
        }
        const LineEnd end = crlf ? LineEnd::crlf : LineEnd::lf;
        for (std::size_t i = 0; i < count_; ++i) {
            LineScanner& scanner = *scanners_[i];
            if (scanner.take_bare_line(bytes, length - 1, end)) continue;
            scanner.take(bytes, length - 1);
            if (crlf) {
                scanner.take_crlf();
            } else {
                scanner.take("\n", 1);
            }
        }
    }

    // A byte left without its pair at the end is no character of the text.
    void finish() {
        if (half_) hand_on(&foreign, 1);
        for (std::size_t i = 0; i < count_; ++i) scanners_[i]->finish();
    }

    Encoding encoding_ = Encoding::plain;

private:
    void hand_on(const char* chars, std::size_t length) {
        for (std::size_t i = 0; i < count_; ++i) scanners_[i]->take(chars, length);
    }

    LineScanner* const* scanners_;
    std::size_t count_;
    bool half_ = false;
    unsigned first_ = 0;
};

}  // namespace

Encoding read_source_text(SourcePieces& pieces, LineScanner* const* scanners, std::size_t count,
                          std::uint64_t most_pieces, bool* cut_short, DecimalCommaLines* lines) {
    Decoder decoder(scanners, count);
    PieceText piece;
    bool crlf = false;
    bool first = true;
    std::uint64_t read = 0;
    if (cut_short != nullptr) *cut_short = false;
    while (pieces.next_characters(piece, crlf)) {
        if (++read > most_pieces) {
            if (cut_short != nullptr) *cut_short = true;
            break;
        }
        const char* bytes = piece.text;
        std::size_t length = piece.length;
        if (first) {
            std::size_t mark = 0;
            decoder.encoding_ = encoding_of(bytes, length, mark);
            bytes += mark;
            length -= mark;
            first = false;
            if (lines != nullptr) lines->first_piece(bytes, length);
        }
        // The reading layer gives a CR LF as its line feed; the scanners see
        // the file's own bytes.
        if (length != 0 && bytes[length - 1] == '\n') {
            decoder.take_line(bytes, length, crlf);
        } else {
            decoder.take(bytes, length);
        }
        if (lines != nullptr && lines->failed()) break;
    }
    decoder.finish();
    return decoder.encoding_;
}

}  // namespace tapsplit::check
