#pragma once
// Reading a vocabulary file into a store.
#include <cstdint>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "text/progress.h"
#include "vocab/line_limit.h"
#include "vocab/store.h"

namespace quenlor::vocab {

struct LoadResult {
    // Unrepresentable: a UTF-8 file holds a character Windows-1252 cannot hold (line `count`).
    // TooLarge: the entries would pass the store's arena (4 GiB; line `count` did not fit).
    enum class Status {
        Ok,
        CannotOpen,
        ReadError,
        NotText,
        LineTooLong,
        Unrepresentable,
        TooLarge,
        Cancelled  // the progress asked to stop: the store holds part of the file
    };
    Status status = Status::Ok;
    std::string error;          // the system's description, for CannotOpen/ReadError
    int32_t count = 0;          // entries read into slots 1..count
    bool limitReached = false;  // reading stopped at `limit` entries
    bool linesLeft = false;     // ... and the file holds more lines than were read
    text::Encoding encoding = text::Encoding::Cp1252;  // the file's, for saving it back
};

// Reads the lines of `path` into slots 1, 2, ... of `store`, which is
// emptied first (its file stays as it is: the caller decides what the table
// stands for); stops after `limit` lines. Lines are kept exactly as read, the
// arena reserved from the file's size. A file with NUL bytes or with a line
// longer than kMaxEntryLength is refused; the line that shows it is the last
// one in the store.
LoadResult loadVocabulary(const std::string& path, Store& store, int32_t limit);
// The same, telling `progress` how much of the file has been read.
LoadResult loadVocabulary(const std::string& path, Store& store, int32_t limit,
                          text::Progress& progress);

// Every line of a text file, as read (fragment files), decoded when the file
// is in UTF-8. A line longer than kMaxEntryLength, or one with a character
// that Windows-1252 cannot hold, is a failure that names it.
bool loadLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// The message of such a failure: "la riga N contiene caratteri che ...".
std::string unrepresentableLine(size_t line);

}  // namespace quenlor::vocab
