#include "engine/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/similarity_scan.h"
#include "text/cp1252.h"
#include "vocab/entry.h"

namespace quenlor::engine::Random {

std::string comparableForm(std::string_view entry) {
    std::string out;
    comparableForm(entry, out);
    return out;
}

void comparableForm(std::string_view entry, std::string& out) {
    out.clear();
    out.reserve(entry.size());
    size_t pos = 0;
    for (;;) {
        size_t open = entry.find('(', pos);
        size_t close = open == std::string_view::npos ? open : entry.find(')', open + 1);
        if (close == std::string_view::npos) {
            out.append(entry.substr(pos));
            return;
        }
        out.append(entry.substr(pos, open - pos));
        pos = close + 1;
    }
}

namespace {

// The vocabulary ordering of single characters, as a table.
const std::array<uint8_t, 256> kRanks = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = text::orderRank(static_cast<unsigned char>(c));
    return t;
}();

int orderOf(unsigned char a, unsigned char b) {
    return kRanks[a] < kRanks[b] ? -1 : 1;
}

// Length of the common beginning of a and b.
size_t mismatch(const char* a, size_t na, const char* b, size_t nb) {
    const size_t n = std::min(na, nb);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

EntryComparer::Walk EntryComparer::walk(std::string_view e, std::string_view pattern) const {
    size_t i = 0, t = 0;
    for (;;) {
        const size_t k =
            mismatch(e.data() + i, e.size() - i, pattern.data() + t, pattern.size() - t);
        i += k;
        t += k;
        if (!strip_ || t == pattern.size() || i == e.size() || e[i] != '(') return {t, i};
        // The pattern holds no parenthesis here: a notation of the entry
        // stands where they differ, and is skipped when it is closed.
        const size_t close = e.find(')', i + 1);
        if (close == std::string_view::npos) return {t, i};
        i = close + 1;
    }
}

int EntryComparer::next(std::string_view e, size_t pos) const {
    while (pos < e.size()) {
        if (strip_ && e[pos] == '(') {
            const size_t close = e.find(')', pos + 1);
            if (close != std::string_view::npos) {
                pos = close + 1;
                continue;
            }
        }
        return static_cast<unsigned char>(e[pos]);
    }
    return -1;
}

int EntryComparer::compare(int32_t i, std::string_view target) const {
    if (!inTable(i)) return -1;
    std::string_view e = table_[i];
    const Walk w = walk(e, target);
    if (w.matched == target.size()) return 0;
    const int c = next(e, w.pos);
    if (c < 0) return -1;
    return orderOf(static_cast<unsigned char>(c), static_cast<unsigned char>(target[w.matched]));
}

EntryComparer::NodeOrder EntryComparer::compareNode(int32_t i, std::string_view prefix) const {
    if (!inTable(i)) return {Order::Less, Order::Less};
    std::string_view e = table_[i];
    const Walk w = walk(e, prefix);
    const int c = next(e, w.pos);
    if (w.matched < prefix.size()) {
        Order o = c < 0 || orderOf(static_cast<unsigned char>(c),
                                   static_cast<unsigned char>(prefix[w.matched])) < 0
                      ? Order::Less
                      : Order::Greater;
        return {o, o};
    }
    if (c < 0) return {Order::Less, Order::Less};
    NodeOrder r;
    r.self = c == '='                                          ? Order::Match
             : orderOf(static_cast<unsigned char>(c), '=') < 0 ? Order::Less
                                                               : Order::Greater;
    r.below = c == ' '                                          ? Order::Open
              : orderOf(static_cast<unsigned char>(c), ' ') < 0 ? Order::Less
                                                                : Order::Greater;
    return r;
}

Bisection bisect(Table table, std::string_view key, bool prefix) {
    std::string target(key);
    if (!prefix) target += '=';
    const EntryComparer cmp(table, !hasParenthesis(key));
    auto matches = [&](int32_t i) { return cmp.compare(i, target) == 0; };
    int32_t low = 1, mid = 0, high = table.count();
    for (;;) {
        if (high == mid || high == 0) return {0, mid};
        if (high - low <= 1) {
            if (matches(low)) return {low, mid};
            if (matches(high)) return {high, mid};
        }
        mid = (low + high) / 2;
        const int r = cmp.compare(mid, target);
        if (r == 0) return {mid, mid};
        if (r > 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
}

int32_t ScegliNotato(Table table, std::string_view key, int32_t index, bool inverted) {
    const int32_t count = table.count();
    if (index < 0 || index > count) return index;
    std::string_view found = table[index];
    const size_t k = key.size();
    if (found.size() < k) return index;  // its cut could never be as long as the key
    const int32_t lo = std::max(0, index - 10), hi = std::min(count, index + 10);
    for (int32_t i = lo; i <= hi; ++i) {
        std::string_view e = table[i];
        // The entry is cut before its first "(" (normal direction) or its
        // first "=" (inverted; the whole entry without one), and taken when
        // the cut is as long as the key and equal to the same cut of the
        // entry found; only entries with both "(" and ")" count. The cheap
        // tests on the character at the cut come first.
        if (e.size() < k) continue;
        const char mark = inverted ? '=' : '(';
        if (e.size() > k ? e[k] != mark : !inverted) continue;
        if (std::memchr(e.data(), mark, k)) continue;
        if (e.compare(0, k, found, 0, k) != 0) continue;
        if (e.find('(') == std::string_view::npos || e.find(')') == std::string_view::npos)
            continue;
        return i;
    }
    return index;
}

SearchResult finishSearch(Table table, std::string_view key, Bisection where,
                          const SearchOptions& options, SimilarityScan* scan) {
    SearchResult r;
    finishSearch(table, key, where, options, scan, r);
    return r;
}

void finishSearch(Table table, std::string_view key, Bisection where, const SearchOptions& options,
                  SimilarityScan* scan, SearchResult& r) {
    r.found = r.similar = false;
    r.index = 0;
    r.lemma.clear();
    r.translation.clear();
    int32_t index = where.found;
    if (index == 0) {
        if (options.similarity && where.lastMid > 1)
            index = where.similar >= 0 ? where.similar
                    : scan             ? scan->find(key, where.lastMid)
                           : similarEntry(table, key, where.lastMid, options.similarityLimit);
        if (index == 0) return;
        r.similar = true;
    }
    r.found = true;
    r.index = index;
    const int32_t chosen =
        hasParenthesis(key) ? index : ScegliNotato(table, key, index, options.inverted);
    // An entry without "=" is all lemma, with an empty translation.
    auto sides = vocab::splitEntry(table[chosen]);
    r.lemma.assign(sides.lemma);
    r.translation.assign(text::trimRightBlanks(sides.translation));
}

SearchResult RicercaVoc(Table table, std::string_view key, const SearchOptions& options) {
    return finishSearch(table, key, bisect(table, key, options.prefix), options);
}

void applyResult(LookupRecord& record, const SearchResult& result) {
    if (!result.found) {
        record.NonTrovato = 1;
        record.LemmaCorr.clear();
        record.TradCorr.clear();
        return;
    }
    applyFound(record, result.index, result.similar, result.lemma, result.translation);
}

void applyFound(LookupRecord& record, int32_t index, bool similar, std::string_view lemma,
                std::string_view translation, bool betweenBlanks) {
    record.IndVoc = index;
    if (similar) {
        record.NonTrovato = 0;
        record.MarcaSom = kMarcaSom;
    }
    if (!betweenBlanks) {
        record.LemmaCorr = lemma;
        record.TradCorr = translation;
        return;
    }
    // Written once in place, not copied and then moved one byte on.
    for (auto [s, v] :
         {std::pair{&record.LemmaCorr, lemma}, std::pair{&record.TradCorr, translation}}) {
        s->resize(v.size() + 2);
        char* const d = s->data();
        d[0] = d[v.size() + 1] = ' ';
        std::memcpy(d + 1, v.data(), v.size());
    }
}

}  // namespace quenlor::engine::Random
