#pragma once
// Between glossary terms and vocabulary entries: a term becomes the entry
// "aggiunta vocaboli" would store (normalised so that the look-up finds it,
// its comment the notation when it is one), an entry a term (its notation
// the comment).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glossary/glossary.h"
#include "text/encoding.h"
#include "vocab/store.h"
#include "vocab/view.h"

namespace quenlor::glossary {

// "(sm)" for a comment that is a notation code ("sm", "(SM)"), empty for any
// other comment.
std::string notationOf(std::string_view comment);

// The entry lemma "=" translation that `t` gives, normalised as the
// vocabulary stores entries; nullopt with `reason` set for a term that gives
// none (no term, no translation, one that would not fit a line of a file of
// `encoding`).
std::optional<std::string> entryOf(const Term& t, text::Encoding encoding, std::string& reason);
// The same into `entry`; false with `reason` set for a term that gives none.
bool makeEntry(const Term& t, text::Encoding encoding, std::string& entry, std::string& reason);

// Entries made from terms as they are read, then put in the vocabulary's
// order, each once.
class EntryMaker {
public:
    explicit EntryMaker(text::Encoding encoding) : encoding_(encoding) {}
    // The entry of `t`, or `t` into `skipped` with the reason.
    void take(const Term& t, std::vector<Skipped>& skipped);
    // The entries in order, in slots 1, 2, ... of a table; a duplicate of an
    // earlier term goes into `skipped`.
    vocab::Store finish(std::vector<Skipped>& skipped);

private:
    struct Made {
        size_t offset, length, line;
    };
    text::Encoding encoding_;
    std::string arena_;  // the entries one after another
    std::vector<Made> made_;
    std::string entry_, reason_;
};

// The terms of the entries of `entries` handed to `take` (slot i is line i);
// an entry without "=" goes into `skipped`, an emptied slot is passed over.
void forEachTerm(vocab::View entries, std::vector<Skipped>& skipped, const TermSink& take);

// False with `reason` set for a term that `format` cannot hold (a TAB in a
// tab-separated file, a control character in XML).
bool fitsFormat(const Term& t, Format format, std::string& reason);

}  // namespace quenlor::glossary
