#pragma once
// The one limit on a line of a vocabulary or fragment file: opening refuses
// a longer line, so every way into the table and every save holds to it.
#include <cstddef>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace quenlor::vocab {

// Longest line a vocabulary may hold, in bytes of its file; longer lines
// mean the file is not one.
constexpr size_t kMaxEntryLength = 65536;

// Whether a line of Windows-1252 text, written to a file in `encoding`
// (where a "€" takes three bytes in UTF-8), is read back by opening.
bool lineFits(std::string_view line, text::Encoding encoding);

// The limit as messages name it: "65536 byte in una riga del file (UTF-8)".
std::string lineLimit(text::Encoding encoding);

// Why such a line is refused: "occuperebbe N byte, più di 65536 byte in una
// riga del file (UTF-8)".
std::string lineTooLong(std::string_view line, text::Encoding encoding);

}  // namespace quenlor::vocab
