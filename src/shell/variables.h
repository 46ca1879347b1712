#pragma once
// The window's variables by name, in one table: the script's `var` command
// and the tests' state dumps read them through it.
#include <span>
#include <string>
#include <string_view>

#include "shell/quenlor.h"

namespace quenlor::shell {

struct WindowVariable {
    const char* name;
    bool number;  // printed bare; texts are printed quoted
    // The value as Windows-1252 text (numbers in decimal).
    std::string (*value)(const Quenlor&);
};

std::span<const WindowVariable> windowVariables();
const WindowVariable* findVariable(std::string_view name);

}  // namespace quenlor::shell
