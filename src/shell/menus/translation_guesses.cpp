// The guesses of the "Traduzione" menu beside similarity: "somiglianze per
// parola" and "usa radici", with the Hunspell dictionary of each direction
// chosen in "impostazioni" (Text7, Text8).
#include "engine/stems.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"

namespace quenlor::shell {
namespace {

// The box of the direction's dictionary.
const char* dictionaryBox(const Quenlor& q) {
    return q.controls()["verstrad"].checked() ? "Text8" : "Text7";
}

}  // namespace

void Quenlor::somParola_Click() {
    c("somParola").setChecked(!c("somParola").checked());
}

void Quenlor::usaRadici_Click() {
    c("usaRadici").setChecked(!c("usaRadici").checked());
}

void Quenlor::Text7_Change() {
    updateStemsSwitch(!c("verstrad").checked());
}

void Quenlor::Text8_Change() {
    updateStemsSwitch(c("verstrad").checked());
}

void Quenlor::updateStemsSwitch(bool tell) {
    const std::string& path = c(dictionaryBox(*this)).text();
    const std::string problem = path.empty() ? text::fromUtf8("nessun dizionario scelto")
                                             : engine::stemsDictionaryProblem(path);
    auto& item = c("usaRadici");
    // Only a change is told, not every key typed into a wrong path.
    if (item.enabled() == problem.empty()) return;
    item.setEnabled(problem.empty());
    if (!problem.empty() && tell) showNotice("usa radici non disponibile: " + problem, 0);
}

engine::Stemmer* Quenlor::stemsForLine() {
    auto& item = c("usaRadici");
    if (!item.checked() || !item.enabled()) return nullptr;
    const std::string& path = c(dictionaryBox(*this)).text();
    if (Radici && RadiciLette == path) return Radici.get();
    std::string problem;
    Radici = engine::HunspellStemmer::open(path, problem);
    RadiciLette = path;
    if (!Radici) {
        // The dictionary went away since it was chosen.
        item.setEnabled(false);
        showNotice("usa radici non disponibile: " + problem, 0);
    }
    return Radici.get();
}

}  // namespace quenlor::shell
