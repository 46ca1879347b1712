#include "engine/translator.h"

#include <algorithm>

#include "engine/line_pieces.h"
#include "engine/normalise.h"
#include "engine/output.h"
#include "pronunciation/transcription.h"
#include "text/cp1252.h"

namespace quenlor::engine {

Translator::Translator(Random::Table table, const TranslationOptions& options) {
    setTable(table);
    setOptions(options);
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
    phrase_.similarWords = options.similarWords;
    phrase_.stemmer = options.stems ? stemmer_ : nullptr;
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
    lookUp(fraseTrad, fraseOrig, state, tables, nullptr);
}

Translation Translator::translate(std::string_view line, std::string_view original) {
    Translation t;
    translate(line, original, t);
    return t;
}

void Translator::translate(std::string_view line, std::string_view original, Translation& t) {
    t.line.assign(line);
    lookUp(t.line, original, {look_, perm_, vocTesto_, notaVoc_}, {}, &t.working);
    if (options_.pronunciation)
        t.transcription = transcribe(t.line);
    else
        t.transcription.clear();
    t.look = look_;
    t.guesses = guesses_;
}

void Translator::lookUpWorking(std::string_view line, std::string& working) {
    working.assign(line);
    lookUp(working, line, {look_, perm_, vocTesto_, notaVoc_}, {}, nullptr, false);
}

void Translator::lookUp(std::string& line, std::string_view original, const LineState& state,
                        LineTables tables, std::string* working, bool shape) {
    const auto pieces = linePieces(line, phrase_.maxRun);
    guesses_ = {};
    if (pieces.size() > 1) {
        translatePieces(line, original, state, tables, pieces, working, shape);
        return;
    }
    lookup_.translateLine(table_, line, state, phrase_, tables);
    guesses_ = lookup_.guesses();
    if (working) *working = line;
    // Highlighting keeps the upper-case translations and the spacing.
    if (!options_.highlight && shape) line = elabFinale(line, original);
}

// Each piece is looked up as a line of its own, and shaped with the part of
// the original line its words came from: the letter case of an untranslated
// word is sought there, not in the whole line, which keeps a long line's
// shaping linear. A piece that does not begin a sentence shapes its first
// word as inside a sentence.
void Translator::translatePieces(std::string& line, std::string_view original,
                                 const LineState& state, LineTables tables,
                                 const std::vector<std::string_view>& pieces, std::string* working,
                                 bool shape) {
    const bool highlight = options_.highlight || !shape;
    const std::string lowerOrig = text::toLower(original);
    std::string shapedLine, workingLine, piece;
    size_t origAt = 0;
    bool sentenceStart = true;
    for (const std::string_view words : pieces) {
        const size_t from = origAt;
        origAt = originalEnd(words, lowerOrig, origAt);
        piece.assign(words);
        lookup_.translateLine(table_, piece, state, phrase_, tables);
        guesses_ += lookup_.guesses();
        if (highlight || working) {
            // The pieces share the blank between them.
            workingLine.append(piece, workingLine.empty() ? 0 : 1, std::string::npos);
        }
        if (highlight) continue;
        const std::string shaped =
            elabFinale(piece, original.substr(from, origAt - from), sentenceStart);
        if (!shapedLine.empty() && !shaped.empty() && !isPunctuationWord(shaped.substr(0, 1)))
            shapedLine += ' ';
        shapedLine += shaped;
        sentenceStart = endsSentence(words);
    }
    if (working) *working = workingLine;
    line = highlight ? std::move(workingLine) : std::move(shapedLine);
}

std::string Translator::transcribe(std::string_view text) const {
    return pronunciation::transcribe(std::string(text), fragments_, options_.inverted);
}

}  // namespace quenlor::engine
