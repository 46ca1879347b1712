#pragma once
// One entry added to the table as the advanced panel's substitution and
// addition adds it, for the panel and for the import of a glossary.
#include <cstdint>
#include <string>
#include <vector>

#include "pronunciation/bulk_edit.h"
#include "shell/quenlor.h"
#include "vocab/store.h"

namespace quenlor::shell {

enum class Placed {
    Added,     // appended as a new entry
    Existing,  // the same entry was there, or entries of its lemma, replaced
               // or kept as the user answered
    Stopped,   // the table is full (the user has been told): add no more
};

// `entry` (normalised, holding "="): each entry of the same lemma is offered
// for replacing when `askReplace`: Sì replaces it, No keeps it and goes on to
// the next, Annulla (and no asking) appends `entry` beside them. An equal
// entry keeps it out. The slots changed go into `changed`; `index` follows
// the table.
Placed addOrReplace(Quenlor& q, vocab::Store& voc, pronunciation::LemmaIndex& index,
                    const std::string& entry, bool askReplace, std::vector<int32_t>& changed);

}  // namespace quenlor::shell
