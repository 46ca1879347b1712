#include "vocab/line_limit.h"

#include "text/cp1252.h"

namespace quenlor::vocab {

bool lineFits(std::string_view line, text::Encoding encoding) {
    // A line takes at least one byte a character: most lines need no count.
    if (line.size() > kMaxEntryLength) return false;
    return line.size() * 3 <= kMaxEntryLength ||
           text::encodedLength(line, encoding) <= kMaxEntryLength;
}

std::string lineLimit(text::Encoding encoding) {
    return std::to_string(kMaxEntryLength) + " byte in una riga del file (" +
           text::encodingName(encoding) + ")";
}

std::string lineTooLong(std::string_view line, text::Encoding encoding) {
    return "occuperebbe " + std::to_string(text::encodedLength(line, encoding)) +
           text::fromUtf8(" byte, più di ") + lineLimit(encoding);
}

}  // namespace quenlor::vocab
