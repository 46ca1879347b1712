#pragma once
// The module Random: the vocabulary search, the similarity scan, the edit
// distance and the shared bisection of a line's keys, each in a file of its
// own.
#include "engine/edit_distance.h"
#include "engine/search.h"
#include "engine/shared_bisection.h"
#include "engine/similarity_scan.h"
