#pragma once
// File translation reads a text in groups of four lines; each group is
// joined into one text, cut into sentences when the text is formatted, and
// translated line by line, as text translation does.
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::text {
class LineReader;
}

namespace quenlor::engine {

constexpr int kGroupLines = 4;

// The next group: up to kGroupLines lines into `rows` (a last group may have
// fewer). False when no line was left or the reader failed (its error() says
// which).
bool readGroup(text::LineReader& reader, std::vector<std::string>& rows);

// The lines of a group joined with a blank: the last word of a line and the
// first of the next stay two words.
std::string joinGroup(const std::vector<std::string>& lines);

// The lines a group is translated as: the text cut at its line breaks (CR LF,
// which formatText puts after every sentence). A line break at the very end
// adds no line; a text without one is one line.
std::vector<std::string> groupLines(std::string_view text);

}  // namespace quenlor::engine
