#include "vocab/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::vocab {
namespace {

constexpr size_t kBufferSize = 1 << 20;

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Permissions for the new file: those of the file it replaces, or what a
// newly created file would get.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);  // the rename is done; a failure here changes nothing
    ::close(dir);
}

}  // namespace

ReplacingWriter::~ReplacingWriter() {
    abandon();
}

bool ReplacingWriter::fail(int err) {
    if (error_.empty()) error_ = text::describeError(err ? err : EIO);
    abandon();
    return false;
}

bool ReplacingWriter::open(const std::string& path) {
    abandon();
    error_.clear();
    target_ = text::nativePath(path);
    std::error_code ec;
    if (std::filesystem::is_symlink(target_, ec)) {
        auto real = std::filesystem::canonical(target_, ec);
        if (!ec) target_ = real.string();
    }
    // A file the user may not write is refused, as writing it in place would
    // be: renaming a new file over it would get round its permissions.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (::access(target_.c_str(), W_OK) != 0) return fail(errno);
    }
    std::string name = target_.substr(target_.find_last_of('/') + 1);
    std::string scratch = folderOf(target_) + "/" + name + ".tmp-XXXXXX";
    fd_ = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(errno);
    scratch_ = scratch;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return true;
}

bool ReplacingWriter::flushBuffer() {
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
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
    if (::fchmod(fd_, modeFor(target_)) != 0) return fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (std::rename(scratch_.c_str(), target_.c_str()) != 0) return fail(errno);
    scratch_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void ReplacingWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!scratch_.empty()) ::unlink(scratch_.c_str());
    scratch_.clear();
    buffer_.clear();
}

}  // namespace quenlor::vocab
