#pragma once
// "mantieni impaginazione" and "segna parole ignote": a line translated run
// by run (layout_cut.h), every byte between the runs kept in place; the
// words left untranslated marked with "*". Texts are Windows-1252 bytes.
#include <string>
#include <string_view>

namespace quenlor::engine {

// The look-up of one run of words as a line of its own (Filtro when on,
// FormString, the look-up): its working line, translations in upper case
// between blanks, as Translation::working holds it. The view holds until
// the next call.
class RunLookup {
public:
    virtual ~RunLookup() = default;
    virtual std::string_view working(std::string_view run) = 0;
};

struct LayoutShape {
    bool highlight = false;    // "evidenzia testo tradotto": translations stay in upper case
    bool markUnknown = false;  // "segna parole ignote": "*" before each untranslated word
};

// A token of a working line that the look-up left untranslated: lower case
// with a letter in it (translations are placed in upper case), not a marker
// or notation.
bool untranslatedToken(std::string_view token);

// The run `source` as its working line gives it: an untranslated word
// exactly as in the source; a translation in the source word's form when
// that is all upper case or capitalised, otherwise as inside a sentence
// (lower case, a proper noun capitalised); markers and notations as they
// are; one blank between words, none after an elision left untranslated.
std::string shapeRun(std::string_view source, std::string_view working, LayoutShape shape);

// The line translated keeping its layout: each run through `runs`, the rest
// copied.
std::string translateKeepingLayout(std::string_view line, RunLookup& runs, LayoutShape shape);

// "*" before each word of a line shaped by elabFinale (or, `highlight`, the
// working line itself) that its working line left untranslated.
std::string markUnknown(std::string_view shaped, std::string_view working, bool highlight);

}  // namespace quenlor::engine
