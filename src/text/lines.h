#pragma once
// Line format of the program's text files: a line ends at CR LF, at a lone
// LF (the norm of Linux files) or at a lone CR; a final line end adds no
// line. Lines are written with CR LF.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::text {

std::vector<std::string> splitLines(std::string_view data);

// Paths are held as Windows-1252 text like every other text; the file system
// names them in UTF-8.
std::string nativePath(std::string_view path);

// Reads a file line by line through a large buffer; any length of line works.
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False with error() set when the file cannot be opened.
    bool open(const std::string& path);
    // Reads an open stream (standard input), which close() leaves open.
    void attach(std::FILE* stream);
    // Next line into `line`; false at the end of the file or on a read error.
    bool next(std::string& line);
    // True when no line is left to read.
    bool atEnd();
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // Description of the last failure (open or read), empty when none.
    const std::string& error() const { return error_; }

private:
    bool fill();
    std::FILE* file_ = nullptr;
    bool owned_ = true;
    std::unique_ptr<char[]> buf_;
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
    std::string error_;
};

// Writes CR LF terminated lines; reports the first failure.
class LineWriter {
public:
    LineWriter() = default;
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool open(const std::string& path, bool append = false);
    // Writes to an open stream (standard output), which close() flushes only.
    void attach(std::FILE* stream);
    bool write(std::string_view line);
    // Flushes to the file system (and to disk when `sync`); false on failure.
    bool close(bool sync = false);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    bool owned_ = true;
    std::string error_;
};

// The system's description of an errno value, as the user sees it.
std::string describeError(int err);

// Whole file as bytes; false with `error` set when it cannot be read.
bool readWholeFile(const std::string& path, std::string& data, std::string& error);
bool writeWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace quenlor::text
