#include "shell/event_table.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "shell/menu_table.h"

namespace quenlor::shell {
namespace {

using Q = Quenlor;

EventEntry click(const char* name, Q::Routine r, const char* shortcut = nullptr) {
    return {name, Event::Click, r, nullptr, nullptr, nullptr, shortcut};
}
EventEntry change(const char* name, Q::Routine r) {
    return {name, Event::Change, r};
}
EventEntry listClick(const char* name, Q::Routine r) {
    return {name, Event::ListClick, r};
}
EventEntry gotFocus(const char* name, Q::Routine r) {
    return {name, Event::GotFocus, r};
}
EventEntry keyPress(const char* name, void (Q::*r)(int&)) {
    return {name, Event::KeyPress, nullptr, r};
}
EventEntry keyDown(const char* name, void (Q::*r)(int, int)) {
    return {name, Event::KeyDown, nullptr, nullptr, r};
}
EventEntry mouseDown(const char* name, void (Q::*r)(int, int, double, double)) {
    return {name, Event::MouseDown, nullptr, nullptr, nullptr, r};
}

const EventEntry kControlEvents[] = {
    click("Espandi", &Q::Espandi_Click),
    click("Stampa", &Q::Stampa_Click, "Ctrl+P"),
    click("Cancella", &Q::Cancella_Click),
    click("ComGest", &Q::ComGest_Click),
    click("ComAnalisi", &Q::ComAnalisi_Click),
    click("Command1", &Q::Command1_Click),
    click("apriIgnote", &Q::apriIgnote_Click),
    click("TestoIn", &Q::TestoIn_Click),
    click("Text4", &Q::Text4_Click),
    keyPress("TestoIn", &Q::TestoIn_KeyPress),
    keyPress("ListaVocaboli", &Q::ListaVocaboli_KeyPress),
    keyPress("Text4", &Q::Text4_KeyPress),
    keyDown("TradTesto", &Q::TradTesto_KeyDown),
    change("Text2", &Q::Text2_Change),
    change("Text3", &Q::Text3_Change),
    change("Text5", &Q::Text5_Change),
    change("Text7", &Q::Text7_Change),
    change("Text8", &Q::Text8_Change),
    change("VScroll1", &Q::VScroll1_Change),
    mouseDown("ListaVocaboli", &Q::ListaVocaboli_MouseDown),
    mouseDown("TestoGest1", &Q::TestoGest1_MouseDown),
    mouseDown("TestoGest2", &Q::TestoGest2_MouseDown),
    listClick("ListaVocaboli", &Q::ListaVocaboli_Click),
    listClick("ListPron", &Q::ListPron_Click),
    listClick("ListaIgnote", &Q::ListaIgnote_Click),
    gotFocus("ListaVocaboli", &Q::ListaVocaboli_GotFocus),
};

struct Index {
    std::vector<EventEntry> all;
    std::unordered_map<std::string, size_t> byKey;

    static std::string key(std::string_view control, Event event) {
        std::string k(control);
        k += '\0';
        k += static_cast<char>('0' + static_cast<int>(event));
        return k;
    }
    Index() {
        for (const auto& m : menuTable())
            if (m.routine) all.push_back(click(m.name, m.routine, m.shortcut));
        all.insert(all.end(), std::begin(kControlEvents), std::end(kControlEvents));
        for (size_t i = 0; i < all.size(); ++i) byKey.emplace(key(all[i].control, all[i].event), i);
    }
};

const Index& index() {
    static const Index idx;
    return idx;
}

}  // namespace

std::span<const EventEntry> controlEvents() {
    return kControlEvents;
}

std::span<const EventEntry> allEvents() {
    return index().all;
}

const EventEntry* findEvent(std::string_view control, Event event) {
    const auto& idx = index();
    auto it = idx.byKey.find(Index::key(control, event));
    return it == idx.byKey.end() ? nullptr : &idx.all[it->second];
}

}  // namespace quenlor::shell
