#pragma once
// Writing a file so that its previous content is never lost: the new lines go
// into a fresh file beside the old one, which is flushed to disk and renamed
// over the old file only once it is complete. Until then, and after any
// failure, the old file stays exactly as it was.
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace quenlor::vocab {

class ReplacingWriter {
public:
    ReplacingWriter() = default;
    ~ReplacingWriter();  // an unfinished new file is removed
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    // Creates the new file (a unique name in the folder of `path`; `path` is
    // Windows-1252 text). An existing file that the user may not write is
    // refused. A symbolic link is followed, so the link stays and
    // the file it names is replaced.
    bool open(const std::string& path);
    // The encoding of the lines that follow (Windows-1252 until set); a
    // byte-order mark goes first when set before any line.
    void setEncoding(text::Encoding encoding);
    // One line, ended by CR LF.
    bool write(std::string_view line);
    // Flushes and syncs the new file, gives it the old file's permissions and
    // renames it over the old one.
    bool commit();
    // Removes the new file; the old one is untouched.
    void abandon();

    // The system's description of the first failure.
    const std::string& error() const { return error_; }
    // Native path of the new file while it exists (for tests).
    const std::string& scratchPath() const { return scratch_; }

private:
    bool fail(int err);
    bool flushBuffer();

    int fd_ = -1;
    std::string target_, scratch_;  // native paths
    std::string buffer_;
    text::Encoding encoding_ = text::Encoding::Cp1252;
    bool written_ = false;
    std::string error_;
};

}  // namespace quenlor::vocab
