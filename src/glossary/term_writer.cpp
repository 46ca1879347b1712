// Writing glossary files a term at a time.
#include <algorithm>

#include "glossary/glossary.h"

namespace quenlor::glossary {
namespace {

void putEscaped(std::string& line, std::string_view s) {
    for (size_t at = 0; at < s.size();) {
        const size_t special = std::min(s.find_first_of("&<>\"", at), s.size());
        line.append(s.substr(at, special - at));
        if (special == s.size()) break;
        switch (s[special]) {
            case '&':
                line += "&amp;";
                break;
            case '<':
                line += "&lt;";
                break;
            case '>':
                line += "&gt;";
                break;
            default:
                line += "&quot;";
        }
        at = special + 1;
    }
}

// A CSV field, quoted when it holds a comma, a quote or a line end.
void putCsvField(std::string& line, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line.append(field);
        return;
    }
    line.push_back('"');
    for (char c : field) {
        if (c == '"') line.push_back('"');
        line.push_back(c);
    }
    line.push_back('"');
}

}  // namespace

TermWriter::TermWriter(Format format, const Languages& languages, LineSink sink)
    : format_(format), sink_(std::move(sink)) {
    putEscaped(source_, languages.source.empty() ? "it" : languages.source);
    putEscaped(target_, languages.target.empty() ? "und" : languages.target);
}

bool TermWriter::begin() {
    if (format_ == Format::Csv) return sink_(kCsvHeader);
    if (format_ != Format::Tbx) return true;
    for (const std::string& l :
         {std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
          "<martif type=\"TBX\" xml:lang=\"" + source_ + "\">", std::string("<martifHeader>"),
          std::string("<fileDesc><sourceDesc><p>Quenlor</p></sourceDesc></fileDesc>"),
          std::string("</martifHeader>"), std::string("<text><body>")})
        if (!sink_(l)) return false;
    return true;
}

bool TermWriter::write(const Term& t) {
    line_.clear();
    switch (format_) {
        case Format::Csv:
            putCsvField(line_, t.source);
            line_.push_back(',');
            putCsvField(line_, t.target);
            line_.push_back(',');
            putCsvField(line_, t.comment);
            break;
        case Format::Tbx:
            // One entry a line: the file stays small and is read fast.
            line_ += "<termEntry>";
            if (!t.comment.empty()) {
                line_ += "<note>";
                putEscaped(line_, t.comment);
                line_ += "</note>";
            }
            for (auto [lang, term] :
                 {std::pair{&source_, &t.source}, std::pair{&target_, &t.target}}) {
                line_ += "<langSet xml:lang=\"";
                line_ += *lang;
                line_ += "\"><tig><term>";
                putEscaped(line_, *term);
                line_ += "</term></tig></langSet>";
            }
            line_ += "</termEntry>";
            break;
        default:
            line_.append(t.source).append("\t").append(t.target);
            if (!t.comment.empty()) line_.append("\t").append(t.comment);
    }
    return sink_(line_);
}

bool TermWriter::end() {
    return format_ != Format::Tbx || (sink_("</body></text>") && sink_("</martif>"));
}

}  // namespace quenlor::glossary
