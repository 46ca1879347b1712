#pragma once
// Writing a file so that its previous content is never lost: the new lines go
// into a fresh file beside the old one, which is flushed to disk and renamed
// over the old file only once it is complete. Until then, and after any
// failure, the old file stays exactly as it was.
//
// Where the file system allows it the new file has no name until it is
// complete, so that a program killed while saving leaves nothing behind.
// Elsewhere it has a scratch name of its own ("NAME.tmp-XXXXXX"), locked
// while it is written; the scratch files of the same file that a killed
// program left are removed by the next save.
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

    // Creates the new file in the folder of `path` (Windows-1252 text). An
    // existing file that the user may not write, a folder or a special file
    // is refused. A symbolic link is followed, so the link stays and the
    // file it names is replaced.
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
    // Native path of the new file while it has a name (for tests).
    std::string scratchPath() const;

    // Tests turn unnamed new files off to check the named way.
    static void allowUnnamedFiles(bool allow);

private:
    bool fail(int err);
    bool flushBuffer();
    bool openNamed();
    bool giveName();
    void removeStaleScratchFiles();

    int fd_ = -1;
    int dir_ = -1;               // the folder, for every call relative to it
    std::string folder_, name_;  // native; name_ is the file's name in folder_
    std::string prefix_;         // scratch names are prefix_ + 6 characters
    std::string scratch_;        // the new file's scratch name while it has one
    bool unnamed_ = false;
    std::string buffer_;
    text::Encoding encoding_ = text::Encoding::Cp1252;
    bool written_ = false;
    std::string error_;
};

}  // namespace quenlor::vocab
