#include "engine/stems.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <hunspell.hxx>

#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::engine {

std::string stemsDictionaryProblem(const std::string& path) {
    for (const char* extension : {".aff", ".dic"}) {
        const std::string file = path + extension;
        std::string error;
        if (!text::checkRegularFile(file, error)) return error;
        if (::access(text::nativePath(file).c_str(), R_OK) != 0)
            return text::describeError(errno, file);
    }
    return {};
}

std::unique_ptr<HunspellStemmer> HunspellStemmer::open(const std::string& path,
                                                       std::string& problem) {
    // Hunspell reads what it can and says nothing useful of a missing file.
    problem = stemsDictionaryProblem(path);
    if (!problem.empty()) return nullptr;
    std::unique_ptr<HunspellStemmer> s(new HunspellStemmer);
    const std::string aff = text::nativePath(path + ".aff"), dic = text::nativePath(path + ".dic");
    s->hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    std::string encoding = s->hunspell_->get_dict_encoding();
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    s->utf8_ = encoding == "UTF-8" || encoding == "UTF8";
    return s;
}

HunspellStemmer::~HunspellStemmer() = default;

const std::vector<std::string>& HunspellStemmer::stems(std::string_view word) {
    // Kept for a text's words, within a bound for a text of endless words.
    if (known_.size() >= kKnownWords) known_.clear();
    auto [at, added] = known_.try_emplace(std::string(word));
    if (!added) return at->second;
    // A dictionary not in UTF-8 is taken as one byte a character (ISO 8859-1
    // and Windows-1252 agree on the letters).
    const std::string asked = utf8_ ? text::toUtf8(word) : std::string(word);
    for (const std::string& got : hunspell_->stem(asked)) {
        std::string stem = utf8_ ? text::fromUtf8(got) : got;
        if (utf8_ && text::toUtf8(stem) != got) continue;  // not in Windows-1252
        text::lowerInPlace(stem);
        if (stem.empty() || stem == word) continue;
        if (std::find(at->second.begin(), at->second.end(), stem) == at->second.end())
            at->second.push_back(std::move(stem));
    }
    return at->second;
}

}  // namespace quenlor::engine
