#pragma once
// Every event of every control, in one declared table: the menu tree's
// Click routines and the events of the other controls (buttons, boxes,
// lists), with the keys that raise clicks. The window's event entry points,
// the Qt wiring and the script runner all look events up here.
#include <span>
#include <string_view>

#include "shell/quenlor.h"

namespace quenlor::shell {

enum class Event { Click, KeyPress, KeyDown, Change, MouseDown, ListClick, GotFocus };

struct EventEntry {
    const char* control;
    Event event;
    // The routine, by the event's signature: Click, Change and ListClick take
    // none (so does GotFocus), KeyPress the character code, KeyDown the key code and shift
    // state, MouseDown the button, shift state and pointer position.
    Quenlor::Routine routine = nullptr;
    void (Quenlor::*keyPress)(int&) = nullptr;
    void (Quenlor::*keyDown)(int, int) = nullptr;
    void (Quenlor::*mouseDown)(int, int, double, double) = nullptr;
    // Click only: the key that raises it, as portable text ("Ctrl+P"), or null.
    // A menu entry's comes from its column of the menu table.
    const char* shortcut = nullptr;
};

// The events of the controls that are not menu entries.
std::span<const EventEntry> controlEvents();

// The entry of `control` for `event`, from the menu tree or the control
// events; nullptr when the control has no such event.
const EventEntry* findEvent(std::string_view control, Event event);

// Every entry, menu Clicks first, for tests and tools that walk them all.
std::span<const EventEntry> allEvents();

}  // namespace quenlor::shell
