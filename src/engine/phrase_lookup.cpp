#include "engine/phrase_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "frontends/options.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/entry.h"

namespace quenlor::engine {
namespace {

using Random::Bisection;
using Random::EntryComparer;
using Random::LookupRecord;
using Random::SearchResult;
using Random::SharedBisection;

// A word of the line: [begin, end) in the padded line, its blank at `end`.
struct Slot {
    uint32_t begin = 0, end = 0;
    bool paren = false;
    bool empty() const { return begin == end; }
};

// A run of words: `n` slots from slot `j`; its key is the first `d` of them
// (the run without its trailing empty words), none when d is 0.
struct Run {
    int32_t j;
    int16_t n, d;
};

// The line cut into words and runs.
class Line {
public:
    // `slots` and `runs` are storage kept from line to line.
    Line(const std::string& padded, int maxRun, std::vector<Slot>& slots, std::vector<Run>& runs)
        : padded_(padded), maxRun_(maxRun), slots_(slots), runs_(runs) {
        slots_.clear();
        runs_.clear();
        slots_.emplace_back();  // slot 0 is not used
        size_t pos = 0;
        for (int i = 1; i <= kWordSlots; ++i) {
            size_t sp = padded.find(' ', pos);
            if (sp == std::string::npos) {
                wc_ = i;
                break;
            }
            Slot s{static_cast<uint32_t>(pos), static_cast<uint32_t>(sp), false};
            s.paren = Random::hasParenthesis(std::string_view(padded).substr(pos, sp - pos));
            slots_.push_back(s);
            pos = sp + 1;
        }
        if (wc_ == 0) wc_ = kWordSlots + 1;  // every slot filled: the rest of the line is ignored
        for (int n = maxRun; n >= 1 && int(runs_.size()) < kRunSlots; --n) {
            const int lastJ = n == 1 ? wc_ : wc_ - n;
            for (int j = 1; j <= lastJ && int(runs_.size()) < kRunSlots; ++j) {
                int d = 0;
                if (j + n - 1 < wc_)
                    for (int t = n; t >= 1; --t)
                        if (!slots_[j + t - 1].empty()) {
                            d = t;
                            break;
                        }
                runs_.push_back({j, static_cast<int16_t>(n), static_cast<int16_t>(d)});
            }
        }
    }

    int wordCount() const { return wc_; }  // the index of the first empty slot
    int maxRun() const { return maxRun_; }
    const std::vector<Run>& runs() const { return runs_; }
    const Slot& slot(int i) const { return slots_[i]; }
    // The slot with its trailing blank (parole(i)); slot wc is empty.
    std::string_view word(int i) const {
        if (i >= wc_) return {};
        return std::string_view(padded_).substr(slots_[i].begin,
                                                slots_[i].end + 1 - slots_[i].begin);
    }
    // Words j .. j+d-1 joined by their blanks.
    std::string_view key(int j, int d) const {
        if (d == 0) return {};
        return std::string_view(padded_).substr(slots_[j].begin,
                                                slots_[j + d - 1].end - slots_[j].begin);
    }
    // The run as gruppi holds it: its slots, trailing blanks removed.
    std::string_view runText(const Run& r) const { return key(r.j, r.d); }
    // Depth (from 1) of the first word with a parenthesis from slot j, or 0.
    int parenDepth(int j, int upTo) const {
        for (int t = 1; t <= upTo && j + t - 1 < wc_; ++t)
            if (slots_[j + t - 1].paren) return t;
        return 0;
    }

private:
    const std::string& padded_;
    int maxRun_;
    int wc_ = 0;
    std::vector<Slot>& slots_;
    std::vector<Run>& runs_;
};

// The keys that start at one slot: the tree is a chain, depth d standing for
// words j .. j+d-1. Keys with a parenthesis compare entries as stored, the
// others with their notations removed, so each chain is searched twice: once
// for the keys before the first word with a parenthesis, once for the rest.
class ChainTree {
public:
    using Node = int;

