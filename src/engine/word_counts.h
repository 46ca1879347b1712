#pragma once
// The summary of a translation: its words (layout_cut.h: runs of letters and
// digits with a letter; numbers, symbols and addresses are none) and what
// became of them. translated + similar + stems + untranslated = words.
#include <functional>
#include <string>
#include <string_view>

#include "engine/guesses.h"

namespace quenlor::engine {

struct WordCounts {
    long words = 0;
    long translated = 0;
    long similar = 0;  // guessed by similar spelling ("¹")
    long stems = 0;    // guessed through a stem
    long untranslated = 0;

    WordCounts& operator+=(const WordCounts& o);
};

// The counts of one line looked up: `normalised` as it went in, `working` as
// the look-up left it (translations in upper case), `guesses` the words the
// look-up placed by guessing. Each untranslated token of the working line
// goes to `untranslated` when given.
WordCounts countLine(std::string_view normalised, std::string_view working, const Guesses& guesses,
                     const std::function<void(std::string_view)>& untranslated = {});
// The same when the guesses are told by the similarity marks ("¹") that the
// look-up added to the line.
WordCounts countLine(std::string_view normalised, std::string_view working,
                     const std::function<void(std::string_view)>& untranslated = {});

// "words N, translated N, similarity guesses N, stem guesses N, untranslated N"
std::string summaryLine(const WordCounts& c);

}  // namespace quenlor::engine
