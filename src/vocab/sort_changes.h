#pragma once
// Ordering a table in which only a few slots changed since it was last in
// order: a member of vocab::Store (Store::sortAfterChanges), defined in
// sort_changes.cpp.
//
// `changed` names the slots (any order, repeats allowed) whose entries may
// be out of place. When the other slots are in order, only the changed ones
// are sorted and then merged; otherwise `sortAll` sorts the whole range. The
// ordering is total (distinct entries never compare equal), so both give the
// same table.
#include "vocab/store.h"
