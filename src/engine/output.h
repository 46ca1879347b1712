#pragma once
// Grammatical notations ("(sm)", "(v)", ...) and the final shape of a
// translated line. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>

namespace quenlor::engine {

// Cuts the notation off a lemma before the look-up searches it in the line:
// `notaVoc` gets the text from the "(" of the last notation cut to the end of
// `vocTesto` (so " casa(sm) " gives "(sm) "), `vocTesto` loses every
// "(...)". When the key itself holds "(" or ")", `vocTesto` keeps its
// notation (the line holds it too) and only `notaVoc` is set.
void formOut(std::string& vocTesto, std::string& notaVoc, std::string_view parolaRic);

// True when `a` followed by `b` holds the notation of a proper noun, "(n)"
// in any letter case (what lowering the two joined and finding "(n)" tells).
bool hasProperNoun(std::string_view a, std::string_view b = {});

// Readable text from the working line of the look-up (translations in upper
// case, every word between spaces): sentence case, the input's own letter
// case for untranslated words (taken from `fraseOrig`, the line before it was
// lowered), punctuation attached to the word before it.
// `sentenceStart` false: the line continues a sentence (a piece of a longer
// line), so its first word takes the case it would have inside one.
std::string elabFinale(std::string_view fraseTrad, std::string_view fraseOrig,
                       bool sentenceStart = true);

// Canonical notation of an entry: the first "(...)" becomes the first code
// it contains, in the order sm sf av v ag pm pf cg pr pp * n a, or goes when
// it holds none. In the normal direction (`inverted` false) a notation on the
// lemma side closes the lemma: what stood between it and "=" is dropped. A
// notation right of "=" is normalised where it stands; parentheses that
// enclose the "=" are not a notation and leave the entry as it is.
std::string formNot(std::string_view entry, bool inverted);

}  // namespace quenlor::engine
