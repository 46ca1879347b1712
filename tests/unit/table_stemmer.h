#pragma once
// A stemmer for tests: stems from a table, and the words it was asked for.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stems.h"

namespace quenlor_test {

class TableStemmer final : public quenlor::engine::Stemmer {
public:
    explicit TableStemmer(std::map<std::string, std::vector<std::string>> stems)
        : stems_(std::move(stems)) {}
    const std::vector<std::string>& stems(std::string_view word) override {
        asked.insert(std::string(word));
        const auto it = stems_.find(std::string(word));
        return it == stems_.end() ? none_ : it->second;
    }
    std::set<std::string> asked;

private:
    std::map<std::string, std::vector<std::string>> stems_;
    std::vector<std::string> none_;
};

}  // namespace quenlor_test
