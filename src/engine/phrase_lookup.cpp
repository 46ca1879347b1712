#include "engine/phrase_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/key_bisection.h"
#include "engine/placement.h"
#include "text/cp1252.h"

namespace quenlor::engine {

int longestRun(bool literal, double text5) {
    if (literal && text5 >= 1 && text5 <= kLongestRun && text5 == std::floor(text5))
        return static_cast<int>(text5);
    return kLongestRun;
}

void PhraseLookup::translateLine(Random::Table table, std::string& fraseTrad,
                                 const LineState& state, const PhraseOptions& options,
                                 LineTables tables) {
    table_ = table;
    options_ = &options;
    const int maxRun = std::clamp(options.maxRun, 1, kLongestRun);
    stride_ = maxRun + 1;

    // A search succeeds without touching NonTrovato, and a similar entry
    // leaves its marker until a placement takes it: what an earlier search
    // left (a 1, a "¹ ") must not stand for the first run of this line.
    state.look.NonTrovato = 0;
    state.look.MarcaSom.clear();
    state.perm.marcaPerm.clear();
    guesses_ = {};
    exact_ = options.search;
    exact_.similarity = false;

    // The phases: cut the line, bisect every key, one similarity sweep for
    // the keys that failed, place the runs longest first.
    std::string& padded = padded_;
    padded.clear();
    padded += ' ';
    padded += fraseTrad;
    padded += ' ';
    text::lowerInPlace(padded);
    fraseTrad = padded;
    const Line line(padded, maxRun, slots_, runs_);
    copyTables(line, tables);
    indexed_ = index_.prepare(table_);
    bisectKeys(line, table_, options.search, indexed_ ? &index_ : nullptr, keys_, plain(),
               options.similarWords);
    scan_.reset(table_, options.search.similarityLimit);
    permuter_.startLine();
    stemOf_.clear();
    if (options.stemmer) findStems(line, foundOnly(line));
    if (options.search.similarity) sweepSimilar(line);
    placeRuns(line, fraseTrad, state, static_cast<int64_t>(padded.size()));
    options_ = nullptr;
}

void PhraseLookup::copyTables(const Line& line, LineTables tables) const {
    if (tables.parole) {
        auto& p = *tables.parole;
        for (int i = 1; i <= std::min(line.wordCount(), kWordSlots) && i < int(p.size()); ++i)
            p[i].assign(line.word(i));
    }
    if (tables.gruppi) {
        auto& g = *tables.gruppi;
        const auto& runs = line.runs();
        for (size_t c = 0; c < runs.size() && c + 1 < g.size(); ++c)
            g[c + 1].assign(line.runText(runs[c]));
    }
}

// The similarity scans of the keys that failed, all in one sweep; each key's
// answer goes into its bisection record.
void PhraseLookup::sweepSimilar(const Line& line) {
    queries_.clear();
    queried_.clear();
    std::vector<Random::Bisection>& where = keys_.where;
    for (size_t k = 0; k < keys_.needed.size(); ++k)
        if (keys_.needed[k] && where[k].found == 0 && where[k].lastMid > 1) {
            const int j = static_cast<int>(k / stride_), d = static_cast<int>(k % stride_);
            const std::string_view key = line.key(j, d);
            if (!similarityFor(d, key) || (d == 1 && stemmed(j))) continue;
            queries_.push_back({key, where[k].lastMid});
            queried_.push_back(k);
        }
    accepted_.resize(queries_.size());
    scan_.findAll(queries_, accepted_);
    for (size_t q = 0; q < queried_.size(); ++q) where[queried_[q]].similar = accepted_[q];
}

// Inlined into placeRun, its one caller, which runs for every run placed.
[[gnu::always_inline]] inline PhraseLookup::RunOutcome PhraseLookup::lookUpRun(
    const Run& r, std::string_view key, std::string& fraseTrad, const LineState& state) {
    Random::LookupRecord& rec = state.look;
    const PhraseOptions& options = *options_;
    const size_t k = static_cast<size_t>(r.j) * stride_ + r.d;
    const Random::Bisection& where = keys_.where[k];
    stemGuess_ = r.d == 1 && stemmed(r.j);
    if (stemGuess_) {
        // The word stays the lemma placed: it is what the line holds.
        const StemAnswer& a = *stemOf_[size_t(r.j)];
        rec.ParolaRic.assign(key);
        Random::applyFound(rec, a.index, true, key, a.translation);
        return RunOutcome::Found;
    }
    if (where.found && indexed_ && keys_.kept[k].kept()) {
        // The search's result was kept with the key.
        const KeptResult& kept = keys_.kept[k];
        rec.ParolaRic.assign(key);
        Random::applyFound(rec, where.found, false, index_.lemmaOf(kept),
                           index_.translationOf(kept));
    } else {
        Random::SearchResult& found = found_;
        Random::finishSearch(table_, key, where, similarityFor(r.d, key) ? options.search : exact_,
                             &scan_, found);
        if (!found.found && !options.permutations) return RunOutcome::Missing;
        rec.ParolaRic.assign(key);
        Random::applyResult(rec, found);
    }
    if (rec.NonTrovato == 0 && options.search.similarity) rec.LemmaCorr = rec.ParolaRic;
    if (rec.NonTrovato == 1 && options.permutations) {
        const std::string_view original = text::trimBlanks(key);
        lastPermuted_ = key;
        // Under "somiglianze per parola" the orderings (several words) are
        // searched exactly.
        permuter_.permute(table_, rec, state.perm, options.similarWords ? exact_ : options.search,
                          options.permutationLimit, scan_);
        if (rec.LemmaCorr.empty()) return RunOutcome::Untranslated;  // no ordering found
        // The reordering found replaces the run's words as whole words.
        replaceWords(fraseTrad, original, rec.LemmaCorr);
        rec.NonTrovato = 0;
    }
    return rec.NonTrovato != 1 ? RunOutcome::Found : RunOutcome::Untranslated;
}

PhraseLookup::RunOutcome PhraseLookup::placeRun(const Run& r, const Line& line,
                                                std::string& fraseTrad, const LineState& state,
                                                const PlacementContext& ctx, int64_t& residuo) {
    Random::LookupRecord& rec = state.look;
    const size_t k = static_cast<size_t>(r.j) * stride_ + r.d;
    RunOutcome outcome;
    if (plain() && indexed_ && keys_.where[k].found && keys_.kept[k].kept() &&
        !(r.d == 1 && stemmed(r.j))) {
        // Most runs: lookUpRun's kept result, with nothing after it that
        // would change the lemma (no similarity, no reordering); the lemma
        // and the translation go between blanks as they are copied.
        const KeptResult& kept = keys_.kept[k];
        stemGuess_ = false;
        rec.ParolaRic.assign(line.runText(r));
        Random::applyFound(rec, keys_.where[k].found, false, index_.lemmaOf(kept),
                           index_.translationOf(kept), true);
        outcome = rec.NonTrovato != 1 ? RunOutcome::Found : RunOutcome::Untranslated;
    } else {
        outcome = lookUpRun(r, line.runText(r), fraseTrad, state);
        if (outcome == RunOutcome::Missing) return outcome;
        for (std::string* s : {&rec.LemmaCorr, &rec.TradCorr}) {
            // Between blanks.
            const size_t n = s->size();
            s->resize(n + 2);
            std::memmove(s->data() + 1, s->data(), n);
            (*s)[0] = (*s)[n + 1] = ' ';
        }
    }
    if (outcome == RunOutcome::Found) {
        // A guess is marked at every occurrence under "somiglianze per
        // parola", and always when a stem found it.
        PlacementContext each = ctx;
        each.markEach = stemGuess_ || options_->similarWords;
        long& counted = stemGuess_ ? guesses_.stems : guesses_.similarity;
        if (placeTranslation(fraseTrad, rec, state.perm, each, residuo, &counted))
            return RunOutcome::Covered;
    }
    rec.NonTrovato = 0;
    rec.MarcaSom.clear();
    state.perm.marcaPerm.clear();
    return outcome;
}

void PhraseLookup::findStems(const Line& line, bool fromList) {
    const int wc = line.wordCount();
    if (fromList) {
        wordFound_.assign(size_t(wc + 1), 0);
        for (const auto& f : keys_.found)
            if (f.d == 1) wordFound_[size_t(f.j)] = 1;
    }
    // What was found with another table, stemmer or direction no longer
    // holds; and a text of endless words keeps a bounded number.
    const Stemmer* stemmer = options_->stemmer;
    if (table_.generation() != stemGeneration_ || table_.count() != stemCount_ ||
        stemmer != stemmerUsed_ || options_->search.inverted != stemInverted_ ||
        stemAnswers_.size() >= (size_t(1) << 18)) {
        stemAnswers_.clear();
        stemGeneration_ = table_.generation();
        stemCount_ = table_.count();
        stemmerUsed_ = stemmer;
        stemInverted_ = options_->search.inverted;
    }
    stemOf_.assign(size_t(wc + 1), nullptr);
    for (int j = 2; j < wc; ++j) {
        const std::string_view word = line.key(j, 1);
        const bool found =
            fromList ? wordFound_[size_t(j)] != 0 : keys_.where[size_t(j) * stride_ + 1].found != 0;
        if (found || word.empty() || !guessableWord(word)) continue;
        const StemAnswer& a = stemAnswer(word);
        if (a.index == 0) continue;
        stemOf_[size_t(j)] = &a;
        if (fromList) keys_.found.push_back({j, 1});
    }
}

const PhraseLookup::StemAnswer& PhraseLookup::stemAnswer(std::string_view word) {
    if (const auto it = stemAnswers_.find(word); it != stemAnswers_.end()) return it->second;
    StemAnswer& a = stemAnswers_[std::string(word)];
    for (const std::string& stem : options_->stemmer->stems(word)) {
        const Random::Bisection where = Random::bisect(table_, stem, false);
        if (where.found == 0) continue;
        Random::finishSearch(table_, stem, where, exact_, nullptr, found_);
        a.index = found_.index;
        a.translation = found_.translation;
        break;
    }
    return a;
}

void PhraseLookup::placeRuns(const Line& line, std::string& fraseTrad, const LineState& state,
                             int64_t residuo) {
    Random::LookupRecord& rec = state.look;
    PermutationState& perm = state.perm;
    const PlacementContext ctx{state.vocTesto, state.notaVoc, options_->notations,
                               options_->separator, built_};
    // A run that is missing (and not to be permuted) changes nothing but the
    // look-up record, which the next run processed overwrites: it is written
    // for the last such run only.
    std::optional<Run> missing;
    lastPermuted_.reset();
    auto found = [&](const Run& r) {
        return keys_.where[static_cast<size_t>(r.j) * stride_ + r.d].found != 0;
    };
    // A run neither found, nor stemmed, nor to be permuted, nor within the
    // similarity's reach (by words, a run of several words is not) stays
    // missing.
    const bool similar = options_->search.similarity;
    auto hopeless = [&](const Run& r) {
        return !found(r) && !options_->permutations && !(r.d == 1 && stemmed(r.j)) &&
               (!similar || (options_->similarWords && r.d != 1));
    };
    if (foundOnly(line)) {
        // Only the runs of the keys found do anything: they are taken in the
        // order of the runs (longest first, then from the left). The last
        // run is the last word's.
        std::vector<LineKeys::Found>& order = keys_.found;
        if (similar)
            for (int j = 2; j < line.wordCount(); ++j) {
                const Random::Bisection& w = keys_.where[size_t(j) * stride_ + 1];
                if (w.found == 0 && w.similar > 0 && !stemmed(j)) order.push_back({j, 1});
            }
        std::sort(order.begin(), order.end(),
                  [](auto a, auto b) { return a.d != b.d ? a.d > b.d : a.j < b.j; });
        bool covered = false;
        for (const auto& f : order) {
            const Run r{f.j, static_cast<int16_t>(f.d), static_cast<int16_t>(f.d)};
            if ((covered =
                     placeRun(r, line, fraseTrad, state, ctx, residuo) == RunOutcome::Covered))
                break;
        }
        // Sorted, the last word's key comes last when it was found.
        const Run last{line.wordCount() - 1, 1, 1};
        if (!covered && (order.empty() || order.back().j != last.j || order.back().d != 1))
            missing = last;
    } else {
        for (const Run& r : line.runs()) {
            if (r.d == 0) continue;  // no key
            if (hopeless(r)) {
                missing = r;
                continue;
            }
            const RunOutcome outcome = placeRun(r, line, fraseTrad, state, ctx, residuo);
            if (outcome == RunOutcome::Missing) {
                missing = r;
                continue;
            }
            missing.reset();
            if (outcome == RunOutcome::Covered) break;
        }
    }
    // The words of the last run handed to permutaEl stay in parolePerm.
    if (lastPermuted_) cutRunWords(*lastPermuted_, perm.parolePerm);
    if (missing) {
        rec.ParolaRic.assign(line.runText(*missing));
        rec.LemmaCorr = "  ";
        rec.TradCorr = "  ";
        rec.NonTrovato = 0;
        rec.MarcaSom.clear();
        perm.marcaPerm.clear();
    }
}

}  // namespace quenlor::engine
