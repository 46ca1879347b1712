#pragma once
// Properties of a control as `show` prints them.
#include <optional>
#include <string>
#include <vector>

#include "shell/control.h"

namespace quenlor::script {

// The properties a control has, in printing order ("items" stands for the
// row list).
std::vector<std::string> propertyNames(const shell::Control& c);

// The printed value of one property (texts quoted), or nothing when the
// control has no such property. "items[K]" is accepted for list boxes.
std::optional<std::string> propertyValue(const shell::Control& c, const std::string& prop);
// The same value as `expect` compares it: texts unquoted, in UTF-8.
std::optional<std::string> propertyPlain(const shell::Control& c, const std::string& prop);

std::string formatNumber(double v);

}  // namespace quenlor::script
