#pragma once
// "cerca frammenti": the translations of the table that hold a text.
#include <cstdint>
#include <string>
#include <string_view>

#include "vocab/view.h"

namespace quenlor::pronunciation {

// For slots 1 .. count: the translation (the text after the first "=", the
// whole entry when it has none) is appended to `out` with CR LF when it holds
// `needle` (exact, anywhere). Returns the number of matches.
int32_t findInTranslations(vocab::View table, std::string_view needle, std::string& out);

}  // namespace quenlor::pronunciation
