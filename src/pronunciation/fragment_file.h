#pragma once
// Ordering and writing of the fragment list (the pronunciation file of a
// direction). Items and lines are Windows-1252 bytes; paths too.
#include <string>
#include <string_view>
#include <vector>

#include "text/encoding.h"

namespace quenlor::pronunciation {

// The fragment file of a vocabulary and a direction: the vocabulary's path
// with its last four characters (".voc") replaced by ".PRC", or by ".PRA"
// for the reversed direction. A path shorter than four is replaced whole.
std::string fragmentFilePath(std::string_view vocabulary, bool inverted);

// Ascending, ignoring case (items compared lowered, by character code);
// equal items keep their order. This is the order of the sorted scratch list
// ListPron2.
std::vector<std::string> sortIgnoringCase(std::vector<std::string> items);

// The exchange sort by length of the fragment block: for i from 0, for every
// j after i, items i and j change places when item i is shorter. Longest
// first; among equal lengths the exchanges decide the order (equal lengths
// are never exchanged themselves). Same result as the double loop, in about
// n x (number of different lengths) x log n steps.
void exchangeSortByLength(std::vector<std::string>& items);

// Both sorts, as the block runs them.
std::vector<std::string> sortFragments(std::vector<std::string> items);

// The lines of the file for the sorted items: lower case, without empty
// items and without an item equal (before lowering) to the one before it.
std::vector<std::string> fragmentFileLines(const std::vector<std::string>& sorted);

// Writes `lines`, each ended by CR LF, to `path` through vocab::ReplacingWriter
// (a new file of a unique name in the same folder, flushed to disk, renamed
// over `path`, which keeps its permissions). On failure returns false with
// the system's description in `error`; `path` is then untouched and the new
// file removed. A file that the user may not write is refused, not replaced,
// and so is a line that opening would refuse (vocab::lineFits).
// `encoding`: that of the file written (its own, so that it keeps it).
bool writeFragmentFile(const std::string& path, const std::vector<std::string>& lines,
                       std::string& error, text::Encoding encoding = text::Encoding::Cp1252);

}  // namespace quenlor::pronunciation
