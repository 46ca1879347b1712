#include "creation/new_vocabulary.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::creation {
namespace {

constexpr const char* kExtensions[] = {".VOC", ".PRC", ".PRA"};
constexpr size_t kBufferSize = 1 << 20;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (text::lowerChar(a[i]) != text::lowerChar(b[i])) return false;
    return true;
}

}  // namespace

NameFault checkName(std::string_view name) {
    if (name.empty()) return NameFault::Empty;
    for (char ch : name)
        if (static_cast<unsigned char>(ch) < 32) return NameFault::Control;
    if (name.find_first_of("/\\") != std::string_view::npos) return NameFault::Separator;
    if (name == ".") return NameFault::Dot;
    if (name.find("..") != std::string_view::npos) return NameFault::ParentFolder;
    if (name.size() > kMaxNameLength) return NameFault::TooLong;
    return NameFault::None;
}

int lemmaWordCount(std::string_view lemma) {
    int n = 1;
    for (char ch : text::trimBlanks(lemma)) n += ch == ' ';
    return n;
}

bool selectEntry(std::string_view entry, std::string_view previous, const ExtractChoice& choice) {
    const size_t p = entry.find('=');
    if (p == std::string_view::npos) return false;
    if (!choice.forbidden.empty() && entry.find(choice.forbidden) != std::string_view::npos)
        return false;
    if (choice.dropRepeated && previous.size() >= p && previous.compare(0, p, entry, 0, p) == 0)
        return false;
    if (entry.find('(') != std::string_view::npos) return choice.notations;
    const int words = lemmaWordCount(entry.substr(0, p));
    return choice.words[words > 6 ? 7 : words];
}

bool vocabularyFilesExist(const std::string& folder, const std::string& name, std::string& found,
                          std::string& error) {
    const std::string native = text::nativePath(folder.empty() ? std::string(".") : folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir) {
        error = text::describeError(errno);
        return false;
    }
    const std::string stem = text::nativePath(name);
    bool exists = false;
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        std::string_view entry = d->d_name;
        if (entry.size() != stem.size() + 4 || entry.compare(0, stem.size(), stem) != 0) continue;
        for (const char* ext : kExtensions)
            if (sameIgnoringCase(entry.substr(stem.size()), ext)) exists = true;
        if (exists) {
            found = name + std::string(entry.substr(stem.size()));
            break;
        }
    }
    const int err = exists ? 0 : errno;
    ::closedir(dir);
    if (err != 0) {
        error = text::describeError(err);
        return false;
    }
    return exists;
}

NewVocabularyFiles::~NewVocabularyFiles() {
    discard();
}

bool NewVocabularyFiles::fail(int err) {
    if (error_.empty()) error_ = text::describeError(err ? err : EIO);
    discard();
    return false;
}

bool NewVocabularyFiles::create(const std::string& folder, const std::string& name) {
    discard();
    error_.clear();
    for (int k = 0; k < kFiles; ++k) {
        const std::string path = text::nativePath(folder + name + kExtensions[k]);
        // O_EXCL: a file that appeared in the meantime is never written over.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return fail(errno);
        fd_[k] = fd;
        path_[k] = path;
    }
    buffer_.reserve(kBufferSize);
    return true;
}

bool NewVocabularyFiles::flush() {
    if (int err = text::writeAll(fd_[0], buffer_)) return fail(err);
    buffer_.clear();
    return true;
}

bool NewVocabularyFiles::write(std::string_view line) {
    if (fd_[0] < 0) return false;
    buffer_.append(line).append("\r\n");
    return buffer_.size() < kBufferSize || flush();
}

bool NewVocabularyFiles::finish() {
    if (fd_[0] < 0) return false;
    if (!flush()) return false;
    for (int k = 0; k < kFiles; ++k) {
        const int fd = fd_[k];
        fd_[k] = -1;
        if (::close(fd) != 0) {
            const int err = errno;
            for (int rest = k + 1; rest < kFiles; ++rest) {
                ::close(fd_[rest]);
                fd_[rest] = -1;
            }
            return fail(err);
        }
    }
    for (auto& p : path_) p.clear();
    return true;
}

void NewVocabularyFiles::discard() {
    for (int k = 0; k < kFiles; ++k) {
        if (fd_[k] >= 0) ::close(fd_[k]);
        fd_[k] = -1;
        if (!path_[k].empty()) ::unlink(path_[k].c_str());
        path_[k].clear();
    }
    buffer_.clear();
}

}  // namespace quenlor::creation
