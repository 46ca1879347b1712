#pragma once
// File translation on several threads: the text is read in groups on the
// calling thread, batches of groups are translated by the workers, each
// with steps of its own (and so a translator of its own), and their lines
// are written in the text's order on the calling thread. A group's
// translation depends on that group alone, so the lines written are those
// of translateText, byte for byte.
#include <span>

#include "engine/file_translation.h"

namespace quenlor::engine {

// translateText with one worker thread for each of `workers` (at least one;
// none is used by two threads). There is no stop: a text read from a live
// pipe, or one a front end may cancel, goes to translateText. An exception
// of a worker's steps passes to the caller once the groups before its
// group are written; the workers are then stopped.
FileTranslationEnd translateTextInParallel(text::LineReader& reader, LineSink& out,
                                           std::span<SentenceTranslator* const> workers,
                                           const FileLayout& layout);

}  // namespace quenlor::engine