    ChainTree(const Line& line, int j, const std::vector<char>& needed, bool raw,
              std::vector<Bisection>& out)
        : line_(line), j_(j), needed_(needed), out_(out) {
        const int stride = line.maxRun() + 1;
        base_ = j * stride;
        int deepest = 0;
        for (int d = 1; d <= line.maxRun(); ++d)
            if (needed_[base_ + d]) deepest = d;
        int pd = line.parenDepth(j, deepest);
        if (raw) {
            first_ = pd == 0 ? deepest + 1 : pd;
            last_ = pd == 0 ? 0 : deepest;
        } else {
            first_ = 1;
            last_ = pd == 0 ? deepest : std::min(deepest, pd - 1);
        }
    }
    bool empty() const { return last_ < first_ || last_ == 0; }

    std::string_view prefix(Node d) const { return line_.key(j_, d); }
    bool isKey(Node d) const { return d >= first_ && d <= last_ && needed_[base_ + d]; }
    bool hasChildren(Node d) const { return d < last_; }
    template <class F>
    void forEachChild(Node d, F f) {
        f(d + 1);
    }
    void found(Node d, int32_t index) { out_[base_ + d] = {index, 0}; }
    void failed(Node d, bool self, bool below, int32_t mid) {
        if (self) out_[base_ + d] = {0, mid};
        if (below)
            for (int e = d + 1; e <= last_; ++e)
                if (isKey(e)) out_[base_ + e] = {0, mid};
    }

private:
    const Line& line_;
    int j_, base_ = 0, first_ = 1, last_ = 0;
    const std::vector<char>& needed_;
    std::vector<Bisection>& out_;
};

// What the orderings of one run leave behind, taken in the order permuta
// tries them: the last entry found, whether a similar one was accepted, and
// the last ordering that is exactly an entry's lemma.
struct PermutationOutcome {
    int32_t lastIndex = 0;
    bool similar = false;
    bool success = false;
    std::string lemma, translation;
};

// The orderings of a run's words: a node is the words placed so far (their
// slots in `used`), its prefix those words joined by blanks.
class PermutationTree {
public:
    struct Node {
        int depth;
        uint32_t used;
    };

    // `memo` keeps, for the line, what the groups of each prefix came to:
    // overlapping runs meet the same prefixes.
    using Memo = std::unordered_map<std::string, Random::GroupOutcome>;
    PermutationTree(Random::Table table, int32_t count, std::vector<std::string_view> words,
                    std::string_view original, const Random::SearchOptions& options,
                    Random::SimilarityScan& scan, Memo& memo, bool raw, PermutationOutcome& out)
        : table_(table),
          count_(count),
          words_(std::move(words)),
          original_(original),
          options_(options),
          scan_(scan),
          memo_(memo),
          raw_(raw),
          out_(out),
          prefix_(prefixStore()) {
        prefix_.resize(words_.size() + 1);
        prefix_[0].clear();
    }

    Random::GroupOutcome* memo(Node n, bool self, bool below) {
        if (self || !below) return nullptr;  // orderings themselves seldom recur
        key_.assign(1, raw_ ? 'r' : 's');
        key_ += prefix_[n.depth];
        return &memo_.try_emplace(key_).first->second;
    }

