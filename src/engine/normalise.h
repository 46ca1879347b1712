#pragma once
// The passes that bring a text into the canonical form of the look-up:
// sentences one per line (formatText), the punctuation filter (filterText)
// and the canonical line (formString). Texts are Windows-1252 bytes.
#include <string>
#include <string_view>

namespace quenlor::engine {

// More than this many characters without any "." raise the long-text warning.
constexpr size_t kLongTextLimit = 2000;

// True when `text` holds no "." and is longer than kLongTextLimit.
bool longTextWarning(std::string_view text);

// One sentence per line: CR LF becomes a space, every "." a CR LF; unless the
// text looks English ("'s" or "'ll" anywhere), "a'" "e'" "i'" "o'" "u'" become
// the accented vowels.
std::string formatText(std::string_view text);

// Punctuation filter. `editing` is true while an entry is being stored
// ("aggiunta vocaboli" or "canc/mod vocaboli" checked): then ". ; :" become
// spaces and "*" is kept; otherwise ". ; :" are kept and "*" becomes a space.
std::string filterText(std::string_view text, bool editing);

struct FormContext {
    // An entry is being edited: aggiunta vocaboli, canc/mod vocaboli or
    // formatta frasi checked, or the advanced panel shown. Notations then
    // stay attached to the lemma and are normalised by formNot.
    bool editing = false;
    // "verso traduzione" checked (read by formNot).
    bool inverted = false;
};

// Canonical line: punctuation spaced off as words of its own, single
// spaces, no spaces around the first "=", lower case, trimmed; in an editing
// context also no space before "(" or after ")", and the notation normalised.
std::string formString(std::string_view text, FormContext ctx);

// True when formString(entry, {editing = true, inverted}) returns `entry`
// unchanged, found in one pass over it; false also for some entries that it
// leaves unchanged (those are for formString itself to tell).
bool formedEntry(std::string_view entry, bool inverted);
// The same where `readable` bytes (at least the entry's) may be read from
// entry.data() on, as in a table's arena: a short entry is then tested
// where it stands, not copied first.
bool formedEntry(std::string_view entry, bool inverted, size_t readable);

// The spacing pass of formString alone (punctuation made words of its own).
std::string spacePunctuation(std::string_view text);
// The space pass of formString alone: runs of spaces become one space; when
// `editing`, spaces next to "(" (before it) and ")" (after it) go.
std::string collapseSpaces(std::string_view text, bool editing);

}  // namespace quenlor::engine
