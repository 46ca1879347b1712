// The translation options of the "Traduzione" menu and of "modo traduzione",
// and the three numeric settings of the "Impostazione applicazioni" frame.
#include "engine/settings.h"
#include "shell/quenlor.h"

namespace quenlor::shell {
namespace {

void toggle(Control& item) {
    item.setChecked(!item.checked());
}

void keepInBounds(Control& box, double low, double high) {
    std::string kept = engine::boundedSetting(box.text(), low, high);
    if (kept != box.text()) box.setText(std::move(kept));
}

}  // namespace

void Quenlor::inserPron_Click() {
    auto& item = c("inserPron");
    toggle(item);
    auto& frame = c("RigaTrad");
    if (item.checked()) {
        c("Selezion").setCaption(c("traduz").caption());
        frame.setCaption(frame.caption() + " | " + item.caption());
    } else {
        frame.setCaption("Riga di Traduzione: " + c("Selezion").caption());
    }
}

void Quenlor::FilTest_Click() {
    toggle(c("FilTest"));
}
void Quenlor::fileFor_Click() {
    toggle(c("fileFor"));
}
void Quenlor::applSom_Click() {
    toggle(c("applSom"));
}
void Quenlor::ApplPerm_Click() {
    toggle(c("ApplPerm"));
}
void Quenlor::TradLett_Click() {
    toggle(c("TradLett"));
}
void Quenlor::NotGram_Click() {
    toggle(c("NotGram"));
}
void Quenlor::EvidTest_Click() {
    toggle(c("EvidTest"));
}
void Quenlor::mantImp_Click() {
    toggle(c("mantImp"));
}
void Quenlor::segnaIgnote_Click() {
    toggle(c("segnaIgnote"));
}

void Quenlor::ConTest_Click() {
    toggle(c("ConTest"));
    if (c("ConTest").checked()) c("SenTest").setChecked(false);
}

void Quenlor::SenTest_Click() {
    toggle(c("SenTest"));
    if (c("SenTest").checked()) c("ConTest").setChecked(false);
}

void Quenlor::SezTest_Click() {
    toggle(c("SezTest"));
    line.separatoreSez = c("SezTest").checked() ? "| " : "";
}

void Quenlor::Text2_Change() {
    keepInBounds(c("Text2"), 1, 4);
}
void Quenlor::Text3_Change() {
    keepInBounds(c("Text3"), 2, 8);
}
void Quenlor::Text5_Change() {
    keepInBounds(c("Text5"), 1, 20);
}

}  // namespace quenlor::shell
