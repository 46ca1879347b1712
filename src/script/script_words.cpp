#include "script/script_words.h"

#include <ios>

namespace quenlor::script {

ScriptLine readScriptLine(std::istream& in, std::string& line, std::string& error) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    try {
        for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') break;
            // Room for a CR before the LF.
            if (line.size() > kMaxScriptLine) return ScriptLine::TooLong;
            line.push_back(static_cast<char>(c));
        }
    } catch (const std::ios_base::failure& e) {
        // A file stream reports a failed read so.
        error = e.code().value() ? e.code().message() : "read error";
        return ScriptLine::Unreadable;
    }
    if (!any) return ScriptLine::End;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.size() > kMaxScriptLine ? ScriptLine::TooLong : ScriptLine::Read;
}
namespace {

void replacePwd(std::string& s, const std::string& pwd) {
    const std::string key = "${PWD}";
    for (size_t p = s.find(key); p != std::string::npos; p = s.find(key, p + pwd.size()))
        s.replace(p, key.size(), pwd);
}

}  // namespace

bool splitWords(const std::string& line, const std::string& pwd, std::vector<Word>& words,
                std::string& error) {
    words.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch != '\\') {
                    w.text += ch;
                    continue;
                }
                if (i >= n) break;
                char e = line[i++];
                switch (e) {
                    case '"':
                        w.text += '"';
                        break;
                    case '\\':
                        w.text += '\\';
                        break;
                    case 'r':
                        w.text += '\r';
                        break;
                    case 'n':
                        w.text += '\n';
                        break;
                    case 't':
                        w.text += '\t';
                        break;
                    default:
                        error = std::string("unknown escape \\") + e;
                        return false;
                }
            }
            if (!closed) {
                error = "unterminated quoted string";
                return false;
            }
            if (i < n && line[i] != ' ' && line[i] != '\t') {
                error = "a quoted string must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t') {
                if (line[i] == '"') {
                    error = "a quote inside a bare word";
                    return false;
                }
                w.text += line[i++];
            }
        }
        replacePwd(w.text, pwd);
        words.push_back(std::move(w));
    }
    return true;
}

}  // namespace quenlor::script
