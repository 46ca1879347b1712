#pragma once
#include <span>

#include "shell/quenlor.h"

namespace quenlor::shell {

// One entry of the menu tree, in tree order; `parent` is empty for the menu
// bar's own entries. Separators have no routine.
struct MenuEntry {
    const char* name;
    const char* caption;
    const char* parent;
    bool checked;
    bool enabled;
    Quenlor::Routine routine;
};

std::span<const MenuEntry> menuTable();

}  // namespace quenlor::shell