    std::string_view prefix(Node n) const { return prefix_[n.depth]; }
    bool isKey(Node n) const { return n.depth == int(words_.size()); }
    bool hasChildren(Node n) const { return n.depth < int(words_.size()); }
    template <class F>
    void forEachChild(Node n, F f) {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (n.used & (1u << i)) continue;
            std::string& p = prefix_[n.depth + 1];
            p = prefix_[n.depth];
            if (n.depth > 0) p += ' ';
            p += words_[i];
            f(Node{n.depth + 1, n.used | (1u << i)});
        }
    }
    void found(Node n, int32_t index) { leaf(prefix(n), Bisection{index, 0}); }
    void failed(Node n, bool self, bool below, int32_t mid) {
        // A plain failure changes nothing that outlives permutaEl; only the
        // similarity scan can still accept an entry for such an ordering.
        if (!options_.similarity || mid <= 1) return;
        if (self) leaf(prefix(n), Bisection{0, mid});
        if (below) forEachChild(n, [&](Node c) { failedAll(c, mid); });
    }

private:
    void failedAll(Node n, int32_t mid) {
        if (isKey(n))
            leaf(prefix(n), Bisection{0, mid});
        else
            forEachChild(n, [&](Node c) { failedAll(c, mid); });
    }
    void leaf(std::string_view key, Bisection where) {
        SearchResult r = Random::finishSearch(table_, count_, key, where, options_, &scan_);
        if (!r.found) return;
        out_.lastIndex = r.index;
        if (r.similar) out_.similar = true;
        if (key.find(' ') != std::string_view::npos && r.lemma == key && key != original_) {
            out_.success = true;
            out_.lemma = std::move(r.lemma);
            out_.translation = std::move(r.translation);
        }
    }

    Random::Table table_;
    int32_t count_;
    std::vector<std::string_view> words_;
    std::string_view original_;
    const Random::SearchOptions& options_;
    Random::SimilarityScan& scan_;
    Memo& memo_;
    bool raw_;
    PermutationOutcome& out_;
    // The ordering built so far at each depth; the strings keep their
    // storage from run to run.
    static std::vector<std::string>& prefixStore() {
        thread_local std::vector<std::string> store;
        return store;
    }
    std::vector<std::string>& prefix_;
    std::string key_;
};

// permutaEl on the run in record.ParolaRic, with the orderings searched
// together.
void permuteRun(Random::Table table, int32_t count, LookupRecord& record, PermutationState& perm,
                const PhraseOptions& options, Random::SimilarityScan& scan,
                PermutationTree::Memo& memo) {
    // parolePerm is filled once, for the last run of the line (see
    // translateLine): the words are taken here without it.
    // Most runs have too many words: counted only as far as the limit.
    const std::string_view trimmed = text::trimBlanks(record.ParolaRic);
    const size_t most = options.permutationLimit >= double(kMaxPermutedWords) ? kMaxPermutedWords
                        : options.permutationLimit >= 1
                            ? static_cast<size_t>(options.permutationLimit)
                            : 0;
    size_t words = 1;
    for (size_t at = 0; at < trimmed.size() && words <= most; ++at) words += trimmed[at] == ' ';
    if (!permutable(words, options.permutationLimit)) return;
    const std::string original(trimmed);
    std::vector<std::string_view> pieces;
    bool blankWord = false;
    for (size_t pos = 0;;) {
        const size_t sp = std::min(original.find(' ', pos), original.size());
        pieces.emplace_back(original.data() + pos, sp - pos);
        blankWord = blankWord || sp == pos;
        if (sp == original.size()) break;
        pos = sp + 1;
    }
    if (blankWord) {
        // Doubled blanks inside the run: orderings then lose blanks at their
        // ends, so try them one by one.
        permutaEl(record, options.permutationLimit, perm, [&](LookupRecord& r) {
            Random::applyResult(
                r, Random::finishSearch(table, count, r.ParolaRic,
                                        Random::bisect(table, count, r.ParolaRic, false),
                                        options.search, &scan));
        });
        return;
    }
    PermutationOutcome out;
    const bool raw = Random::hasParenthesis(original);
    PermutationTree tree(table, count, pieces, original, options.search, scan, memo, raw, out);
    EntryComparer cmp(table, count, !raw);
    SharedBisection<PermutationTree> search(tree, cmp, count);
    tree.forEachChild(PermutationTree::Node{0, 0}, [&](PermutationTree::Node n) { search.run(n); });

    // The last ordering tried is the words in reverse order.
    record.ParolaRic.clear();
    for (size_t i = pieces.size(); i-- > 0;) {
        record.ParolaRic += pieces[i];
        if (i) record.ParolaRic += ' ';
    }
    if (out.lastIndex) record.IndVoc = out.lastIndex;
    if (out.similar) {
        record.MarcaSom = Random::kMarcaSom;
        record.NonTrovato = 0;
    }
    if (out.success) perm.marcaPerm = kMarcaPerm;
    record.LemmaCorr = out.success ? out.lemma : std::string();
    record.TradCorr = out.success ? out.translation : std::string();
    perm.permVoc.clear();
    perm.permTrad.clear();
}

// The first occurrence of `what` in `in` from `from`. The lemmas searched
// begin with a blank, which a line has everywhere: the candidates are found
// by their first other character instead.
size_t findText(const std::string& in, std::string_view what, size_t from) {
    if (from > in.size()) return std::string::npos;
    const size_t k = what.find_first_not_of(' ');
    if (k == std::string_view::npos) return in.find(what, from);
    const char* base = in.data();
    for (size_t pos = from + k; pos < in.size();) {
        const void* hit = std::memchr(base + pos, what[k], in.size() - pos);
        if (!hit) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - base);
        const size_t start = at - k;
        if (start + what.size() <= in.size() &&
            std::memcmp(base + start, what.data(), what.size()) == 0)
            return start;
        pos = at + 1;
    }
    return std::string::npos;
}

