#include "engine/permutation.h"

#include <algorithm>

#include "engine/settings.h"
#include "text/cp1252.h"

namespace quenlor::engine {

void permuta(const std::string& prefisso, std::string& resto,
             const std::function<void(const std::string&)>& leaf) {
    if (resto.empty()) return;
    if (resto.size() == 1) {
        leaf(prefisso + resto);
        return;
    }
    std::string rest = resto.substr(1);
    permuta(prefisso + resto[0], rest, leaf);
    const size_t n = resto.size();
    for (size_t i = 1; i < n; ++i) {
        if (resto[i] == resto[0]) continue;
        std::swap(resto[0], resto[i]);
        rest = resto.substr(1);
        permuta(prefisso + resto[0], rest, leaf);
    }
}

size_t cutRunWords(std::string_view run, std::array<std::string, 11>& parolePerm) {
    for (auto& w : parolePerm) w.clear();
    std::string s(text::trimBlanks(run));
    s += ' ';
    size_t words = 0, pos = 0;
    for (size_t sp; (sp = s.find(' ', pos)) != std::string::npos; pos = sp + 1) {
        ++words;
        if (words < parolePerm.size()) parolePerm[words] = s.substr(pos, sp + 1 - pos);
    }
    return words;
}

bool permutable(size_t words, double limit) {
    return words >= 1 && words <= kMaxPermutedWords && limit >= static_cast<double>(words);
}

void permutaEl(Random::LookupRecord& record, double limit, PermutationState& state,
               const std::function<void(Random::LookupRecord&)>& search) {
    const size_t words = cutRunWords(record.ParolaRic, state.parolePerm);
    if (!permutable(words, limit)) return;
    const std::string original(text::trimBlanks(record.ParolaRic));
    std::string index;
    for (size_t i = 1; i <= words; ++i) index += static_cast<char>('0' + i);
    permuta("", index, [&](const std::string& order) {
        std::string phrase;
        for (char digit : order) phrase += state.parolePerm[static_cast<size_t>(digit - '0')];
        record.ParolaRic.assign(text::trimBlanks(phrase));
        search(record);
        if (record.ParolaRic.find(' ') != std::string::npos &&
            record.LemmaCorr == record.ParolaRic && record.ParolaRic != original) {
            state.permVoc = record.LemmaCorr;
            state.permTrad = record.TradCorr;
            state.marcaPerm = kMarcaPerm;
        }
    });
    record.LemmaCorr = state.permVoc;
    record.TradCorr = state.permTrad;
    state.permVoc.clear();
    state.permTrad.clear();
}

}  // namespace quenlor::engine
