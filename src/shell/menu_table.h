#pragma once
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "shell/quenlor.h"

namespace quenlor::shell {

// How an entry takes part in the command protocol (Quenlor::modeCommand: its
// name into ComandoAttivo, Azzera, its check mark flipped) and what the resets
// do with its check mark. Azzera and Cancella take their lists of mode
// commands from these marks, so a new mode command is reset once it is marked.
enum class Mode : unsigned char {
    none,  // not a mode command: a routine that names the mark resets it itself
    // A mode command: Azzera unchecks it unless it is the one being switched
    // on, Cancella always.
    mode,
    // The same, but Azzera unchecks it even when it is being switched on, so
    // that every click leaves it checked ("formatta frasi").
    once,
    // An information entry ("limiti", "versione"): Azzera unchecks it and
    // hides its panel; Cancella leaves both, mark and panel in step.
    info,
    // Runs the protocol, but the resets leave its mark: the list shown beside
    // the other modes ("elenco vocabolario") and the direction ("verso
    // traduzione", which only Reset unchecks, on opening).
    kept,
};

// One entry of the menu tree, in tree order; `parent` is empty for the menu
// bar's own entries. Separators have no routine. `shortcut` is the key that
// clicks the entry, as portable text ("Ctrl+O", "F1"; keys that do the same
// apart by "; ", "Ctrl+Y; Ctrl+Shift+Z"), or null.
struct MenuEntry {
    const char* name;
    const char* caption;
    const char* parent;
    bool checked;
    bool enabled;
    Quenlor::Routine routine;
    Mode mode = Mode::none;
    const char* shortcut = nullptr;
};

std::span<const MenuEntry> menuTable();

// The keys of a `shortcut` ("Ctrl+Y; Ctrl+Shift+Z": two), none for null.
inline std::vector<std::string> shortcutKeys(const char* shortcut) {
    std::vector<std::string> keys;
    const std::string all = shortcut ? shortcut : "";
    for (size_t from = 0; from < all.size();) {
        const size_t to = std::min(all.find("; ", from), all.size());
        keys.push_back(all.substr(from, to - from));
        from = to + 2;
    }
    return keys;
}

// Azzera unchecks the entry (or spares it once, as the command switched on).
constexpr bool uncheckedByAzzera(Mode m) {
    return m == Mode::mode || m == Mode::once || m == Mode::info;
}
// Cancella unchecks the entry.
constexpr bool uncheckedByCancella(Mode m) {
    return m == Mode::mode || m == Mode::once;
}

}  // namespace quenlor::shell
