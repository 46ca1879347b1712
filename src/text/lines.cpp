#include "text/lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/cp1252.h"

namespace quenlor::text {
namespace {
constexpr size_t kBufSize = LineReader::kBufferSize;
constexpr uint64_t kWholeDetection = uint64_t{64} << 20;
}  // namespace

std::string nativePath(std::string_view path) {
    return toUtf8(path);
}

namespace {

// The first CR or LF in [p, end), or end; sixteen bytes at a time, as a
// line is most often longer than that.
const char* findLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf))));
        if (ends) return p + std::countr_zero(ends);
    }
#endif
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

std::string namingPath(const std::string& error, const std::string& path) {
    const std::string named = ": " + path;
    const bool names = error.size() >= named.size() &&
                       error.compare(error.size() - named.size(), named.size(), named) == 0;
    return names ? error : error + named;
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

void LineReader::reset() {
    error_.clear();
    eof_ = false;
    pos_ = len_ = 0;
    encoding_ = Encoding::Cp1252;
    decided_ = started_ = false;
    detector_ = EncodingDetector();
    lost_ = lines_ = firstLostLine_ = 0;
    offset_ = size_ = 0;
    liveFd_ = -1;
    if (!buf_) buf_ = std::make_unique<char[]>(kBufSize);
}

bool LineReader::open(const std::string& path) {
    close();
    reset();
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
    return detectWhole();
}

bool LineReader::detectWhole() {
    struct stat st;
    if (::fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode))
        return true;  // decided as it is read
    size_ = static_cast<uint64_t>(st.st_size);
    // Looked at whole up to kWholeDetection bytes, or until a byte that
    // UTF-8 forbids settles it; a longer file is decided as it is read (also
    // when a character straddles that limit).
    size_t n;
    uint64_t seen = 0;
    while (seen < kWholeDetection && (n = std::fread(buf_.get(), 1, kBufSize, file_)) > 0) {
        detector_.feed({buf_.get(), n});
        seen += n;
        if (detector_.decided() && detector_.result() == Encoding::Cp1252) break;
    }
    if (std::ferror(file_) || std::fseek(file_, 0, SEEK_SET) != 0) {
        error_ = describeError(errno ? errno : EIO, path_);
        close();
        return false;
    }
    std::clearerr(file_);
    encoding_ = detector_.result();
    decided_ = seen < kWholeDetection || detector_.decided();
    if (!decided_) detector_ = EncodingDetector();
    return true;
}

void LineReader::attach(std::FILE* stream) {
    close();
    reset();
    file_ = stream;
    owned_ = false;
    // A pipe or a terminal is read as its lines come: a full buffer would
    // wait for a megabyte of them. Nothing may have been read through the
    // stream before.
    struct stat st {};
    const int fd = ::fileno(stream);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) liveFd_ = fd;
}

void LineReader::close() {
    if (file_ && owned_) std::fclose(file_);
    file_ = nullptr;
    owned_ = true;
}

bool LineReader::fill() {
    if (eof_ || !file_) return false;
    pos_ = 0;
    if (liveFd_ >= 0) {
        ssize_t n;
        while ((n = ::read(liveFd_, buf_.get(), kBufSize)) < 0 && errno == EINTR) {
        }
        if (n < 0) {
            error_ = describeError(errno, path_);
            eof_ = true;
            len_ = 0;
            return false;
        }
        len_ = static_cast<size_t>(n);
    } else {
        len_ = std::fread(buf_.get(), 1, kBufSize, file_);
    }
    offset_ += len_;
    if (!decided_) {
        detector_.feed({buf_.get(), len_});
        // A character cut by the end of the buffer is settled by the next fill.
        encoding_ = len_ == 0 ? detector_.result() : detector_.resultSoFar();
        decided_ = len_ == 0 || detector_.decided();
    }
    if (!started_ && len_ > 0) {
        started_ = true;
        if (encoding_ == Encoding::Utf8Bom &&
            std::string_view(buf_.get(), len_).starts_with(kUtf8Bom))
            pos_ = kUtf8Bom.size();
    }
    if (len_ == 0) {
        eof_ = true;
        if (liveFd_ < 0 && std::ferror(file_)) error_ = describeError(errno ? errno : EIO, path_);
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
        if (pos_ == len_ && !fill()) {
            if (any) {
                ++lines_;
                if (encoding_ != Encoding::Cp1252) decode(line);
            }
            return any;
        }
        any = true;
        const char* begin = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        const char* e = findLineEnd(begin, end);
        // A line is read up to maxLength + 1 characters at most, so that a
        // file without line ends never fills memory.
        const size_t room = maxLength - line.size() + 1;
        if (maxLength != std::string::npos && size_t(e - begin) >= room) {
            line.append(begin, room);
            pos_ += room;
            ++lines_;
            return true;
        }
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
        ++lines_;
        if (encoding_ != Encoding::Cp1252) decode(line);
        return true;
    }
}

void LineReader::decode(std::string& line) {
    size_t lost;
    if (keepForeign_) {
        lost = decodeUtf8Keeping(line, decoded_);
        line.swap(decoded_);
    } else {
        lost = decodeUtf8InPlace(line);
    }
    if (lost && !firstLostLine_) firstLostLine_ = lines_;
    lost_ += lost;
}

LineWriter::~LineWriter() {
    if (file_ && owned_) std::fclose(file_);
}

void LineWriter::attach(std::FILE* stream) {
    if (file_ && owned_) std::fclose(file_);
    error_.clear();
    file_ = stream;
    owned_ = false;
    written_ = false;
    encoding_ = Encoding::Cp1252;
}

bool LineWriter::open(const std::string& path, bool append, Encoding encoding) {
    if (file_ && owned_) std::fclose(file_);
    owned_ = true;
    error_.clear();
    written_ = append;
    encoding_ = Encoding::Cp1252;
    path_ = path;
    file_ = std::fopen(nativePath(path).c_str(), append ? "ab" : "wb");
    if (!file_) {
        error_ = describeError(errno, path);
        return false;
    }
    return setEncoding(encoding);
}

bool LineWriter::setEncoding(Encoding encoding) {
    if (encoding == encoding_) return true;
    encoding_ = encoding;
    if (encoding == Encoding::Utf8Bom && !written_) return put(kUtf8Bom);
    return true;
}

bool LineWriter::put(std::string_view bytes) {
    if (!file_) return false;
    written_ = true;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        if (error_.empty()) error_ = describeError(errno ? errno : EIO, path_);
        return false;
    }
    return true;
}

bool LineWriter::write(std::string_view line) {
    if (encoding_ != Encoding::Cp1252) {
        encoded_ = toUtf8(line);
        line = encoded_;
    }
    return put(line) && put("\r\n");
}

bool LineWriter::flush() {
    if (!file_) return error_.empty();
    if (std::fflush(file_) != 0) {
        if (error_.empty()) error_ = describeError(errno, path_);
        return false;
    }
    return error_.empty();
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
    if (owned_ && std::fclose(file_) != 0 && ok) {
        error_ = describeError(errno, path_);
        ok = false;
    }
    file_ = nullptr;
    owned_ = true;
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
