#include "pronunciation/fragment_file.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::pronunciation {
namespace {

// Maximum tree over the item lengths: finds the first position from a given
// one whose length exceeds a bound.
class LengthTree {
public:
    explicit LengthTree(const std::vector<size_t>& lengths) {
        while (size_ < lengths.size()) size_ *= 2;
        t_.assign(2 * size_, 0);
        std::copy(lengths.begin(), lengths.end(), t_.begin() + static_cast<long>(size_));
        for (size_t i = size_ - 1; i >= 1; --i) t_[i] = std::max(t_[2 * i], t_[2 * i + 1]);
    }
    void set(size_t i, size_t v) {
        i += size_;
        t_[i] = v;
        for (i /= 2; i >= 1; i /= 2) t_[i] = std::max(t_[2 * i], t_[2 * i + 1]);
    }
    // First position >= from whose length is greater than x, or npos.
    size_t firstAbove(size_t from, size_t x) const { return find(1, 0, size_, from, x); }

private:
    size_t find(size_t node, size_t lo, size_t hi, size_t from, size_t x) const {
        if (hi <= from || t_[node] <= x) return std::string::npos;
        if (hi - lo == 1) return lo;
        size_t mid = (lo + hi) / 2;
        size_t r = find(2 * node, lo, mid, from, x);
        return r != std::string::npos ? r : find(2 * node + 1, mid, hi, from, x);
    }
    size_t size_ = 1;
    std::vector<size_t> t_;
};

}  // namespace

std::string fragmentFilePath(std::string_view vocabulary, bool inverted) {
    std::string path(vocabulary.substr(0, vocabulary.size() >= 4 ? vocabulary.size() - 4 : 0));
    return path + (inverted ? ".PRA" : ".PRC");
}

std::vector<std::string> sortIgnoringCase(std::vector<std::string> items) {
    std::vector<std::string> keys(items.size());
    std::transform(items.begin(), items.end(), keys.begin(),
                   [](const std::string& s) { return text::toLower(s); });
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return text::compareEntries(keys[a], keys[b]) < 0;
    });
    std::vector<std::string> sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    return sorted;
}

void exchangeSortByLength(std::vector<std::string>& items) {
    const size_t n = items.size();
    if (n < 2) return;
    // In round i the item at i is exchanged, in turn, with each later item
    // that is longer than the one it then holds: only those positions change.
    std::vector<size_t> len(n), idx(n);
    for (size_t i = 0; i < n; ++i) len[i] = items[i].size();
    std::iota(idx.begin(), idx.end(), size_t{0});
    LengthTree tree(len);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i; (j = tree.firstAbove(j + 1, len[i])) != std::string::npos;) {
            std::swap(len[i], len[j]);
            std::swap(idx[i], idx[j]);
            tree.set(i, len[i]);
            tree.set(j, len[j]);
        }
    }
    std::vector<std::string> sorted;
    sorted.reserve(n);
    for (size_t i : idx) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

std::vector<std::string> sortFragments(std::vector<std::string> items) {
    items = sortIgnoringCase(std::move(items));
    exchangeSortByLength(items);
    return items;
}

std::vector<std::string> fragmentFileLines(const std::vector<std::string>& sorted) {
    std::vector<std::string> lines;
    lines.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].empty() || (i > 0 && sorted[i] == sorted[i - 1])) continue;
        lines.push_back(text::toLower(sorted[i]));
    }
    return lines;
}

bool writeFragmentFile(const std::string& path, const std::vector<std::string>& lines,
                       std::string& error, text::Encoding encoding) {
    error.clear();
    vocab::ReplacingWriter writer;
    bool ok = writer.open(path);
    if (ok) {
        writer.setEncoding(encoding);
        writer.refuseUnreadableLines();
    }
    for (size_t i = 0; ok && i < lines.size(); ++i) ok = writer.write(lines[i]);
    if (ok && writer.commit()) return true;
    error = writer.error();
    return false;
}

}  // namespace quenlor::pronunciation