// Replaces every whole-word occurrence of `from` (blanks or the line's ends
// around it) by `to`, left to right.
void replaceWords(std::string& line, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = findText(line, from, pos)) != std::string::npos) {
        const size_t end = pos + from.size();
        if ((pos == 0 || line[pos - 1] == ' ') && (end == line.size() || line[end] == ' ')) {
            line.replace(pos, from.size(), to);
            pos += to.size();
        } else {
            ++pos;
        }
    }
}

}  // namespace

PhraseOptions windowPhraseOptions(const shell::Quenlor& window) {
    const auto& ui = window.controls();
    PhraseOptions o;
    o.search = Random::windowOptions(window);
    o.search.prefix = false;
    o.permutations = ui["ApplPerm"].checked();
    o.permutationLimit = frontends::numericValue(ui["Text3"].text());
    o.maxRun = longestRun(ui["TradLett"].checked(), frontends::numericValue(ui["Text5"].text()));
    o.notations = ui["NotGram"].checked();
    o.separator = window.separatoreSez;
    return o;
}

int longestRun(bool literal, double text5) {
    if (literal && text5 >= 1 && text5 <= kLongestRun && text5 == std::floor(text5))
        return static_cast<int>(text5);
    return kLongestRun;
}

std::string properCase(std::string_view s) {
    std::string out(s);
    bool start = true;
    for (char& ch : out) {
        const bool separator = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
                               ch == '\r' || ch == '\0';
        ch = start ? text::upperChar(ch) : text::lowerChar(ch);
        start = separator;
    }
    return out;
}

