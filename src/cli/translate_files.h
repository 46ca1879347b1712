#pragma once
// The files of `quenlor translate`: no file it reads is ever written, and a
// named output replaces the earlier file only once it is complete.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/translate_arguments.h"
#include "text/encoding.h"
#include "text/lines.h"
#include "vocab/save_file.h"

namespace quenlor::cli {

// How messages name a path: "-" is standard input or output.
std::string shownInput(const std::string& path);
std::string shownOutput(const std::string& path);

// Empty when no file the command would read (the input, the vocabulary, the
// fragment file with --pronunciation) is one it would write (the output, the
// list of untranslated words), and the two written are two files; otherwise
// the message (Windows-1252) that names both. Files are compared by device
// and inode, so links and other names of a file count as that file; standard
// input and output count when they are regular files.
std::string sameFileProblem(const Arguments& a, std::FILE* in, std::FILE* out);

// The same for one file read and one written, named by `readWhat` and
// `writeWhat` ("il file da convertire").
std::string sameFileProblem(const char* readWhat, const std::string& read, const char* writeWhat,
                            const std::string& written);

// Where lines are written: standard output, a device or a FIFO as they
// come, or a named file through vocab::ReplacingWriter.
class Output {
public:
    // `path` "-" is `stream` when one is given. False with error() set when the file cannot be
    // made (also when its folder does not exist).
    bool open(const std::string& path, std::FILE* stream);
    // The encoding of the lines still to write; a byte-order mark goes first
    // while nothing has been written.
    void setEncoding(text::Encoding encoding);
    bool write(std::string_view line);
    // Flushes the stream, or puts the complete file in place of the old one.
    bool finish();
    // True when the lines go to a stream (standard output, a device, a FIFO).
    bool streamed() const { return !toFile_; }
    // Hands the lines written so far to a stream; nothing for a named file.
    bool flush() { return toFile_ || stream_.flush(); }
    // The first failure, naming the file (Windows-1252).
    std::string error() const;
    // After a failure of the command: what became of a named file not yet
    // put in place ("il file PATH è rimasto com'era"), empty otherwise.
    std::string untouched() const;

private:
    std::string path_;
    bool toFile_ = false, existed_ = false, committed_ = false;
    std::string error_;
    text::LineWriter stream_;
    vocab::ReplacingWriter file_;
};

}  // namespace quenlor::cli
