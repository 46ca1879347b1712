#include "vocab/vocabulary_file.h"

#include <algorithm>
#include <cstring>

#include "text/lines.h"

namespace quenlor::vocab {

LoadResult loadVocabulary(const std::string& path, Store& store, int32_t limit) {
    text::Progress silent;
    return loadVocabulary(path, store, limit, silent);
}

LoadResult loadVocabulary(const std::string& path, Store& store, int32_t limit,
                          text::Progress& progress) {
    LoadResult r;
    store.clear();
    text::LineReader reader;
    if (!reader.open(path)) {
        r.status = LoadResult::Status::CannotOpen;
        r.error = reader.error();
        return r;
    }
    // Lines are never longer than in the file: one reservation holds them
    // (up to four times the largest real vocabulary; past that the arena
    // grows as it is read, so that a huge file refused at its first line
    // takes no memory).
    store.reserve(std::min<uint64_t>(reader.size(), uint64_t(64) << 20));
    std::string line;
    while (!reader.atEnd()) {
        if (progress.at(int64_t(reader.consumed()), int64_t(reader.size()))) {
            r.status = LoadResult::Status::Cancelled;
            return r;
        }
        reader.next(line, kMaxEntryLength);
        ++r.count;
        if (!store.append(line)) {
            r.status = LoadResult::Status::TooLarge;
            return r;
        }
        if (reader.unmappable()) {
            r.status = LoadResult::Status::Unrepresentable;
            return r;
        }
        if (line.size() > kMaxEntryLength) {
            r.status = LoadResult::Status::LineTooLong;
            return r;
        }
        if (std::memchr(line.data(), '\0', line.size())) {
            r.status = LoadResult::Status::NotText;
            return r;
        }
        if (r.count >= limit) {
            r.limitReached = true;
            r.linesLeft = !reader.atEnd();
            break;
        }
    }
    if (!reader.error().empty()) {
        r.status = LoadResult::Status::ReadError;
        r.error = reader.error();
    }
    r.encoding = reader.encoding();
    return r;
}

std::string unrepresentableLine(size_t line) {
    return "la riga " + std::to_string(line) +
           " contiene caratteri che Windows-1252 non pu\xF2 rappresentare: il file non potrebbe "
           "essere "
           "salvato senza perdite";
}

bool loadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    text::LineReader reader;
    if (!reader.open(path)) {
        error = reader.error();
        return false;
    }
    std::string line;
    while (reader.next(line, kMaxEntryLength)) {
        if (line.size() > kMaxEntryLength) {
            error = "una riga supera 65536 caratteri";
            lines.clear();
            return false;
        }
        if (reader.unmappable()) {
            error = unrepresentableLine(reader.firstUnmappableLine());
            lines.clear();
            return false;
        }
        lines.push_back(line);
    }
    if (!reader.error().empty()) {
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace quenlor::vocab
