#pragma once
// Cutting a text into short lines at punctuation and the user's list of text
// substitutions ("ImpostaSost.txt"), shared by the fragment analysis of the
// advanced panel and by the vocabulary built from a text file. Texts are
// Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "text/progress.h"

namespace quenlor::analysis {

// Which cuts run, in this order: "," ";" "." each become CR LF, ":" becomes a
// blank, then every occurrence of `mark` becomes CR LF (empty: no cut).
struct CutOptions {
    bool comma = false;
    bool semicolon = false;
    bool period = false;
    bool colon = false;
    std::string mark;
};

void cutText(std::string& text, const CutOptions& options);

// One pair of the substitution file: the text before the first "=" and
// everything after it.
struct Substitution {
    std::string from;
    std::string to;
};

// Reads the pairs up to the first empty line or the end of the file. False
// with `error` set when the file cannot be read or a non-empty line has no
// "=". The file is closed on every path.
bool readSubstitutions(const std::string& path, std::vector<Substitution>& pairs,
                       std::string& error);

// Applies one pair: every occurrence replaced, and again while the old text
// is found after the place where it was last found (a replacement may make it
// appear again). A pair whose new text holds its old text is applied in one
// pass, since repeating it would never end; an empty old text changes nothing.
// A repetition that would lengthen the text or work without end (see
// repeated_replace.h) is stopped: false, with the text as it was.
bool applySubstitution(std::string& text, const Substitution& pair);
// Applies the pairs in order up to one that is stopped, which is returned
// (nullptr when all were applied); the text is then as it was before it.
const Substitution* applySubstitutions(std::string& text, const std::vector<Substitution>& pairs);
// The same, pair by pair as `progress` counts them; when it asks to stop,
// the pairs after stay unapplied (nullptr is returned).
const Substitution* applySubstitutions(std::string& text, const std::vector<Substitution>& pairs,
                                       text::Progress& progress);
// The message that names a stopped pair and says what became of the text.
inline constexpr std::string_view kTextAsBefore = "il testo \xE8 rimasto com'era prima di essa";
std::string endlessSubstitution(const Substitution& pair, std::string_view outcome = kTextAsBefore);

// The lines of a text as writing it to a file with one line end after it and
// reading the file back gives them: the text's own line breaks cut it, and a
// text that ends with a line break ends with an empty line.
std::vector<std::string> linesOfText(std::string_view text);

}  // namespace quenlor::analysis
