#pragma once
// The rows that text and file translation append to TestoTot for one line.
#include <string>

#include "shell/quenlor.h"

namespace quenlor::shell::menus {

inline const std::string kSourceRule(80, '_');  // above the source line (ConTest alone)
inline const std::string kPronRule(79, '-');    // after the transcription

// Translates fraseTrad (the normalised source line) with RicerRandom and
// appends to `tot`, by the options ConTest and inserPron:
//   neither:  translation
//   ConTest:  80 x "_"; source; translation
//   inserPron: translation; transcription; 79 x "-"
//   both:     source; translation; transcription; 79 x "-"
// Each row ends with CR LF. With inserPron the transcription that RicerRandom
// left in frasePron goes through InserimentoPronuncia once more. Returns true
// when inserPron is checked (frasePron then holds the transcription).
inline bool translateIntoRows(shell::Quenlor& q, std::string& tot) {
    const bool pron = q.c("inserPron").checked();
    if (q.c("ConTest").checked()) {
        if (!pron) tot.append(kSourceRule).append("\r\n");
        tot.append(q.line.fraseTrad).append("\r\n");
    }
    q.RicerRandom();
    tot.append(q.line.fraseTrad).append("\r\n");
    if (pron) {
        q.InserimentoPronuncia();
        tot.append(q.line.frasePron).append("\r\n").append(kPronRule).append("\r\n");
    }
    return pron;
}

}  // namespace quenlor::shell::menus
