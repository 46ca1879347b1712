#pragma once
// The stems of inflected forms ("gatti" -> "gatto", "mangiava" ->
// "mangiare"), which "usa radici" looks up when the vocabulary does not hold
// a word itself. A small interface, so that the look-up and its tests do not
// depend on a dictionary; the one implementation asks Hunspell.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace quenlor::engine {

class Stemmer {
public:
    virtual ~Stemmer() = default;
    // The stems of a word (Windows-1252, lower case), lower case, in the
    // dictionary's order, the word itself and repeats left out. The list
    // holds until the next call.
    virtual const std::vector<std::string>& stems(std::string_view word) = 0;
};

// A Hunspell dictionary: PATH.aff and PATH.dic, read in the encoding that
// the .aff file names (SET); words go to it and stems come from it
// converted at this edge, and a stem with a character that Windows-1252
// lacks is left out. Each word's stems are kept: a text repeats its words.
// Not for two threads at once.
class HunspellStemmer final : public Stemmer {
public:
    // The dictionary, or nullptr with `problem` (Windows-1252, Italian)
    // saying which file is missing or unreadable.
    static std::unique_ptr<HunspellStemmer> open(const std::string& path, std::string& problem);
    ~HunspellStemmer() override;

    const std::vector<std::string>& stems(std::string_view word) override;

private:
    HunspellStemmer() = default;
    static constexpr size_t kKnownWords = size_t(1) << 18;
    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = false;
    std::unordered_map<std::string, std::vector<std::string>> known_;
};

// The system's Italian dictionary, without its extensions.
inline const std::string kDefaultStemsDictionary = "/usr/share/hunspell/it_IT";

// The problem with the dictionary PATH (.aff and .dic), empty when both are
// regular files that can be opened: what the window says before it offers
// the switch.
std::string stemsDictionaryProblem(const std::string& path);

}  // namespace quenlor::engine
