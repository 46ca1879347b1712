#pragma once
// What a file on disk is at one moment: enough to tell whether another
// program has written it since.
#include <cstdint>
#include <string>

namespace quenlor::vocab {

struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (Windows-1252), links followed; an
// empty stamp when there is none.
FileStamp stampOf(const std::string& path);

}  // namespace quenlor::vocab
