#include "shell/quenlor.h"

#include <unordered_map>

#include "shell/menu_table.h"
#include "text/cp1252.h"

namespace quenlor::shell {
namespace {

using Q = Quenlor;
using KeyRoutine = void (Q::*)(int&);
using MouseRoutine = void (Q::*)(int, int, double, double);

const std::unordered_map<std::string, Q::Routine>& clickRoutines() {
    static const auto table = [] {
        std::unordered_map<std::string, Q::Routine> t;
        for (const auto& m : menuTable())
            if (m.routine) t.emplace(m.name, m.routine);
        t.emplace("Espandi", &Q::Espandi_Click);
        t.emplace("Stampa", &Q::Stampa_Click);
        t.emplace("Cancella", &Q::Cancella_Click);
        t.emplace("ComGest", &Q::ComGest_Click);
        t.emplace("ComAnalisi", &Q::ComAnalisi_Click);
        t.emplace("Command1", &Q::Command1_Click);
        t.emplace("TestoIn", &Q::TestoIn_Click);
        t.emplace("Text4", &Q::Text4_Click);
        return t;
    }();
    return table;
}

const std::unordered_map<std::string, KeyRoutine> kKeyPress = {
    {"TestoIn", &Q::TestoIn_KeyPress},
    {"ListaVocaboli", &Q::ListaVocaboli_KeyPress},
    {"Text4", &Q::Text4_KeyPress},
};

const std::unordered_map<std::string, Q::Routine> kChange = {
    {"Text2", &Q::Text2_Change},
    {"Text3", &Q::Text3_Change},
    {"Text5", &Q::Text5_Change},
};

const std::unordered_map<std::string, MouseRoutine> kMouseDown = {
    {"ListaVocaboli", &Q::ListaVocaboli_MouseDown},
    {"TestoGest1", &Q::TestoGest1_MouseDown},
    {"TestoGest2", &Q::TestoGest2_MouseDown},
};

const std::unordered_map<std::string, Q::Routine> kListClick = {
    {"ListaVocaboli", &Q::ListaVocaboli_Click},
    {"ListPron", &Q::ListPron_Click},
};

// Runs one event routine to its end; `esci` ends the program from inside.
template <typename F>
void runEvent(Quenlor& q, bool& ended, F&& f) {
    if (ended) return;
    q.platform().busy(true);
    try {
        f();
    } catch (const ProgramExit&) {
        ended = true;
    } catch (...) {
        q.platform().busy(false);
        throw;
    }
    q.platform().busy(false);
}

}  // namespace

Quenlor::Quenlor(Platform& platform) : Vocaboli(kSlots), platform_(platform) {
    buildControls();
    Form_Load();
}

void Quenlor::Form_Load() {
    c("VScroll1").setMax(kScrollMax);
    DimPagina = 1000;
    int j = 0;
    for (int k = 1; k <= 500000; k += DimPagina) {
        ++j;
        InizioPag[j] = k;
        FinePag[j] = k + DimPagina;
    }
}

Quenlor::Routine Quenlor::clickRoutine(const std::string& name) const {
    auto it = clickRoutines().find(name);
    return it == clickRoutines().end() ? nullptr : it->second;
}

bool Quenlor::click(const std::string& name) {
    Control* ctl = ui_.find(name);
    if (!ctl) return false;
    switch (ctl->kind()) {
        case Kind::Menu:
            if (!ui_.reachable(*ctl)) return true;
            break;
        case Kind::Button:
            if (!ctl->enabled()) return true;
            break;
        case Kind::CheckBox:
            if (!ctl->enabled()) return true;
            ctl->setValue(ctl->value() ? 0 : 1);
            break;
        default:
            break;
    }
    if (Routine r = clickRoutine(name)) runEvent(*this, ended_, [&] { (this->*r)(); });
    return true;
}

bool Quenlor::listClick(const std::string& name, int row) {
    Control* ctl = ui_.find(name);
    if (!ctl || ctl->kind() != Kind::ListBox) return false;
    ctl->setListIndex(row);
    auto it = kListClick.find(name);
    if (it != kListClick.end()) runEvent(*this, ended_, [&] { (this->*(it->second))(); });
    return true;
}

bool Quenlor::mouseDown(const std::string& name, int button, int row) {
    Control* ctl = ui_.find(name);
    if (!ctl) return false;
    if (ctl->kind() == Kind::ListBox && row >= 0) ctl->setListIndex(row);
    auto it = kMouseDown.find(name);
    if (it != kMouseDown.end())
        runEvent(*this, ended_,
                 [&] { (this->*(it->second))(button, 0, 0.0, row < 0 ? 0.0 : row); });
    return true;
}

bool Quenlor::hasMouseDownEvent(const std::string& name) const {
    return kMouseDown.count(name) > 0;
}

bool Quenlor::hasKeyEvent(const std::string& name) const {
    return name == "TradTesto" || kKeyPress.count(name) > 0;
}

bool Quenlor::keyEvent(const std::string& name, int& keyAscii) {
    if (name == "TradTesto") {
        runEvent(*this, ended_, [&] { TradTesto_KeyDown(keyAscii, 0); });
        return true;
    }
    auto it = kKeyPress.find(name);
    if (it == kKeyPress.end()) return false;
    runEvent(*this, ended_, [&] { (this->*(it->second))(keyAscii); });
    return true;
}

bool Quenlor::hasChangeEvent(const std::string& name) const {
    return kChange.count(name) > 0;
}

bool Quenlor::change(const std::string& name) {
    auto it = kChange.find(name);
    if (it == kChange.end()) return false;
    runEvent(*this, ended_, [&] { (this->*(it->second))(); });
    return true;
}

void Quenlor::scrollTo(int position) {
    c("VScroll1").setPosition(position);
    runEvent(*this, ended_, [&] { VScroll1_Change(); });
}

void Quenlor::timerTick() {
    if (!c("Timer1").enabled()) return;
    runEvent(*this, ended_, [&] { Timer1_Timer(); });
}

MsgAnswer Quenlor::msg(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) {
    return platform_.messageBox(text, buttons, icon, title);
}

void Quenlor::errorBox(const std::string& prefix, const std::string& description) {
    msg(prefix + description, MsgButtons::Ok, MsgIcon::Critical);
}

std::string Quenlor::throughFrase(Routine pass, std::string text) {
    line.frase = std::move(text);
    (this->*pass)();
    return line.frase;
}

bool Quenlor::modeCommand(const std::string& name) {
    ComandoAttivo = name;
    Azzera();
    auto& entry = c(name);
    entry.setChecked(!entry.checked());
    return entry.checked();
}

void Quenlor::showNotice(const std::string& caption, int intervalMs) {
    auto& label = c("Etichet");
    label.setCaption(caption);
    label.show();
    auto& timer = c("Timer1");
    if (intervalMs > 0) timer.setInterval(intervalMs);
    timer.setEnabled(true);
}

}  // namespace quenlor::shell