void translateLine(Random::Table table, int32_t count, std::string& fraseTrad, LineState& state,
                   const PhraseOptions& options, const NotationCut& formOut, LineTables tables) {
    LookupRecord& rec = state.look;
    PermutationState& perm = state.perm;
    count =
        table.empty() ? 0 : std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
    const int maxRun = std::clamp(options.maxRun, 1, kLongestRun);

    // A search succeeds without touching NonTrovato, and a similar entry
    // leaves its marker until a placement takes it: what an earlier search
    // left (a 1, a "¹ ") must not stand for the first run of this line.
    rec.NonTrovato = 0;
    rec.MarcaSom.clear();
    perm.marcaPerm.clear();

    std::string padded = " " + text::toLower(fraseTrad) + " ";
    fraseTrad = padded;
    int64_t residuo = static_cast<int64_t>(padded.size());
    // Kept from line to line, so that a line allocates almost nothing.
    thread_local std::vector<Slot> slotStore;
    thread_local std::vector<Run> runStore;
    thread_local std::vector<char> needed;
    thread_local std::vector<Bisection> where;
    const Line line(padded, maxRun, slotStore, runStore);
    const std::vector<Run>& runs = line.runs();
    const int wc = line.wordCount();

    if (tables.parole) {
        auto& p = *tables.parole;
        for (int i = 1; i <= std::min(wc, kWordSlots) && i < int(p.size()); ++i)
            p[i].assign(line.word(i));
    }
    if (tables.gruppi) {
        auto& g = *tables.gruppi;
        for (size_t c = 0; c < runs.size() && c + 1 < g.size(); ++c)
            g[c + 1].assign(line.runText(runs[c]));
    }

    // Every key's bisection first, the chains of keys from each slot together.
    const int stride = maxRun + 1;
    needed.assign(static_cast<size_t>(wc + 1) * stride, 0);
    for (const Run& r : runs)
        if (r.d > 0) needed[r.j * stride + r.d] = 1;
    where.assign(needed.size(), Bisection{});
    EntryComparer stripped(table, count, true), raw(table, count, false);
    for (int j = 1; j < wc; ++j) {
        for (bool rawKeys : {false, true}) {
            ChainTree tree(line, j, needed, rawKeys, where);
            if (tree.empty()) continue;
            SharedBisection<ChainTree> search(tree, rawKeys ? raw : stripped, count);
            search.run(1);
        }
    }

    Random::SimilarityScan scan(table, count, options.search.similarityLimit);
    thread_local PermutationTree::Memo memo;
    memo.clear();
    if (options.search.similarity) {
        // The similarity scans of the keys that failed, all in one sweep.
        thread_local std::vector<Random::SimilarityScan::Query> queries;
        thread_local std::vector<size_t> slots;
        thread_local std::vector<int32_t> accepted;
        queries.clear();
        slots.clear();
        for (size_t k = 0; k < needed.size(); ++k)
            if (needed[k] && where[k].found == 0 && where[k].lastMid > 1) {
                queries.push_back(
                    {line.key(static_cast<int>(k / stride), static_cast<int>(k % stride)),
                     where[k].lastMid});
                slots.push_back(k);
            }
        accepted.resize(queries.size());
        scan.findAll(queries, accepted);
        for (size_t q = 0; q < slots.size(); ++q) where[slots[q]].similar = accepted[q];
    }
    // A run that is missing (and not to be permuted) changes nothing but the
    // look-up globals, which the next run processed overwrites: they are
    // written for the last such run only.
    std::string_view missing;
    bool lastMissing = false;
    // The words of the last run handed to permutaEl stay in parolePerm.
    std::optional<std::string_view> lastPermuted;  // a run of `padded`
    auto finish = [&] {
        if (lastPermuted) cutRunWords(*lastPermuted, perm.parolePerm);
    };
    for (const Run& r : runs) {
        const std::string_view key = line.runText(r);
        if (key.empty()) continue;
        SearchResult found = Random::finishSearch(table, count, key, where[r.j * stride + r.d],
                                                  options.search, &scan);
        if (!found.found && !options.permutations) {
            missing = key;
            lastMissing = true;
            continue;
        }
        lastMissing = false;
        rec.ParolaRic.assign(key);
        Random::applyResult(rec, found);
        if (rec.NonTrovato == 0 && options.search.similarity) rec.LemmaCorr = rec.ParolaRic;
        if (rec.NonTrovato == 1 && options.permutations) {
            const std::string_view original = text::trimBlanks(key);
            lastPermuted = key;
            permuteRun(table, count, rec, perm, options, scan, memo);
            if (!rec.LemmaCorr.empty()) {
                replaceWords(fraseTrad, original, rec.LemmaCorr);
                rec.NonTrovato = 0;
            } else {
                rec.NonTrovato = 1;  // no ordering found: the run stays untranslated
            }
        }
        rec.LemmaCorr = " " + rec.LemmaCorr + " ";
        rec.TradCorr = " " + rec.TradCorr + " ";
        if (rec.NonTrovato != 1) {
            // Each placement goes on after the text it put in (sharing its
            // last blank), so a translation that holds its own lemma is not
            // matched again. The new line is built in one pass: `built`
            // holds it up to the last placement, fraseTrad[src..] the rest.
            std::string built;
            size_t src = 0;
            bool placedAny = false, shareLast = false;
            bool covered = false;
            for (;;) {
                state.vocTesto = rec.LemmaCorr;
                formOut(state.vocTesto, state.notaVoc, rec.ParolaRic);
                const std::string& v = state.vocTesto;
                if (v.size() < 2) break;
                // The next occurrence: first where it would begin on the
                // last character placed, then in the rest of the line.
                const bool onLast = shareLast && built.back() == v[0] &&
                                    fraseTrad.compare(src, v.size() - 1, v, 1, v.size() - 1) == 0;
                size_t pos = onLast ? src : findText(fraseTrad, v, src);
                if (pos == std::string::npos) break;
                text::upperInPlace(rec.TradCorr);
                if (text::toLower(rec.LemmaCorr + rec.TradCorr).find("(n)") != std::string::npos)
                    rec.TradCorr = properCase(rec.TradCorr);
                if (!options.notations) {
                    state.notaVoc.clear();
                    const size_t open = rec.TradCorr.find('(');
                    if (open != std::string::npos)
                        rec.TradCorr = rec.TradCorr.substr(0, open) + " ";
                }
                if (onLast) {
                    built.pop_back();
                    src += v.size() - 1;
                } else {
                    built.append(fraseTrad, src, pos - src);
                    src = pos + v.size();
                }
                const size_t before = built.size();
                built += rec.TradCorr;
                built += state.notaVoc;
                built += rec.MarcaSom;
                built += perm.marcaPerm;
                built += options.separator;
                placedAny = true;
                shareLast = built.size() > before;
                residuo -= static_cast<int64_t>(v.size()) - 1;
                rec.MarcaSom.clear();
                perm.marcaPerm.clear();
                if (residuo <= 1) {  // the whole line is covered
                    covered = true;
                    break;
                }
            }
            if (placedAny) {
                built.append(fraseTrad, src, std::string::npos);
                fraseTrad.swap(built);
            }
            if (covered) {
                finish();
                return;
            }
        }
        rec.NonTrovato = 0;
        rec.MarcaSom.clear();
        perm.marcaPerm.clear();
    }
    finish();
    if (lastMissing) {
        rec.ParolaRic.assign(missing);
        rec.LemmaCorr = "  ";
        rec.TradCorr = "  ";
        rec.NonTrovato = 0;
        rec.MarcaSom.clear();
        perm.marcaPerm.clear();
    }
}

}  // namespace quenlor::engine

