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

// The case of Windows-1252, read here per byte without a call.
struct CaseTables {
    const std::array<uint8_t, 256>& lower = text::lowerTable();
    const std::array<uint8_t, 256>& upper = text::upperTable();
    char lowered(char c) const { return static_cast<char>(lower[static_cast<unsigned char>(c)]); }
    char raised(char c) const { return static_cast<char>(upper[static_cast<unsigned char>(c)]); }
};
const CaseTables kCase;

bool isMarker(std::string_view t) {
    return t == "\xB9" || t == "\xB2" || t == "|" || (!t.empty() && t[0] == '(');
}

// A source letter as the look-up holds it: as FormString and Filtro change
// it ("é" becomes "è" before the case is lowered, "’" "'").
char comparableChar(char c) {
    return c == '\xE9' ? '\xE8' : c == '\x92' ? '\'' : kCase.lowered(c);
}
std::string comparable(std::string_view word) {
    std::string w(word);
    for (char& c : w) c = comparableChar(c);
    return w;
}

// The end of the word of a run that starts at `at`: a blank, or just after
// an apostrophe that a letter follows (an elision). A run holds only words,
// single blanks and elisions.
size_t wordEnd(std::string_view run, size_t at) {
    size_t end = at;
    while (end < run.size() && run[end] != ' ') {
        const bool elision =
            (run[end] == '\'' || run[end] == '\x92') && end + 1 < run.size() && run[end + 1] != ' ';
        ++end;
        if (elision) break;
    }
    return end;
}

// The look-up left every word of the run untranslated: the working line is
// the run's words as the look-up holds them, and nothing else. Read without
// making them, since most runs of a text come back so.
bool leftAsItWas(std::string_view run, std::string_view working) {
    size_t w = 0;
    for (size_t at = 0; at < run.size();) {
        const size_t end = wordEnd(run, at);
        while (w < working.size() && working[w] == ' ') ++w;
        for (size_t k = at; k < end; ++k, ++w)
            if (w == working.size() || working[w] != comparableChar(run[k])) return false;
        if (w < working.size() && working[w] != ' ') return false;
        at = end < run.size() && run[end] == ' ' ? end + 1 : end;
    }
    while (w < working.size() && working[w] == ' ') ++w;
    return w == working.size();
}

enum class Form { Upper, Capitalised, Other };

// All upper case takes two letters at least: "L'" is capitalised.
Form formOf(std::string_view word) {
    int letters = 0, upper = 0;
    bool firstUpper = false;
    for (char c : word) {
        const bool up = kCase.lowered(c) != c;
        if (!up && kCase.raised(c) == c) continue;  // no letter of two cases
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

// The words of a run into `words` (kept from run to run for its storage).
void sourceWords(std::string_view run, std::vector<SourceWord>& words) {
    words.clear();
    for (size_t at = 0; at < run.size();) {
        const size_t end = wordEnd(run, at);
        const std::string_view w = run.substr(at, end - at);
        const bool joined = end < run.size() && run[end] != ' ';
        words.push_back({w, comparable(w), joined});
        at = joined ? end : end + 1;
    }
}

}  // namespace

bool untranslatedToken(std::string_view t) {
    if (t.empty() || isMarker(t)) return false;
    for (char c : t)
        if (kCase.lowered(c) != c) return false;
    return holdsLetter(t);
}

namespace {

// shapeRun, appended to `out`.
void appendRun(std::string& out, std::string_view source, std::string_view working,
               LayoutShape shape) {
    // Nothing translated: the run as it stands.
    if (!shape.markUnknown && leftAsItWas(source, working)) {
        out.append(source);
        return;
    }
    // One translator runs on one thread: the storage is kept per thread.
    thread_local std::vector<SourceWord> words;
    thread_local std::vector<std::string_view> tokens;
    sourceWords(source, words);
    tokens.clear();
    forTokens(working, [&](std::string_view t, size_t) { tokens.push_back(t); });
    const size_t start = out.size();
    size_t next = 0;    // the first source word not yet aligned
    bool glue = false;  // the last word written was an untranslated elision
    // A blank before each word but the first, and none after an elision.
    auto put = [&](bool glued) {
        if (out.size() > start && !glued) out += ' ';
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view t = tokens[i];
        const bool glued = glue;
        glue = false;
        if (untranslatedToken(t)) {
            size_t j = next;
            while (j < words.size() && words[j].key != t) ++j;
            // An elision stays joined to the word after it when both are
            // untranslated: "l'uomo" comes back as it was.
            put(glued && j == next);
            if (shape.markUnknown) out += '*';
            out.append(j < words.size() ? words[j].text : t);
            if (j < words.size()) {
                glue = words[j].joined;
                next = j + 1;
            }
            continue;
        }
        put(false);
        if (isMarker(t) || shape.highlight) {
            out.append(t);
            if (!isMarker(t) && next < words.size()) ++next;
            continue;
        }
        // A translation: the form of the source word it stands for.
        const Form form = next < words.size() ? formOf(words[next].text) : Form::Other;
        if (next < words.size()) ++next;
        const std::string_view after = i + 1 < tokens.size() ? tokens[i + 1] : std::string_view{};
        const bool proper =
            form == Form::Capitalised || (form == Form::Other && hasProperNoun(t, after));
        for (size_t k = 0; k < t.size(); ++k)
            out += form == Form::Upper || (proper && k == 0) ? kCase.raised(t[k])
                                                             : kCase.lowered(t[k]);
    }
}

}  // namespace

std::string shapeRun(std::string_view source, std::string_view working, LayoutShape shape) {
    std::string out;
    appendRun(out, source, working, shape);
    return out;
}

std::string translateKeepingLayout(std::string_view line, RunLookup& runs, LayoutShape shape) {
    thread_local std::vector<LayoutPiece> pieces;
    cutLayout(line, pieces);
    std::string out;
    out.reserve(line.size() + line.size() / 4);
    for (const LayoutPiece& p : pieces) {
        if (p.words)
            appendRun(out, p.text, runs.working(p.text), shape);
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
