#include "engine/placement.h"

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
void shapeTranslation(Random::LookupRecord& rec, const PlacementContext& ctx) {
    text::upperInPlace(rec.TradCorr);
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
                      const PlacementContext& ctx, int64_t& residuo) {
    // Each placement goes on after the text it put in (sharing its last
    // blank), so a translation that holds its own lemma is not matched
    // again. The new line is built in one pass: `built` holds it up to the
    // last placement, fraseTrad[src..] the rest.
    std::string& built = ctx.built;
    built.clear();
    size_t src = 0;
    bool placedAny = false, shareLast = false, covered = false;
    // The lemma and its notation as searched come from the record alone,
    // the same for every occurrence; only the notation is cut from notaVoc
    // once placed (shapeTranslation) and must come back for the next one.
    ctx.vocTesto = rec.LemmaCorr;
    formOut(ctx.vocTesto, ctx.notaVoc, rec.ParolaRic);
    const bool noted = !ctx.notaVoc.empty();
    for (bool first = true;; first = false) {
        if (!first && noted && ctx.notaVoc.empty()) {
            ctx.vocTesto = rec.LemmaCorr;
            formOut(ctx.vocTesto, ctx.notaVoc, rec.ParolaRic);
        }
        const std::string& v = ctx.vocTesto;
        if (v.size() < 2) break;
        // The next occurrence: first where it would begin on the last
        // character placed, then in the rest of the line.
        const bool onLast = shareLast && built.back() == v[0] &&
                            fraseTrad.compare(src, v.size() - 1, v, 1, v.size() - 1) == 0;
        const size_t pos = onLast ? src : findText(fraseTrad, v, src);
        if (pos == std::string::npos) break;
        shapeTranslation(rec, ctx);
        if (onLast) {
            built.pop_back();
            src += v.size() - 1;
        } else {
            built.append(fraseTrad, src, pos - src);
            src = pos + v.size();
        }
        const size_t before = built.size();
        built += rec.TradCorr;
        built += ctx.notaVoc;
        built += rec.MarcaSom;
        built += perm.marcaPerm;
        built += ctx.separator;
        placedAny = true;
        shareLast = built.size() > before;
        residuo -= static_cast<int64_t>(v.size()) - 1;
        rec.MarcaSom.clear();
        perm.marcaPerm.clear();
        if (residuo <= 1) {
            covered = true;
            break;
        }
    }
    if (placedAny) {
        built.append(fraseTrad, src, std::string::npos);
        fraseTrad.swap(built);
    }
    return covered;
}

}  // namespace quenlor::engine
