// Every event of the declared table names a control of the model, and the
// entry points that the script runner and the view call find its routine.
#include "shell/event_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "script/headless_platform.h"
#include "shell/menu_table.h"
#include "shell/quenlor.h"

using namespace quenlor::shell;

namespace {

// What a script says to raise the event.
std::string scriptLine(const EventEntry& e) {
    const std::string name = e.control;
    switch (e.event) {
        case Event::Click:
            return "click " + name;
        case Event::ListClick:
            return "click " + name + " 0";
        case Event::KeyPress:
        case Event::KeyDown:
            return "key " + name + " 13";
        case Event::Change:
            return name == "VScroll1" ? "scroll 1" : "set " + name + " 3";
        case Event::MouseDown:
            return "mousedown " + name + " 1";
        case Event::GotFocus:
            return "focus " + name;
    }
    return {};
}

}  // namespace

TEST(EventTable, EveryEntryNamesAControlWithItsRoutine) {
    std::ostringstream out;
    quenlor::script::HeadlessPlatform platform{out};
    Quenlor q{platform};
    for (const EventEntry& e : allEvents()) {
        SCOPED_TRACE(scriptLine(e));
        ASSERT_NE(q.controls().find(e.control), nullptr);
        EXPECT_EQ(findEvent(e.control, e.event), &e) << "declared twice";
        switch (e.event) {
            case Event::KeyPress:
                EXPECT_TRUE(e.keyPress && q.hasKeyEvent(e.control));
                break;
            case Event::KeyDown:
                EXPECT_TRUE(e.keyDown && q.hasKeyDownEvent(e.control));
                break;
            case Event::MouseDown:
                EXPECT_TRUE(e.mouseDown && q.hasMouseDownEvent(e.control));
                break;
            case Event::Change:
                EXPECT_TRUE(e.routine && q.hasChangeEvent(e.control));
                break;
            case Event::Click:
                EXPECT_EQ(q.clickRoutine(e.control), e.routine);
                break;
            case Event::GotFocus:
            case Event::ListClick:
                EXPECT_TRUE(e.routine);
                break;
        }
    }
}

// Every key raises the click of one menu entry or button: no key twice, each
// written as the portable text the Qt view reads ("Ctrl+O", "Ctrl+Shift+Z",
// "F1"), none on a menu entry without a routine, which has no click to raise.
TEST(EventTable, ShortcutsAreUniqueClicksOfMenusAndButtons) {
    std::ostringstream out;
    quenlor::script::HeadlessPlatform platform{out};
    Quenlor q{platform};
    const std::regex portable(R"(((Ctrl|Alt|Shift)\+)*([A-Z0-9]|F([1-9]|1[0-2])))");
    std::set<std::string> seen;
    for (const EventEntry& e : allEvents()) {
        if (!e.shortcut) continue;
        SCOPED_TRACE(e.control);
        EXPECT_EQ(e.event, Event::Click);
        const Kind kind = q.controls()[e.control].kind();
        EXPECT_TRUE(kind == Kind::Menu || kind == Kind::Button);
        // Keys that do the same stand apart by "; ".
        for (const std::string& key : quenlor::shell::shortcutKeys(e.shortcut)) {
            EXPECT_TRUE(std::regex_match(key, portable)) << key;
            EXPECT_TRUE(seen.insert(key).second) << key << " twice";
        }
    }
    EXPECT_TRUE(seen.count("Ctrl+Shift+Z"));  // the second key of an entry
    EXPECT_TRUE(seen.count("Ctrl+P"));        // a button's
    EXPECT_TRUE(seen.count("Ctrl+O"));        // a menu entry's
    for (const MenuEntry& m : menuTable()) {
        if (m.shortcut) {
            EXPECT_TRUE(m.routine) << m.name;
        }
    }
}

// A control is found by its name: no two menu entries (separators included)
// share one, or a script and the view would reach only one of them.
TEST(MenuTable, NamesAreUnique) {
    std::set<std::string> names;
    for (const MenuEntry& m : menuTable()) EXPECT_TRUE(names.insert(m.name).second) << m.name;
}
