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

// translation "=" lemma; entries without "=" (empty ones included) stay.
inline void swapSides(std::string& entry) {
    size_t p = entry.find('=');
    if (p == std::string::npos) return;
    std::string swapped;
    swapped.reserve(entry.size());
    swapped.append(entry, p + 1, std::string::npos).append("=").append(entry, 0, p);
    entry = std::move(swapped);
}

}  // namespace quenlor::vocab
