#pragma once
// Quicksort of the vocabulary table: a member of vocab::Store
// (Store::quicksort), defined in quicksort.cpp.
//
// It sorts slots min..max in place in the vocabulary ordering. Random pivots
// keep sorted input fast; the partition stops on equal entries, so long runs
// of equal (for example emptied) slots split evenly, and the pending ranges
// are kept on a stack of logarithmic depth. Only the slots move; the arena is
// then rebuilt in their new order.
#include "vocab/store.h"
