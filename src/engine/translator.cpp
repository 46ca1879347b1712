#include "engine/translator.h"

#include "engine/normalise.h"
#include "engine/output.h"
#include "pronunciation/transcription.h"

namespace quenlor::engine {

Translator::Translator(Random::Table table, int32_t count, const TranslationOptions& options) {
    setTable(table, count);
    setOptions(options);
}

void Translator::setTable(Random::Table table, int32_t count) {
    table_ = table;
    count_ = count;
}

void Translator::setOptions(const TranslationOptions& options) {
    options_ = options;
    phrase_ = PhraseOptions{};
    phrase_.search.similarity = options.similarity;
    phrase_.search.similarityLimit = options.similarityLimit;
    phrase_.search.inverted = options.inverted;
    phrase_.permutations = options.permutations;
    phrase_.permutationLimit = options.permutationLimit;
    phrase_.maxRun = longestRun(options.literal, options.literalLimit);
    phrase_.notations = options.notations;
    phrase_.separator = options.sections ? "| " : "";
}

Translator::Normalised Translator::normalise(std::string_view line) const {
    FormContext ctx;
    ctx.inverted = options_.inverted;
    Normalised n;
    n.original = options_.filter ? filterText(line, false) : std::string(line);
    n.line = formString(n.original, ctx);
    return n;
}

void Translator::translateInPlace(std::string& fraseTrad, std::string_view fraseOrig,
                                  const LineState& state, LineTables tables) {
    lookup_.translateLine(table_, count_, fraseTrad, state, phrase_, tables);
    // Highlighting keeps the upper-case translations and the spacing.
    if (!options_.highlight) fraseTrad = elabFinale(fraseTrad, fraseOrig);
}

Translation Translator::translate(std::string_view line, std::string_view original) {
    Translation t;
    t.line.assign(line);
    translateInPlace(t.line, original, {look_, perm_, vocTesto_, notaVoc_});
    if (options_.pronunciation) t.transcription = transcribe(t.line);
    t.look = look_;
    return t;
}

std::string Translator::transcribe(std::string_view text) const {
    return pronunciation::transcribe(std::string(text), fragments_, options_.inverted);
}

}  // namespace quenlor::engine
