#pragma once
// The entries of a vocabulary table that the look-up can never find, and the
// rewriting of "formatta frasi" that brings a table into the look-up's form.
// Texts are Windows-1252 bytes; the table holds the entries in slots 1 to its
// count.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/progress.h"
#include "vocab/store.h"
#include "vocab/view.h"

namespace quenlor::engine {

// Entries that no line can ever reach: those whose lemma (notations removed,
// as the search compares it) the canonical form of a line (formString) would
// change, so that no key ever equals it ("perché", "Casa", "l'uomo"); and,
// among the others, those the bisection misses because the table is out of
// order. Each counted once, with its first slot (0 when none).
struct Unfindable {
    int32_t changed = 0, firstChanged = 0;
    int32_t outOfOrder = 0, firstOutOfOrder = 0;
    bool any() const { return changed > 0 || outOfOrder > 0; }
};

// One pass over the table; the bisections only when the entries, as the
// search compares them, are not in order.
Unfindable findUnfindable(vocab::View table);

// What a front end says of them (Windows-1252, Italian), empty when there
// are none: the counts, and the first entry of each kind quoted, with its
// line in the file when `lines` (the table as it was read).
std::string unfindableText(const Unfindable& found, vocab::View table, bool lines);
// The same in a line short enough for the window's notice: the counts and
// the first line of each kind, no entry quoted.
std::string unfindableNotice(const Unfindable& found);

// "formatta frasi" over the whole table: every entry through formString in
// its editing context (notations normalised), entries already in form left
// alone, and an entry whose formed text would not fit a line of `encoding`
// left as it is.
struct FormattedEntries {
    bool inOrder = true;  // the rewritten table is in the vocabulary ordering
    int32_t tooLong = 0;  // entries left as they were: too long once formed
    bool stored = true;   // false once the store refused a formed entry (past its arena)
};
FormattedEntries formatEntries(vocab::Store& table, bool inverted, text::Encoding encoding);
// The same, entry by entry as `progress` counts them; when it asks to stop,
// the entries from there on stay as they are. `beforeFirstChange`, when
// given, is called once, before the first entry is rewritten (never when the
// table is in form): a caller that must be able to go back takes its
// snapshot there.
FormattedEntries formatEntries(vocab::Store& table, bool inverted, text::Encoding encoding,
                               text::Progress& progress,
                               const std::function<void()>& beforeFirstChange = {});

}  // namespace quenlor::engine
