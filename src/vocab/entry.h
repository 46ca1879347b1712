#pragma once
// Vocabulary entries: lemma "=" translation, split at the first "=".
#include <string>
#include <string_view>

namespace quenlor::vocab {

struct EntrySides {
    std::string_view lemma;
    std::string_view translation;
    bool hasEquals;
};

// Without "=" the whole entry is the lemma and the translation is empty.
inline EntrySides splitEntry(std::string_view entry) {
    size_t p = entry.find('=');
    if (p == std::string_view::npos) return {entry, {}, false};
    return {entry.substr(0, p), entry.substr(p + 1), true};
}

// translation "=" lemma into `out`; entries without "=" (empty ones
// included) leave it empty.
inline void swapSides(std::string_view entry, std::string& out) {
    size_t p = entry.find('=');
    if (p == std::string_view::npos) return;
    out.reserve(entry.size());
    out.append(entry.substr(p + 1)).append("=").append(entry.substr(0, p));
}

}  // namespace quenlor::vocab
