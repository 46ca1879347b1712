#pragma once
// Windows-1252 text layer: text is held as bytes, one byte a character, as on
// disk. Conversions to UTF-8 happen only at the edges (Qt view, script driver).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quenlor::text {

// Unicode code value of a Windows-1252 byte. The five codes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, as the Windows conversion does, so every byte round-trips.
char32_t toUnicode(unsigned char c);

// Windows-1252 byte of a code point, or '?' when the code page has none.
char fromUnicode(char32_t cp);

// A character that Windows-1252 cannot hold, kept in a text (a translation
// copies it through as a letter): its code value as kForeignLength digits in
// base 5, each one of the five bytes the code page leaves undefined. toUtf8
// gives the character back; a byte of these outside such a sequence stays the
// C1 control of its value.
inline constexpr std::string_view kForeignDigits = "\x81\x8D\x8F\x90\x9D";
constexpr size_t kForeignLength = 9;
void appendForeign(std::string& out, char32_t cp);
// The length of the sequence at the start of `s` (kForeignLength), or 0.
size_t foreignAt(std::string_view s, char32_t* cp = nullptr);

std::string toUtf8(std::string_view cp1252);
// The number of bytes toUtf8 gives, without making the text.
size_t utf8Length(std::string_view cp1252);
// Invalid UTF-8 sequences and characters without a code become '?'.
std::string fromUtf8(std::string_view utf8);

char lowerChar(char c);
char upperChar(char c);
// The same as tables of the 256 bytes, for loops that read them byte by byte.
const std::array<uint8_t, 256>& lowerTable();
const std::array<uint8_t, 256>& upperTable();
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
void lowerInPlace(std::string& s);
void upperInPlace(std::string& s);
// Proper case, as a proper noun gets it: the first letter of every word upper
// case, the rest lower case; words are separated by blanks, tabs, line ends
// and NUL. With `everyWord` false only the first letter of `s` is raised (a
// word of a line, which may hold line breaks of its own).
std::string properCase(std::string_view s, bool everyWord = true);

// Position in the vocabulary ordering of one byte: bytes compare as the Unicode
// code values of their characters.
uint8_t orderRank(unsigned char c);

// Vocabulary ordering: character by character by Unicode code value, a prefix
// first. Returns <0, 0, >0.
int compareEntries(std::string_view a, std::string_view b);
inline bool entryLess(std::string_view a, std::string_view b) {
    return compareEntries(a, b) < 0;
}

// Blanks are code 32 only.
std::string_view trimBlanks(std::string_view s);
std::string_view trimLeftBlanks(std::string_view s);
std::string_view trimRightBlanks(std::string_view s);

}  // namespace quenlor::text