namespace quenlor::shell {
namespace {

// The entry as the browsing of "ricerca parole" shows it.
void showEntry(Quenlor& q, std::string_view entry) {
    auto sides = vocab::splitEntry(entry);
    q.LemmaCorr.assign(sides.lemma);
    q.TradCorr.assign(text::trimRightBlanks(sides.translation));
    q.c("TestoIn").setText(q.LemmaCorr);
    q.c("TestoOut").setText(q.TradCorr);
}

}  // namespace

void Quenlor::RicerRandom() {
    if (c("aggVoc").checked()) {
        // The adding mode: does the entry exist? The caller reads NonTrovato,
        // so a 1 left by an earlier search must not stand for this one.
        ParolaRic = text::toLower(fraseTrad);
        NonTrovato = 0;
        RicercaVoc();
        return;
    }
    if (c("tradVoc").checked()) {
        ParolaRic = c("TestoIn").text();
        RicercaVoc();
        c("TestoOut").setText(TradCorr);
        if (c("NotGram").checked()) {
            c("TestoIn").setText(LemmaCorr);
            c("TestoIn").setSelection(0, static_cast<int>(LemmaCorr.size()));
        }
        if (c("inserPron").checked()) {
            frasePron = TradCorr;
            InserimentoPronuncia();
            c("TestoPron").setText(frasePron);
        }
        return;
    }
    if (c("RicerPar").checked()) {
        // Browsing by prefix from the entry found.
        fraseTrad = text::toLower(c("TestoIn").text());
        ParolaRic = fraseTrad;
        RicercaVoc();
        c("TestoIn").setText(LemmaCorr);
        c("TestoOut").setText(TradCorr);
        if (NonTrovato == 1) NonTrovato = 0;
        for (;;) {
            if (c("inserPron").checked()) {
                frasePron = TradCorr;
                InserimentoPronuncia();
                c("TestoPron").setText(frasePron);
            }
            if (msg("continuo?", MsgButtons::YesNo, MsgIcon::Question, fraseTrad) == MsgAnswer::No)
                break;
            ++IndVoc;
            // Past the last entry counts as an empty slot.
            const std::string none;
            const std::string& entry = IndVoc >= 1 && IndVoc <= TotVoc ? Vocaboli[IndVoc] : none;
            if (entry.empty()) {
                c("TestoIn").setText("");
                c("TestoOut").setText("");
                return;
            }
            showEntry(*this, entry);
        }
        c("TestoIn").setText("");
        c("TestoOut").setText("");
        c("TestoPron").setText("");
        return;
    }

    // Translation of the line.
    if (c("tradImm").checked()) fraseTrad = c("TestoIn").text();
    engine::LineState st;
    st.look = {ParolaRic, LemmaCorr, TradCorr, MarcaSom, NonTrovato, IndVoc};
    std::copy_n(parolePerm.begin(), st.perm.parolePerm.size(), st.perm.parolePerm.begin());
    st.perm.permVoc = permVoc;
    st.perm.permTrad = permTrad;
    st.perm.marcaPerm = marcaPerm;
    st.vocTesto = vocTesto;
    st.notaVoc = notaVoc;
    engine::translateLine(Vocaboli, TotVoc, fraseTrad, st, engine::windowPhraseOptions(*this),
                          [this](std::string& v, std::string& n, const std::string& key) {
                              vocTesto = v;
                              ParolaRic = key;
                              FormOut();
                              v = vocTesto;
                              n = notaVoc;
                          },
                          {&parole, &gruppi});
    ParolaRic = std::move(st.look.ParolaRic);
    LemmaCorr = std::move(st.look.LemmaCorr);
    TradCorr = std::move(st.look.TradCorr);
    MarcaSom = std::move(st.look.MarcaSom);
    NonTrovato = st.look.NonTrovato;
    IndVoc = st.look.IndVoc;
    std::copy(st.perm.parolePerm.begin(), st.perm.parolePerm.end(), parolePerm.begin());
    permVoc = std::move(st.perm.permVoc);
    permTrad = std::move(st.perm.permTrad);
    marcaPerm = std::move(st.perm.marcaPerm);
    vocTesto = std::move(st.vocTesto);
    notaVoc = std::move(st.notaVoc);

    ElabFinale();
    c("TestoOut").setText(fraseTrad);
    if (c("inserPron").checked()) {
        frasePron = fraseTrad;
        InserimentoPronuncia();
        c("TestoPron").setText(frasePron);
    } else {
        // Without pronunciation the box shows nothing rather than the
        // transcription of an earlier line.
        c("TestoPron").setText("");
    }
}

}  // namespace quenlor::shell
