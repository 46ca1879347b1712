// The tab-separated and CSV glossaries, and the choice of format by name.
#include <algorithm>

#include "glossary/glossary.h"
#include "text/cp1252.h"

namespace quenlor::glossary {
namespace {

bool endsWith(std::string_view name, std::string_view ext) {
    return name.size() >= ext.size() && text::toLower(name.substr(name.size() - ext.size())) == ext;
}

void fill(Term& t, const std::vector<std::string>& fields, size_t line) {
    t.line = line;
    std::string* into[] = {&t.source, &t.target, &t.comment};
    for (size_t i = 0; i < 3; ++i)
        into[i]->assign(i < fields.size() ? std::string_view(fields[i]) : std::string_view());
}

bool blankFields(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return text::trimBlanks(f).empty(); });
}

}  // namespace

std::optional<Format> formatOf(std::string_view path) {
    if (endsWith(path, ".voc")) return Format::Voc;
    if (endsWith(path, ".tsv") || endsWith(path, ".txt")) return Format::Tsv;
    if (endsWith(path, ".csv")) return Format::Csv;
    if (endsWith(path, ".tbx")) return Format::Tbx;
    return std::nullopt;
}

void TsvReader::feed(std::string_view line, size_t number, const TermSink& take) {
    if (text::trimBlanks(line).empty()) return;
    Term& t = term_;
    t.line = number;
    std::string* fields[] = {&t.source, &t.target, &t.comment};
    size_t from = 0;
    for (std::string* f : fields) {
        if (from == std::string_view::npos) {
            f->clear();
            continue;
        }
        const size_t tab = line.find('\t', from);
        f->assign(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        from = tab == std::string_view::npos ? tab : tab + 1;
    }
    take(t);
}

void CsvReader::feed(std::string_view line, size_t number, const TermSink& take) {
    if (!inRecord_) {
        inRecord_ = true;
        start_ = number;
        fields_.clear();
        field_.clear();
    } else {
        // A quoted field goes on past the line end; the entry it becomes is
        // one line, so the break is a blank.
        field_.push_back(' ');
    }
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted_) {
            if (c != '"') {
                field_.push_back(c);
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field_.push_back('"');
                ++i;
            } else {
                quoted_ = false;
            }
        } else if (c == ',') {
            fields_.push_back(std::move(field_));
            field_.clear();
        } else if (c == '"' && field_.empty()) {
            quoted_ = true;
        } else {
            field_.push_back(c);
        }
    }
    if (!quoted_) endRecord(take);
}

void CsvReader::endRecord(const TermSink& take) {
    fields_.push_back(std::move(field_));
    field_.clear();
    inRecord_ = false;
    const bool header = first_ && fields_.size() == 3 && fields_[0] == "source" &&
                        fields_[1] == "target" && fields_[2] == "comment";
    first_ = false;
    if (header || blankFields(fields_)) return;
    fill(term_, fields_, start_);
    take(term_);
}

std::string CsvReader::finish() const {
    if (!quoted_) return {};
    return "riga " + std::to_string(start_) +
           ": le virgolette aperte non sono chiuse prima della fine del file";
}

}  // namespace quenlor::glossary
