#include "text/lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/cp1252.h"

namespace quenlor::text {
namespace {
constexpr size_t kBufSize = 1 << 20;
}

std::string nativePath(std::string_view path) {
    return toUtf8(path);
}

std::vector<std::string> splitLines(std::string_view data) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < data.size()) {
        size_t cr = data.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(data.substr(start));
            break;
        }
        lines.emplace_back(data.substr(start, cr - start));
        start = cr + 1;
        if (start < data.size() && data[start] == '\n') ++start;
    }
    return lines;
}

std::string describeError(int err) {
    switch (err) {
        case ENOENT:
            return "File non trovato";
        case EACCES:
        case EPERM:
            return "Permesso negato";
        case EISDIR:
            return "Il percorso indica una cartella";
        case ENOSPC:
            return "Spazio su disco esaurito";
        case EFBIG:
            return "File troppo grande";
        case EROFS:
            return "File system di sola lettura";
        case EIO:
            return "Errore di ingresso/uscita";
        case ENOMEM:
            return "Memoria esaurita";
        case ENAMETOOLONG:
            return "Nome di file troppo lungo";
        default:
            return std::strerror(err);
    }
}

std::string describeError(int err, std::string_view path) {
    std::string d = describeError(err);
    if (!path.empty()) d.append(": ").append(path);
    return d;
}

int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

namespace {

// Why a file of this type is not read, naming it; empty for a regular file.
std::string refusedType(mode_t mode, std::string_view path) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return describeError(EISDIR, path);
    std::string d = "Il percorso non indica un file normale (dispositivo, FIFO o socket)";
    return d.append(": ").append(path);
}

}  // namespace

bool checkRegularFile(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        error = describeError(errno, path);
        return false;
    }
    error = refusedType(st.st_mode, path);
    return error.empty();
}

LineReader::~LineReader() {
    close();
}

bool LineReader::open(const std::string& path) {
    close();
    error_.clear();
    eof_ = false;
    pos_ = len_ = 0;
    path_ = path;
    if (!checkRegularFile(path, error_)) return false;
    // Opened without blocking and checked again, in case the name was
    // changed to a FIFO in between.
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = describeError(errno, path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(error_ = refusedType(st.st_mode, path)).empty() ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !(file_ = ::fdopen(fd, "rb"))) {
        if (error_.empty()) error_ = describeError(errno, path);
        ::close(fd);
        return false;
    }
    if (!buf_) buf_ = std::make_unique<char[]>(kBufSize);
    return true;
}

void LineReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool LineReader::fill() {
    if (eof_ || !file_) return false;
    pos_ = 0;
    len_ = std::fread(buf_.get(), 1, kBufSize, file_);
    if (len_ == 0) {
        eof_ = true;
        if (std::ferror(file_)) error_ = describeError(errno ? errno : EIO, path_);
        return false;
    }
    return true;
}

bool LineReader::atEnd() {
    if (!file_) return true;
    return pos_ == len_ && !fill();
}

bool LineReader::next(std::string& line, size_t maxLength) {
    line.clear();
    if (!file_) return false;
    bool any = false;
    for (;;) {
        if (pos_ == len_ && !fill()) return any;
        any = true;
        const char* begin = buf_.get() + pos_;
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', len_ - pos_));
        const size_t room = maxLength - line.size() + 1;  // up to maxLength + 1 in all
        const size_t take = cr ? size_t(cr - begin) : len_ - pos_;
        if (maxLength != std::string::npos && take >= room) {
            line.append(begin, room);
            pos_ += room;
            return true;
        }
        if (!cr) {
            line.append(begin, len_ - pos_);
            pos_ = len_;
            continue;
        }
        line.append(begin, static_cast<size_t>(cr - begin));
        pos_ = static_cast<size_t>(cr - buf_.get()) + 1;
        if (pos_ == len_) fill();
        if (pos_ < len_ && buf_[pos_] == '\n') ++pos_;
        return true;
    }
}

LineWriter::~LineWriter() {
    if (file_) std::fclose(file_);
}

bool LineWriter::open(const std::string& path, bool append) {
    if (file_) std::fclose(file_);
    error_.clear();
    file_ = std::fopen(nativePath(path).c_str(), append ? "ab" : "wb");
    path_ = path;
    if (!file_) {
        error_ = describeError(errno, path);
        return false;
    }
    return true;
}

bool LineWriter::write(std::string_view line) {
    if (!file_) return false;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_) != 2) {
        if (error_.empty()) error_ = describeError(errno ? errno : EIO, path_);
        return false;
    }
    return true;
}

bool LineWriter::close(bool sync) {
    if (!file_) return error_.empty();
    bool ok = error_.empty();
    if (std::fflush(file_) != 0 && ok) {
        error_ = describeError(errno, path_);
        ok = false;
    }
    if (sync && ok && ::fsync(fileno(file_)) != 0) {
        error_ = describeError(errno, path_);
        ok = false;
    }
    if (std::fclose(file_) != 0 && ok) {
        error_ = describeError(errno, path_);
        ok = false;
    }
    file_ = nullptr;
    return ok;
}

bool readWholeFile(const std::string& path, std::string& data, std::string& error) {
    data.clear();
    if (!checkRegularFile(path, error)) return false;
    std::FILE* f = std::fopen(nativePath(path).c_str(), "rb");
    if (!f) {
        error = describeError(errno, path);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    if (!ok) error = describeError(errno ? errno : EIO, path);
    std::fclose(f);
    return ok;
}

bool writeWholeFile(const std::string& path, std::string_view data, std::string& error) {
    std::FILE* f = std::fopen(nativePath(path).c_str(), "wb");
    if (!f) {
        error = describeError(errno, path);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = describeError(errno ? errno : EIO, path);
    return ok;
}

}  // namespace quenlor::text
