#include "engine/phrase_lookup.h"

#include <algorithm>
#include <cmath>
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

    // The phases: cut the line, bisect every key, one similarity sweep for
    // the keys that failed, place the runs longest first.
    std::string padded;
    padded.reserve(fraseTrad.size() + 2);
    padded += ' ';
    padded += fraseTrad;
    padded += ' ';
    text::lowerInPlace(padded);
    fraseTrad = padded;
    const Line line(padded, maxRun, slots_, runs_);
    copyTables(line, tables);
    bisectKeys(line, table_, needed_, where_);
    scan_.reset(table_, options.search.similarityLimit);
    permuter_.startLine();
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
    for (size_t k = 0; k < needed_.size(); ++k)
        if (needed_[k] && where_[k].found == 0 && where_[k].lastMid > 1) {
            queries_.push_back(
                {line.key(static_cast<int>(k / stride_), static_cast<int>(k % stride_)),
                 where_[k].lastMid});
            queried_.push_back(k);
        }
    accepted_.resize(queries_.size());
    scan_.findAll(queries_, accepted_);
    for (size_t q = 0; q < queried_.size(); ++q) where_[queried_[q]].similar = accepted_[q];
}

PhraseLookup::RunOutcome PhraseLookup::lookUpRun(const Run& r, std::string_view key,
                                                 std::string& fraseTrad, const LineState& state) {
    Random::LookupRecord& rec = state.look;
    const PhraseOptions& options = *options_;
    const Random::SearchResult found =
        Random::finishSearch(table_, key, where_[r.j * stride_ + r.d], options.search, &scan_);
    if (!found.found && !options.permutations) return RunOutcome::Missing;
    rec.ParolaRic.assign(key);
    Random::applyResult(rec, found);
    if (rec.NonTrovato == 0 && options.search.similarity) rec.LemmaCorr = rec.ParolaRic;
    if (rec.NonTrovato == 1 && options.permutations) {
        const std::string_view original = text::trimBlanks(key);
        lastPermuted_ = key;
        permuter_.permute(table_, rec, state.perm, options.search, options.permutationLimit, scan_);
        if (rec.LemmaCorr.empty()) return RunOutcome::Untranslated;  // no ordering found
        // The reordering found replaces the run's words as whole words.
        replaceWords(fraseTrad, original, rec.LemmaCorr);
        rec.NonTrovato = 0;
    }
    return rec.NonTrovato != 1 ? RunOutcome::Found : RunOutcome::Untranslated;
}

void PhraseLookup::placeRuns(const Line& line, std::string& fraseTrad, const LineState& state,
                             int64_t residuo) {
    Random::LookupRecord& rec = state.look;
    PermutationState& perm = state.perm;
    const PlacementContext ctx{state.vocTesto, state.notaVoc, options_->notations,
                               options_->separator};
    // A run that is missing (and not to be permuted) changes nothing but the
    // look-up record, which the next run processed overwrites: it is written
    // for the last such run only.
    std::string_view missing;
    bool lastMissing = false;
    lastPermuted_.reset();
    for (const Run& r : line.runs()) {
        const std::string_view key = line.runText(r);
        if (key.empty()) continue;
        const RunOutcome outcome = lookUpRun(r, key, fraseTrad, state);
        lastMissing = outcome == RunOutcome::Missing;
        if (lastMissing) {
            missing = key;
            continue;
        }
        rec.LemmaCorr = " " + rec.LemmaCorr + " ";
        rec.TradCorr = " " + rec.TradCorr + " ";
        if (outcome == RunOutcome::Found && placeTranslation(fraseTrad, rec, perm, ctx, residuo))
            break;
        rec.NonTrovato = 0;
        rec.MarcaSom.clear();
        perm.marcaPerm.clear();
    }
    // The words of the last run handed to permutaEl stay in parolePerm.
    if (lastPermuted_) cutRunWords(*lastPermuted_, perm.parolePerm);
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
