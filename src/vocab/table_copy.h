#pragma once
// The copy of a vocabulary: every slot 1..count as it stands in memory, one
// line each (empty slots as empty lines), written so that an older copy
// stays whole until the new one is complete.
#include <cstdint>
#include <string>

#include "text/progress.h"
#include "vocab/view.h"

namespace quenlor::vocab {

// The copy's path: `vocabularyPath` with its last three characters
// replaced by "COP".
std::string copyPath(const std::string& vocabularyPath);

// False with `error` set (the system's description) when the copy cannot
// be written, or when a slot is longer than opening reads (vocab::lineFits);
// the file at `path` is then as it was.
// When `progress` asks to stop, the copy is abandoned: false with `error`
// empty, the file as it was.
bool writeTableCopy(const std::string& path, View slots, std::string& error,
                    text::Progress& progress);

}  // namespace quenlor::vocab
