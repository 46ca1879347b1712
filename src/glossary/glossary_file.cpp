#include "glossary/glossary_file.h"

#include <cerrno>
#include <cstdio>
#include <limits>

#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/line_limit.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::glossary {
namespace {

// The terms of a tab-separated or CSV file, read line by line; the failure
// that refuses it, empty when none.
std::string readDelimited(const std::string& path, Format format, const TermSink& take) {
    text::LineReader reader;
    if (!reader.open(path)) return text::namingPath(reader.error(), path);
    CsvReader csv;
    TsvReader tsv;
    std::string line;
    size_t number = 0;
    while (reader.next(line, vocab::kMaxEntryLength)) {
        ++number;
        if (line.size() > vocab::kMaxEntryLength)
            return "la riga " + std::to_string(number) + " supera " +
                   std::to_string(vocab::kMaxEntryLength) + " caratteri";
        if (line.find('\0') != std::string::npos)
            return text::fromUtf8("il file contiene caratteri che non sono testo (riga ") +
                   std::to_string(number) + ")";
        if (reader.unmappable() > 0)
            return vocab::unrepresentableLine(reader.firstUnmappableLine());
        if (format == Format::Csv)
            csv.feed(line, number, take);
        else
            tsv.feed(line, number, take);
    }
    if (!reader.error().empty()) return text::namingPath(reader.error(), path);
    return format == Format::Csv ? csv.finish() : std::string();
}

std::string readTbxFile(const std::string& path, Languages& languages, const TermSink& take) {
    std::string error;
    if (!text::checkRegularFile(path, error)) return text::namingPath(error, path);
    std::FILE* file = std::fopen(text::nativePath(path).c_str(), "rb");
    if (!file) return text::namingPath(text::describeError(errno, path), path);
    std::string piece(size_t{1} << 20, '\0');
    int readError = 0;
    error = readTbx(
        [&] {
            const size_t n = std::fread(piece.data(), 1, piece.size(), file);
            if (n == 0 && std::ferror(file)) readError = errno ? errno : EIO;
            return std::string_view(piece.data(), n);
        },
        languages, take);
    std::fclose(file);
    if (readError != 0) return text::namingPath(text::describeError(readError, path), path);
    return error;
}

}  // namespace

std::string readGlossaryFile(const std::string& path, Format format, Languages& languages,
                             const TermSink& take) {
    return format == Format::Tbx ? readTbxFile(path, languages, take)
                                 : readDelimited(path, format, take);
}

}  // namespace quenlor::glossary
