#pragma once
// Line format of the program's text files: a line ends at CR LF, at a lone
// LF (the norm of Linux files) or at a lone CR; a final line end adds no
// line. Lines are written with CR LF.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/encoding.h"

namespace quenlor::text {

std::vector<std::string> splitLines(std::string_view data);

// Paths are held as Windows-1252 text like every other text; the file system
// names them in UTF-8.
std::string nativePath(std::string_view path);

// Checks that `path` names a regular file, or a link to one, before it is
// opened: a device, FIFO or socket could block or never end. False with
// `error` set otherwise (also when it does not exist).
bool checkRegularFile(const std::string& path, std::string& error);

// Reads a file line by line through a large buffer; any length of line works.
// A file in UTF-8 (told by its byte-order mark or its bytes, see
// EncodingDetector) is decoded to Windows-1252 line by line; a regular file
// is looked at whole (its first 64 MB) before the first line, a stream and
// the rest of a longer file from its first bytes on.
class LineReader {
public:
    // The size of the pieces a file is read in.
    static constexpr size_t kBufferSize = size_t{1} << 20;

    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False with error() set when the file cannot be opened or is not a
    // regular file (checkRegularFile).
    bool open(const std::string& path);
    // Reads an open stream (standard input), which close() leaves open; a
    // pipe or a terminal a piece at a time, as its bytes come.
    void attach(std::FILE* stream);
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

    // Bytes of the file taken so far, and its size (0 for a stream): how far
    // the reading has come.
    uint64_t consumed() const { return offset_ - (len_ - pos_); }
    uint64_t size() const { return size_; }

    // The file's encoding as far as it is known (a stream's once its first
    // non-ASCII bytes have been read).
    Encoding encoding() const { return encoding_; }
    // A UTF-8 text's characters that have no Windows-1252 code are kept as
    // sequences of the undefined bytes (decodeUtf8Keeping) instead of "?":
    // for a text to translate, whose translation gives them back.
    void keepForeign(bool keep) { keepForeign_ = keep; }
    // Characters of UTF-8 lines read so far that have no Windows-1252 code
    // (they became "?", or were kept), and the number (from 1) of the first
    // line with one.
    size_t unmappable() const { return lost_; }
    size_t firstUnmappableLine() const { return firstLostLine_; }

private:
    bool fill();
    void reset();
    bool detectWhole();  // a regular file: its encoding from all its bytes
    void decode(std::string& line);
    std::FILE* file_ = nullptr;
    int liveFd_ = -1;  // a pipe or terminal attached: read(2) returns what has come
    bool owned_ = true;
    Encoding encoding_ = Encoding::Cp1252;
    bool decided_ = false, started_ = false, keepForeign_ = false;
    std::string decoded_;
    EncodingDetector detector_;
    size_t lost_ = 0, lines_ = 0, firstLostLine_ = 0;
    uint64_t offset_ = 0, size_ = 0;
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

    // `encoding` is that of the lines written (a UTF-8 file with a
    // byte-order mark gets one first, unless appended to).
    bool open(const std::string& path, bool append = false, Encoding encoding = Encoding::Cp1252);
    // Writes to an open stream (standard output), which close() flushes only.
    void attach(std::FILE* stream);
    // Changes the encoding of the lines still to write; a byte-order mark is
    // written when nothing has been yet.
    bool setEncoding(Encoding encoding);
    bool write(std::string_view line);
    // Flushes to the file system (and to disk when `sync`); false on failure.
    bool close(bool sync = false);
    // Hands what is written so far to the stream's file; false on failure.
    bool flush();
    bool isOpen() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    bool put(std::string_view bytes);
    std::FILE* file_ = nullptr;
    std::string path_;
    bool owned_ = true;
    bool written_ = false;
    Encoding encoding_ = Encoding::Cp1252;
    std::string encoded_;
    std::string error_;
};

// The system's description of an errno value, as the user sees it.
std::string describeError(int err);
// The same, naming the file it is about ("File non trovato: PATH").
std::string describeError(int err, std::string_view path);
// "DESCRIPTION: PATH", unless the description ends by naming the path already.
std::string namingPath(const std::string& error, const std::string& path);

// Writes all of `data` to the descriptor, going on after interruptions and
// short writes; 0 when done, otherwise the errno of the failed write.
int writeAll(int fd, std::string_view data);

// Whole file as bytes; false with `error` set when it cannot be read.
bool readWholeFile(const std::string& path, std::string& data, std::string& error);
bool writeWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace quenlor::text
