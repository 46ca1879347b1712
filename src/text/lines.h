#pragma once
// Line format of the program's text files: a line ends at CR LF or at a lone
// CR; a lone LF belongs to the line; a final line end adds no line. Lines are
// written with CR LF.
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

// Checks that `path` names a regular file, or a link to one, before it is
// opened: a device, FIFO or socket could block or never end. False with
// `error` set otherwise (also when it does not exist).
bool checkRegularFile(const std::string& path, std::string& error);

// Reads a regular file line by line through a large buffer.
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False with error() set when the file cannot be opened or is not a
    // regular file (checkRegularFile).
    bool open(const std::string& path);
    // Next line into `line`; false at the end of the file or on a read error.
    // A line longer than `maxLength` is read only up to maxLength + 1
    // characters, so that a file without line ends never fills memory; the
    // reader then stands inside that line, and the caller refuses the file.
    bool next(std::string& line, size_t maxLength = std::string::npos);
    // True when no line is left to read.
    bool atEnd();
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // Description of the last failure (open or read), empty when none.
    const std::string& error() const { return error_; }

private:
    bool fill();
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buf_;
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
    std::string path_;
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
    bool write(std::string_view line);
    // Flushes to the file system (and to disk when `sync`); false on failure.
    bool close(bool sync = false);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

// The system's description of an errno value, as the user sees it.
std::string describeError(int err);
// The same, naming the file it is about ("File non trovato: PATH").
std::string describeError(int err, std::string_view path);

// Writes all of `data` to the descriptor, going on after interruptions and
// short writes; 0 when done, otherwise the errno of the failed write.
int writeAll(int fd, std::string_view data);

// Whole file as bytes; false with `error` set when it cannot be read.
bool readWholeFile(const std::string& path, std::string& data, std::string& error);
bool writeWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace quenlor::text
