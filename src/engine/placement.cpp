#include "engine/placement.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/byte_search.h"
#include "engine/output.h"
#include "text/cp1252.h"

namespace quenlor::engine {

size_t findText(const std::string& in, std::string_view what, size_t from) {
    return findBytes(in, what, from);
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

namespace {

// The translation as it goes into the line: upper case (so that later runs,
// searched case-sensitively in the lower-case line, never match it), proper
// case for a proper noun, the notations cut unless they are shown.
// `lemmaParen`: the lemma holds a "(", told once for all its occurrences.
void shapeTranslation(Random::LookupRecord& rec, const PlacementContext& ctx, bool lemmaParen) {
    // Raised and searched for "(" in one pass: with no "(" in the lemma or
    // the translation there is neither a proper noun nor a notation to cut.
    const std::array<uint8_t, 256>& upper = text::upperTable();
    bool paren = false;
    for (char& c : rec.TradCorr) {
        c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
        paren |= c == '(';
    }
    if (!paren && !lemmaParen) {
        if (!ctx.notations) ctx.notaVoc.clear();
        return;
    }
    if (hasProperNoun(rec.LemmaCorr, rec.TradCorr)) rec.TradCorr = text::properCase(rec.TradCorr);
    if (!ctx.notations) {
        ctx.notaVoc.clear();
        const size_t open = rec.TradCorr.find('(');
        if (open != std::string::npos) {
            rec.TradCorr.resize(open);
            rec.TradCorr += ' ';
        }
    }
}

}  // namespace

bool placeTranslation(std::string& fraseTrad, Random::LookupRecord& rec, PermutationState& perm,
                      const PlacementContext& ctx, int64_t& residuo, long* marked) {
    // Each placement goes on after the text it put in, so a translation
    // that holds its own lemma is not matched again; an occurrence may begin
    // on the last character placed (sharing its blank). The line changes in
    // place: what lies after the text placed is the line as it was.
    std::string& placed = ctx.built;
    size_t from = 0;
    bool shareLast = false, covered = false;
    // The lemma and its notation as searched come from the record alone,
    // the same for every occurrence; only the notation is cut from notaVoc
    // once placed (shapeTranslation) and must come back for the next one.
    // Most lemmas hold no notation: formOut has nothing to cut then.
    const bool lemmaParen = rec.LemmaCorr.find('(') != std::string::npos;
    ctx.vocTesto = rec.LemmaCorr;
    if (lemmaParen)
        formOut(ctx.vocTesto, ctx.notaVoc, rec.ParolaRic);
    else
        ctx.notaVoc.clear();
    thread_local std::string notation;  // working storage
    const bool noted = !ctx.notaVoc.empty();
    if (noted) notation = ctx.notaVoc;
    for (bool first = true;; first = false) {
        if (!first && noted) ctx.notaVoc = notation;
        const std::string& v = ctx.vocTesto;
        if (v.size() < 2) break;
        const size_t pos = findBytes(fraseTrad, v, shareLast ? from - 1 : from);
        if (pos == std::string::npos) break;
        shapeTranslation(rec, ctx, lemmaParen);
        // The translation with its notation and markers; most often alone.
        const std::string* put = &rec.TradCorr;
        if (!ctx.notaVoc.empty() || !rec.MarcaSom.empty() || !perm.marcaPerm.empty() ||
            !ctx.separator.empty()) {
            placed = rec.TradCorr;
            placed += ctx.notaVoc;
            placed += rec.MarcaSom;
            placed += perm.marcaPerm;
            placed += ctx.separator;
            put = &placed;
        }
        if (marked && !rec.MarcaSom.empty()) ++*marked;
        fraseTrad.replace(pos, v.size(), *put);
        from = pos + put->size();
        shareLast = !put->empty();
        residuo -= static_cast<int64_t>(v.size()) - 1;
        if (!ctx.markEach) rec.MarcaSom.clear();
        perm.marcaPerm.clear();
        if (residuo <= 1) {
            covered = true;
            break;
        }
    }
    if (ctx.markEach) rec.MarcaSom.clear();
    return covered;
}

}  // namespace quenlor::engine
