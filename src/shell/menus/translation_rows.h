#pragma once
// The rows that text and file translation append to TestoTot for one line.
#include <string>

#include "engine/file_translation.h"
#include "shell/quenlor.h"

namespace quenlor::shell::menus {

inline const std::string kSourceRule(80, '_');  // above the source line (ConTest alone)

// Translates fraseTrad (the normalised source line) with RicerRandom and
// appends to `tot`, by the options ConTest and inserPron:
//   neither:  translation
//   ConTest:  80 x "_"; source; translation
//   inserPron: translation; transcription; rule
//   both:     source; translation; transcription; rule
// (the rule of the translation file, engine::kPronunciationRule).
// Each row ends with CR LF. With inserPron the transcription that RicerRandom
// left in frasePron goes through InserimentoPronuncia once more. With
// "mantieni impaginazione" fraseTrad is the line as it stands and goes
// through RicerImpaginazione instead.
inline void translateIntoRows(shell::Quenlor& q, std::string& tot) {
    const bool pron = q.c("inserPron").checked();
    if (q.c("ConTest").checked()) {
        if (!pron) tot.append(kSourceRule).append("\r\n");
        tot.append(q.lineStrings().fraseTrad).append("\r\n");
    }
    if (q.c("mantImp").checked())
        q.RicerImpaginazione();
    else
        q.RicerRandom();
    tot.append(q.lineStrings().fraseTrad).append("\r\n");
    if (pron) {
        q.InserimentoPronuncia();
        tot.append(q.lineStrings().frasePron)
            .append("\r\n")
            .append(engine::kPronunciationRule)
            .append("\r\n");
    }
}

}  // namespace quenlor::shell::menus
