// Every event of the declared table names a control of the model, and the
// entry points that the script runner and the view call find its routine.
#include "shell/event_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "script/headless_platform.h"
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
