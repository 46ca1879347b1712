#pragma once
// The transcription of a translated line by the fragments of a pronunciation
// file, and the formatting of a fragment the user types. Texts are
// Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::pronunciation {

// Rewrites `text` (lowered first) by the fragment lines in order. A line is
// left side "=" right side, split at its first "="; lines without "=" are
// skipped. In the normal direction the right side is searched and the upper
// case of the left side replaces it; `inverted` swaps the sides. Each line
// replaces the first occurrence of its key again and again until none is
// left; since replacements are upper case and the text lower case, a key
// that holds a letter never matches what a line has written.
//
// Two kinds of line could match forever and are treated apart:
// - an empty key is skipped (it would match everywhere);
// - a key made only of characters without case (digits, punctuation, ...)
//   is applied once: every occurrence in the text as it stood before the
//   line is replaced, and what the line writes is not searched again.
//
// The result is lowered, with trailing blanks removed (leading ones stay).
std::string transcribe(std::string text, const std::vector<std::string>& fragmentLines,
                       bool inverted);

// The typed substitutes of the transcription alphabet and the letters they
// stand for in the files: ^ ï, ç ö, ° ä, § ü, [ ê, @ ô, # æ.
char storedLetter(char typed);

// A fragment as the user typed it, as stored: substitutes replaced, lower
// case, leading blanks removed (trailing ones stay).
std::string formatFragment(std::string_view typed);

}  // namespace quenlor::pronunciation
