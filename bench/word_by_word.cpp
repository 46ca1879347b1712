#include "word_by_word.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <unordered_map>

namespace quenlor::bench {
namespace {

// Windows-1252: which bytes are letters, and each byte in lower case.
struct Letters {
    std::array<bool, 256> letter{};
    std::array<char, 256> lower{};
    Letters() {
        for (int c = 0; c < 256; ++c) {
            lower[c] = static_cast<char>(c);
            const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
            const bool small = (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7);
            letter[c] = upper || small || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A ||
                        c == 0x9C || c == 0x9E || c == 0x9F || c == 0x83;
            if (upper) lower[c] = static_cast<char>(c + 32);
        }
        lower[0x8A] = '\x9A';
        lower[0x8C] = '\x9C';
        lower[0x8E] = '\x9E';
        lower[0x9F] = '\xFF';
    }
};
const Letters kLetters;

bool isLetter(char c) {
    return kLetters.letter[static_cast<unsigned char>(c)];
}

bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

bool translateWordByWord(const std::string& vocabulary, const std::string& input,
                         const std::string& output) {
    // lemma (before "=" and before a notation in brackets) -> translation;
    // the first entry of a lemma counts.
    std::unordered_map<std::string, std::string> lemmas;
    std::ifstream voc(vocabulary, std::ios::binary);
    if (!voc) return false;
    std::string line;
    while (readLine(voc, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const size_t end = std::min(eq, line.find('('));
        lemmas.try_emplace(line.substr(0, end), line.substr(eq + 1));
    }

    std::ifstream in(input, std::ios::binary);
    std::ofstream out(output, std::ios::binary);
    if (!in || !out) return false;
    std::string translated, key;
    while (readLine(in, line)) {
        translated.clear();
        for (size_t i = 0; i < line.size();) {
            if (!isLetter(line[i])) {
                translated += line[i++];
                continue;
            }
            const size_t start = i;
            while (i < line.size() && isLetter(line[i])) ++i;
            const std::string_view word(line.data() + start, i - start);
            key.assign(word);
            for (char& c : key) c = kLetters.lower[static_cast<unsigned char>(c)];
            auto it = lemmas.find(key);
            translated += it == lemmas.end() ? word : std::string_view(it->second);
        }
        translated += "\r\n";
        out.write(translated.data(), static_cast<std::streamsize>(translated.size()));
    }
    out.close();
    return !in.bad() && static_cast<bool>(out);
}

}  // namespace quenlor::bench
