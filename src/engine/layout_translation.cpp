#include "engine/layout_translation.h"

#include <vector>

#include "engine/layout_cut.h"
#include "engine/line_pieces.h"
#include "engine/output.h"
#include "text/cp1252.h"

namespace quenlor::engine {
namespace {

// Calls f on each token of a blank-separated line, with its offset.
template <class F>
void forTokens(std::string_view s, F f) {
    for (size_t at = 0; at < s.size();) {
        if (s[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < s.size() && s[end] != ' ') ++end;
        f(s.substr(at, end - at), at);
        at = end;
    }
}

bool isMarker(std::string_view t) {
    return t == "\xB9" || t == "\xB2" || t == "|" || (!t.empty() && t[0] == '(');
}

// A source word as the look-up holds it: as FormString and Filtro change
// its letters ("é" becomes "è" before the case is lowered, "’" "'").
std::string comparable(std::string_view word) {
    std::string w(word);
    for (char& c : w) c = c == '\xE9' ? '\xE8' : c == '\x92' ? '\'' : text::lowerChar(c);
    return w;
}

enum class Form { Upper, Capitalised, Other };

// All upper case takes two letters at least: "L'" is capitalised.
Form formOf(std::string_view word) {
    int letters = 0, upper = 0;
    bool firstUpper = false;
    for (char c : word) {
        const bool up = text::lowerChar(c) != c;
        if (!up && text::upperChar(c) == c) continue;  // no letter of two cases
        if (letters++ == 0) firstUpper = up;
        upper += up;
    }
    if (letters > 1 && upper == letters) return Form::Upper;
    if (firstUpper && upper == 1) return Form::Capitalised;
    return Form::Other;
}

struct SourceWord {
    std::string_view text;
    std::string key;  // comparable(text)
    bool joined;      // the next word follows without a blank (an elision)
};

std::vector<SourceWord> sourceWords(std::string_view run) {
    std::vector<SourceWord> words;
    size_t at = 0;
    // A run holds only words, single blanks and elisions: its words end at a
    // blank or after an apostrophe that a letter follows.
    while (at < run.size()) {
        size_t end = at;
        while (end < run.size() && run[end] != ' ') {
            const bool elision = (run[end] == '\'' || run[end] == '\x92') && end + 1 < run.size() &&
                                 run[end + 1] != ' ';
            ++end;
            if (elision) break;
        }
        const std::string_view w = run.substr(at, end - at);
        const bool joined = end < run.size() && run[end] != ' ';
        words.push_back({w, comparable(w), joined});
        at = joined ? end : end + 1;
    }
    return words;
}

}  // namespace

bool untranslatedToken(std::string_view t) {
    if (t.empty() || isMarker(t)) return false;
    for (char c : t)
        if (text::lowerChar(c) != c) return false;
    return holdsLetter(t);
}

std::string shapeRun(std::string_view source, std::string_view working, LayoutShape shape) {
    const std::vector<SourceWord> words = sourceWords(source);
    std::vector<std::string_view> tokens;
    forTokens(working, [&](std::string_view t, size_t) { tokens.push_back(t); });
    std::string out;
    out.reserve(source.size() + working.size());
    size_t next = 0;    // the first source word not yet aligned
    bool glue = false;  // the last word written was an untranslated elision
    auto put = [&](std::string_view piece, bool glued) {
        if (!out.empty() && !glued) out += ' ';
        out.append(piece);
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view t = tokens[i];
        const bool glued = glue;
        glue = false;
        if (untranslatedToken(t)) {
            size_t j = next;
            while (j < words.size() && words[j].key != t) ++j;
            const std::string_view word = j < words.size() ? words[j].text : t;
            // An elision stays joined to the word after it when both are
            // untranslated: "l'uomo" comes back as it was.
            put(shape.markUnknown ? "*" + std::string(word) : std::string(word),
                glued && j == next);
            if (j < words.size()) {
                glue = words[j].joined;
                next = j + 1;
            }
            continue;
        }
        if (isMarker(t) || shape.highlight) {
            put(t, false);
            if (!isMarker(t) && next < words.size()) ++next;
            continue;
        }
        // A translation: the form of the source word it stands for.
        const Form form = next < words.size() ? formOf(words[next].text) : Form::Other;
        if (next < words.size()) ++next;
        const std::string_view after = i + 1 < tokens.size() ? tokens[i + 1] : std::string_view{};
        if (form == Form::Upper)
            put(text::toUpper(t), false);
        else if (form == Form::Capitalised || hasProperNoun(t, after))
            put(text::properCase(t, false), false);
        else
            put(text::toLower(t), false);
    }
    return out;
}

std::string translateKeepingLayout(std::string_view line, RunLookup& runs, LayoutShape shape) {
    std::string out;
    out.reserve(line.size() + line.size() / 4);
    for (const LayoutPiece& p : cutLayout(line)) {
        if (p.words)
            out += shapeRun(p.text, runs.working(p.text), shape);
        else
            out.append(p.text);
    }
    return out;
}

std::string markUnknown(std::string_view shaped, std::string_view working, bool highlight) {
    std::string out;
    out.reserve(shaped.size() + 16);
    if (highlight) {
        size_t copied = 0;
        forTokens(shaped, [&](std::string_view t, size_t at) {
            if (!untranslatedToken(t)) return;
            out.append(shaped, copied, at - copied);
            out += '*';
            copied = at;
        });
        out.append(shaped, copied);
        return out;
    }
    // elabFinale writes each word of the working line with the same number
    // of bytes, after one blank, or none for the first word and for
    // punctuation: the words are found again where it put them.
    size_t pos = 0, copied = 0;
    bool lost = false;
    forTokens(working, [&](std::string_view t, size_t) {
        if (lost) return;
        if (!isPunctuationWord(t) && pos > 0) ++pos;
        if (pos + t.size() > shaped.size() ||
            comparable(shaped.substr(pos, t.size())) != comparable(t)) {
            lost = true;  // not as elabFinale writes it: no more marks
            return;
        }
        if (untranslatedToken(t)) {
            out.append(shaped, copied, pos - copied);
            out += '*';
            copied = pos;
        }
        pos += t.size();
    });
    out.append(shaped, copied);
    return out;
}

}  // namespace quenlor::engine
