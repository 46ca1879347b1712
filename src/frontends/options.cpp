// The translation options of the "Traduzione" menu and of "modo traduzione",
// and the three numeric settings of the "Impostazione applicazioni" frame.
#include "frontends/options.h"

#include <cstdlib>

#include "shell/quenlor.h"

namespace quenlor::frontends {

double numericValue(std::string_view text) {
    std::string number;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto digits = [&] {
        size_t n = 0;
        for (skipBlanks(); isDigit(); skipBlanks(), ++n) number += text[i++];
        return n;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
        size_t mark = i, kept = number.size();
        number += 'e';
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
        if (digits() == 0) {
            number.resize(kept);
            i = mark;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

std::string boundedSetting(std::string text, double low, double high) {
    if (numericValue(text) < low) text.clear();
    if (numericValue(text) > high) text.clear();
    return text;
}

}  // namespace quenlor::frontends

namespace quenlor::shell {
namespace {

void toggle(Control& item) {
    item.setChecked(!item.checked());
}

void keepInBounds(Control& box, double low, double high) {
    std::string kept = frontends::boundedSetting(box.text(), low, high);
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
    separatoreSez = c("SezTest").checked() ? "| " : "";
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
