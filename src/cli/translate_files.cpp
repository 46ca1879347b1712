#include "cli/translate_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "engine/text_groups.h"
#include "pronunciation/fragment_file.h"
#include "text/cp1252.h"

namespace quenlor::cli {
namespace {

// A file the command reads or writes, as messages name it.
struct Role {
    const char* what;
    std::string path;
    std::FILE* stream;  // standard input or output when the path is "-"
    std::string shown;
};

// What names one file: device and inode of a regular file (a link counts as
// the file it names), or for a file still to be made, those of its folder
// and its name there.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    std::string name;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity(const Role& r, bool toMake) {
    struct stat st {};
    if (r.stream) {
        if (::fstat(fileno(r.stream), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return Identity{st.st_dev, st.st_ino, {}};
    }
    const std::string native = text::nativePath(r.path);
    if (::stat(native.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? std::optional(Identity{st.st_dev, st.st_ino, {}})
                                   : std::nullopt;
    const size_t slash = native.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    if (!toMake || errno != ENOENT || ::stat(folder.c_str(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino, native.substr(slash + 1)};
}

// The roles are ASCII; the paths Windows-1252.
std::string coincide(const Role& a, const Role& b) {
    return std::string(a.what) + " e " + b.what + " coincidono: " + a.shown + " e " + b.shown;
}

}  // namespace

std::string shownInput(const std::string& path) {
    return path == "-" ? "ingresso standard" : path;
}

std::string shownOutput(const std::string& path) {
    return path == "-" ? "uscita standard" : path;
}

std::string sameFileProblem(const Arguments& a, std::FILE* in, std::FILE* out) {
    std::vector<Role> reads = {
        {"il vocabolario", a.vocabulary, nullptr, a.vocabulary},
        {"il file da tradurre", a.input, a.input == "-" ? in : nullptr, shownInput(a.input)},
    };
    if (a.options.pronunciation) {
        const std::string fragments =
            pronunciation::fragmentFilePath(a.vocabulary, a.options.inverted);
        reads.push_back({"il file pronuncia", fragments, nullptr, fragments});
    }
    std::vector<Role> writes = {{"il file della traduzione", a.output,
                                 a.output == "-" ? out : nullptr, shownOutput(a.output)}};
    if (!a.unknown.empty())
        writes.push_back({"l'elenco delle parole non tradotte", a.unknown, nullptr, a.unknown});
    for (size_t w = 0; w < writes.size(); ++w) {
        const auto written = identity(writes[w], true);
        if (!written) continue;
        for (const Role& r : reads)
            if (identity(r, false) == written) return coincide(r, writes[w]);
        for (size_t o = 0; o < w; ++o)
            if (identity(writes[o], true) == written) return coincide(writes[o], writes[w]);
    }
    return {};
}

std::string sameFileProblem(const char* readWhat, const std::string& read, const char* writeWhat,
                            const std::string& written) {
    const Role r{readWhat, read, nullptr, read}, w{writeWhat, written, nullptr, written};
    const auto id = identity(w, true);
    return id && identity(r, false) == id ? coincide(r, w) : std::string();
}

bool Output::open(const std::string& path, std::FILE* stream) {
    path_ = path;
    toFile_ = path != "-" || !stream;
    if (!toFile_) {
        stream_.attach(stream);
        return true;
    }
    const std::string native = text::nativePath(path);
    struct stat st {};
    existed_ = ::stat(native.c_str(), &st) == 0;
    // A device or a FIFO ("/dev/null", a pipe of the shell) holds nothing
    // that a partial write could destroy: it is written as a stream.
    if (existed_ && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        toFile_ = false;
        return stream_.open(path, false, text::Encoding::Cp1252);
    }
    // A missing folder is named as such, not as a missing file.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    if (::stat(text::nativePath(folder).c_str(), &st) != 0) {
        error_ = errno == ENOENT || errno == ENOTDIR
                     ? "la cartella " + folder + " non esiste: " + path
                     : text::describeError(errno, path);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error_ = folder + text::fromUtf8(" non è una cartella: ") + path;
        return false;
    }
    return file_.open(path);
}

void Output::setEncoding(text::Encoding encoding) {
    if (toFile_)
        file_.setEncoding(encoding);
    else
        stream_.setEncoding(encoding);
}

bool Output::write(std::string_view line) {
    return toFile_ ? file_.write(line) : stream_.write(line);
}

bool Output::finish() {
    committed_ = toFile_ ? file_.commit() : stream_.close();
    return committed_;
}

std::string Output::error() const {
    if (!error_.empty()) return error_;
    const std::string& e = toFile_ ? file_.error() : stream_.error();
    if (e.empty()) return text::describeError(EIO, shownOutput(path_));
    // The line writer names a device it opened itself.
    return !toFile_ && path_ != "-" ? e : e + ": " + shownOutput(path_);
}

std::string Output::untouched() const {
    if (!toFile_ || committed_) return {};
    return engine::untouched(path_, existed_);
}

}  // namespace quenlor::cli
