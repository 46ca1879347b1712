#include "vocab/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::vocab {
namespace {

constexpr size_t kBufferSize = 1 << 20;
constexpr size_t kSuffixLength = 6;
bool unnamedAllowed = true;

// Scratch names are "NAME.tmp-" and six characters. A name too long for
// that is replaced by a fixed hash of it, so that the scratch names of one
// file stay recognisable.
std::string scratchPrefix(const std::string& name) {
    const std::string tail = ".tmp-";
    if (name.size() + tail.size() + kSuffixLength <= NAME_MAX) return name + tail;
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "." + std::string(hex) + tail;
}

std::string randomSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 rng{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    std::string s(kSuffixLength, ' ');
    for (char& ch : s) ch = kChars[rng() % (sizeof kChars - 1)];
    return s;
}

// Permissions for the new file: those of the file it replaces, or what a
// newly created file would get.
mode_t modeFor(int dir, const std::string& name) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, 0) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void ReplacingWriter::allowUnnamedFiles(bool allow) {
    unnamedAllowed = allow;
}

ReplacingWriter::~ReplacingWriter() {
    abandon();
}

std::string ReplacingWriter::scratchPath() const {
    return scratch_.empty() ? std::string() : folder_ + "/" + scratch_;
}

bool ReplacingWriter::fail(int err) {
    if (error_.empty()) error_ = text::describeError(err ? err : EIO);
    abandon();
    return false;
}

bool ReplacingWriter::open(const std::string& path) {
    abandon();
    error_.clear();
    std::string target = text::nativePath(path);
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        auto real = std::filesystem::canonical(target, ec);
        if (!ec) target = real.string();
    }
    const size_t slash = target.find_last_of('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    name_ = target.substr(slash + 1);
    // Every later call names files relative to the folder, so that a path
    // close to the system's limit still leaves room for the scratch name.
    dir_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) return fail(errno);
    // A file the user may not write is refused, as writing it in place would
    // be: renaming a new file over it would get round its permissions.
    struct stat st {};
    if (::fstatat(dir_, name_.c_str(), &st, 0) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            error_ = "Il percorso non indica un file normale (dispositivo, FIFO o socket)";
            return fail(0);
        }
        if (::faccessat(dir_, name_.c_str(), W_OK, 0) != 0) return fail(errno);
    }
    prefix_ = scratchPrefix(name_);
    removeStaleScratchFiles();
    if (unnamedAllowed) {
        fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        unnamed_ = fd_ >= 0;
    }
    if (fd_ < 0 && !openNamed()) return false;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return true;
}

bool ReplacingWriter::openNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix_ + randomSuffix();
        fd_ = ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            scratch_ = std::move(name);
            // Held while this program writes it: the lock tells a live
            // scratch file from one that a killed program left.
            ::flock(fd_, LOCK_EX);
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
}

// A complete unnamed file gets its scratch name, locked as a named one is,
// just before it is renamed over the old file.
bool ReplacingWriter::giveName() {
    ::flock(fd_, LOCK_EX);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix_ + randomSuffix();
        int r = ::linkat(AT_FDCWD, self.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW);
        if (r != 0 && errno == ENOENT)  // no /proc: needs the right to link any file
            r = ::linkat(fd_, "", dir_, name.c_str(), AT_EMPTY_PATH);
        if (r == 0) {
            scratch_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
}

void ReplacingWriter::removeStaleScratchFiles() {
    int listFd = ::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* list = ::fdopendir(listFd);
    if (!list) {
        ::close(listFd);
        return;
    }
    while (dirent* e = ::readdir(list)) {
        const std::string entry = e->d_name;
        if (entry.size() != prefix_.size() + kSuffixLength ||
            entry.compare(0, prefix_.size(), prefix_) != 0)
            continue;
        int fd = ::openat(dir_, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Unlocked means no program is writing it any more.
        struct stat open {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &open) == 0 &&
            S_ISREG(open.st_mode) &&
            ::fstatat(dir_, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            open.st_ino == named.st_ino && open.st_dev == named.st_dev)
            ::unlinkat(dir_, entry.c_str(), 0);
        ::close(fd);
    }
    ::closedir(list);
}

bool ReplacingWriter::flushBuffer() {
    if (int err = text::writeAll(fd_, buffer_)) return fail(err);
    buffer_.clear();
    return true;
}

void ReplacingWriter::setEncoding(text::Encoding encoding) {
    encoding_ = encoding;
    if (encoding == text::Encoding::Utf8Bom && !written_) buffer_.append(text::kUtf8Bom);
    written_ = true;
}

bool ReplacingWriter::write(std::string_view line) {
    if (fd_ < 0) return false;
    written_ = true;
    if (encoding_ == text::Encoding::Cp1252)
        buffer_.append(line);
    else
        buffer_.append(text::toUtf8(line));
    buffer_.append("\r\n");
    return buffer_.size() < kBufferSize || flushBuffer();
}

bool ReplacingWriter::commit() {
    if (fd_ < 0) return false;
    if (!flushBuffer()) return false;
    if (::fsync(fd_) != 0) return fail(errno);
    if (::fchmod(fd_, modeFor(dir_, name_)) != 0) return fail(errno);
    if (unnamed_ && !giveName()) return false;
    if (::renameat(dir_, scratch_.c_str(), dir_, name_.c_str()) != 0) return fail(errno);
    scratch_.clear();
    ::close(fd_);  // synced already: closing can lose nothing
    fd_ = -1;
    ::fsync(dir_);  // the rename is done; a failure here changes nothing
    abandon();
    return true;
}

void ReplacingWriter::abandon() {
    if (!scratch_.empty() && dir_ >= 0) ::unlinkat(dir_, scratch_.c_str(), 0);
    scratch_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (dir_ >= 0) ::close(dir_);
    dir_ = -1;
    unnamed_ = false;
    buffer_.clear();
}

}  // namespace quenlor::vocab
