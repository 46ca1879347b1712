// "Utilità": the word searches, whose results go into TestoTot.
#include "shell/quenlor.h"
#include "vocab/word_search.h"

namespace quenlor::shell {

void Quenlor::ricGram_Click() {
    auto& out = c("TestoTot");
    if (!modeCommand("ricGram")) {
        out.hide();
        out.setText("");
        return;
    }
    c("Selezion").setCaption(c("ricGram").caption());
    c("RigaTrad").show();
    out.show();
    out.setText(vocab::grammarEntries(Vocaboli));
}

void Quenlor::RicOm_Click() {
    auto& out = c("TestoTot");
    if (!modeCommand("RicOm")) {
        out.hide();
        out.setText("");
        return;
    }
    c("Selezion").setCaption(c("RicOm").caption());
    out.show();
    c("RigaTrad").show();
    out.setText(vocab::alikeEntries(Vocaboli));
    if (out.text().empty()) showResult("nessun termine simile nel vocabolario", "TestoTot");
}

void Quenlor::cercSin_Click() {
    // Unchecked: Azzera has already hidden and emptied both boxes.
    if (!modeCommand("cercSin")) return;
    c("Selezion").setCaption("cerca sinonimi");
    auto& out = c("TestoTot");
    auto& box = c("Text4");
    out.show();
    box.show();
    out.setText("");
    box.setText("");
    box.setFocus();
}

void Quenlor::Text4_Click() {
    c("Text4").setText("");
}

void Quenlor::Text4_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    std::string word = throughFrase(&Quenlor::FormString, c("Text4").text());
    if (size_t paren = word.find('('); paren != std::string::npos) word.resize(paren);

    const auto found = vocab::synonymSearch(Vocaboli, word, c("verstrad").checked());
    if (found.empty()) return;  // nothing shown; the word stays in Text4
    auto& out = c("TestoTot");
    std::string text = out.text();
    for (int32_t slot : found) text.append(Vocaboli[slot]).append("\r\n");
    text.append("\r\n");
    const int end = static_cast<int>(text.size());
    out.setText(std::move(text));
    c("Text4").setText("");
    out.setSelection(end, 0);
}

}  // namespace quenlor::shell
