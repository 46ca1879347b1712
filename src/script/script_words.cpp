#include "script/script_words.h"

namespace quenlor::script {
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
