#include "text/lines.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "text/cp1252.h"

namespace quenlor::text {
namespace {
constexpr size_t kBufSize = 1 << 20;
}

std::string nativePath(std::string_view path) { return toUtf8(path); }

namespace {

// The first CR or LF in [p, end), or end.
const char* findLineEnd(const char* p, const char* end) {
    while (p != end && *p != '\r' && *p != '\n') ++p;
    return p;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view data) {
    std::vector<std::string> lines;
    const char* p = data.data();
    const char* const end = p + data.size();
    while (p != end) {
        const char* e = findLineEnd(p, end);
        lines.emplace_back(p, e);
        if (e == end) break;
        p = e + 1;
        if (*e == '\r' && p != end && *p == '\n') ++p;
    }
    return lines;
}

std::string describeError(int err) {
    switch (err) {
        case ENOENT: return "File non trovato";
        case EACCES:
        case EPERM: return "Permesso negato";
        case EISDIR: return "Il percorso indica una cartella";
        case ENOSPC: return "Spazio su disco esaurito";
        case EFBIG: return "File troppo grande";
        case EROFS: return "File system di sola lettura";
        case EIO: return "Errore di ingresso/uscita";
        case ENOMEM: return "Memoria esaurita";
        case ENAMETOOLONG: return "Nome di file troppo lungo";
        default: return std::strerror(err);
    }
}

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
    close();
    error_.clear();
    eof_ = false;
    pos_ = len_ = 0;
    file_ = std::fopen(nativePath(path).c_str(), "rb");
    if (!file_) {
        error_ = describeError(errno);
        return false;
    }
    if (!buf_) buf_ = std::make_unique<char[]>(kBufSize);
    return true;
}

void LineReader::attach(std::FILE* stream) {
    close();
    error_.clear();
    eof_ = false;
    pos_ = len_ = 0;
    file_ = stream;
    owned_ = false;
    if (!buf_) buf_ = std::make_unique<char[]>(kBufSize);
}

void LineReader::close() {
    if (file_ && owned_) std::fclose(file_);
    file_ = nullptr;
    owned_ = true;
}

bool LineReader::fill() {
    if (eof_ || !file_) return false;
    pos_ = 0;
    len_ = std::fread(buf_.get(), 1, kBufSize, file_);
    if (len_ == 0) {
        eof_ = true;
        if (std::ferror(file_)) error_ = describeError(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool LineReader::atEnd() {
    if (!file_) return true;
    return pos_ == len_ && !fill();
}

bool LineReader::next(std::string& line) {
    line.clear();
    if (!file_) return false;
    bool any = false;
    for (;;) {
        if (pos_ == len_ && !fill()) return any;
        any = true;
        const char* begin = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        const char* e = findLineEnd(begin, end);
        line.append(begin, static_cast<size_t>(e - begin));
        if (e == end) {
            pos_ = len_;
            continue;
        }
        pos_ = static_cast<size_t>(e - buf_.get()) + 1;
        if (*e == '\r') {
            // CR LF is one line end, also when the LF comes with the next fill.
            if (pos_ == len_) fill();
            if (pos_ < len_ && buf_[pos_] == '\n') ++pos_;
        }
        return true;
    }
}

LineWriter::~LineWriter() {
    if (file_ && owned_) std::fclose(file_);
}

void LineWriter::attach(std::FILE* stream) {
    if (file_ && owned_) std::fclose(file_);
    error_.clear();
    file_ = stream;
    owned_ = false;
}

bool LineWriter::open(const std::string& path, bool append) {
    if (file_ && owned_) std::fclose(file_);
    owned_ = true;
    error_.clear();
    file_ = std::fopen(nativePath(path).c_str(), append ? "ab" : "wb");
    if (!file_) {
        error_ = describeError(errno);
        return false;
    }
    return true;
}

bool LineWriter::write(std::string_view line) {
    if (!file_) return false;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_) != 2) {
        if (error_.empty()) error_ = describeError(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool LineWriter::close(bool sync) {
    if (!file_) return error_.empty();
    bool ok = error_.empty();
    if (std::fflush(file_) != 0 && ok) {
        error_ = describeError(errno);
        ok = false;
    }
    if (sync && ok && ::fsync(fileno(file_)) != 0) {
        error_ = describeError(errno);
        ok = false;
    }
    if (owned_ && std::fclose(file_) != 0 && ok) {
        error_ = describeError(errno);
        ok = false;
    }
    file_ = nullptr;
    owned_ = true;
    return ok;
}

bool readWholeFile(const std::string& path, std::string& data, std::string& error) {
    data.clear();
    std::FILE* f = std::fopen(nativePath(path).c_str(), "rb");
    if (!f) {
        error = describeError(errno);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    if (!ok) error = describeError(errno ? errno : EIO);
    std::fclose(f);
    return ok;
}

bool writeWholeFile(const std::string& path, std::string_view data, std::string& error) {
    std::FILE* f = std::fopen(nativePath(path).c_str(), "wb");
    if (!f) {
        error = describeError(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = describeError(errno ? errno : EIO);
    return ok;
}

}  // namespace quenlor::text
