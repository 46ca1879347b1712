// The line commands of the "Traduzione" menu: immediate translation,
// vocabulary translation and word search share the translation line
// (RigaTrad with TestoIn, TestoOut and TestoPron).
#include <algorithm>

#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::lineModeCommand(const std::string& name) {
    const bool on = modeCommand(name);
    auto& frame = c("RigaTrad");
    const std::string lead = "Riga di Traduzione: ";
    if (on) {
        c("Selezion").setCaption(c(name).caption());
        frame.setCaption(lead + c("Selezion").caption());
    }
    if (c("inserPron").checked())
        frame.setCaption(lead + c("Selezion").caption() + " | " + c("inserPron").caption());
    frame.setVisible(on);
    if (frame.visible() && c("TestoIn").visible()) c("TestoIn").setFocus();
}

void Quenlor::tradImm_Click() {
    lineModeCommand("tradImm");
}
void Quenlor::tradVoc_Click() {
    lineModeCommand("tradVoc");
}
void Quenlor::RicerPar_Click() {
    lineModeCommand("RicerPar");
}

void Quenlor::TestoIn_KeyPress(int& keyAscii) {
    auto& in = c("TestoIn");
    c("TestoOut").setText("");
    c("TestoPron").setText("");
    if (keyAscii != 13 || c("aggVoc").checked()) return;
    if (c("fileFor").checked()) {
        line.frase = in.text();
        FormattaTesto();
        in.setText(line.frase);
    }
    if (c("FilTest").checked()) {
        line.frase = in.text();
        Filtro();
        in.setText(line.frase);
    }
    // The line box holds one line: the line breaks that FormattaTesto puts
    // in place of full stops (or a pasted text brings) separate words, as
    // blanks do; left in, they would stick to the word before them.
    line.frase = in.text();
    std::replace(line.frase.begin(), line.frase.end(), '\r', ' ');
    std::replace(line.frase.begin(), line.frase.end(), '\n', ' ');
    FormString();
    in.setText(line.frase);
    // Selected, so that typing replaces the line.
    in.setSelection(0, static_cast<int>(in.text().size()));
    // A look-up of "traduzione vocaboli" or "ricerca parole" is no translation.
    if (!c("tradVoc").checked() && !c("RicerPar").checked()) startTranslation();
    RicerRandom();
}

void Quenlor::TestoIn_Click() {
    c("TestoIn").setText("");
    c("TestoOut").setText("");
    c("TestoPron").setText("");
}

}  // namespace quenlor::shell
