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

// The longest line of a text, in the bytes of its file: that of a vocabulary
// line, so that a text without line ends never fills memory.
constexpr size_t kMaxTextLine = 65536;

// What readGroup found.
enum class GroupRead {
    Ok,       // `rows` hold the next group
    End,      // no line was left
    Failed,   // the reader failed (its error() says why)
    NotText,  // a line holds a NUL byte: the file is not text
    TooLong,  // a line passes kMaxTextLine
};

// The next group: up to `lines` lines into `rows` (a last group may have
// fewer). A line is read up to kMaxTextLine + 1 bytes at most.
GroupRead readGroup(text::LineReader& reader, std::vector<std::string>& rows,
                    int lines = kGroupLines);

// Why a text is refused (NotText or TooLong), naming its file `path`.
std::string refusal(GroupRead why, const std::string& path);

// After a failed translation, what became of the translation file `path`,
// which a complete translation would have replaced: "il file PATH è rimasto
// com'era" when it `existed`, otherwise "... non è stato creato".
std::string untouched(const std::string& path, bool existed);

// Where the translation of the text file `input` goes: its name with the
// last three characters replaced by "ASC", in its folder (the rule never
// reaches into the folder's name).
std::string translationPath(const std::string& input);

// The lines of a group joined with a blank: the last word of a line and the
// first of the next stay two words.
std::string joinGroup(const std::vector<std::string>& lines);

// The lines a group is translated as: the text cut at its line breaks (CR LF,
// which formatText puts after every sentence). A line break at the very end
// adds no line; a text without one is one line.
std::vector<std::string> groupLines(std::string_view text);

}  // namespace quenlor::engine
