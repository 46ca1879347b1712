#include "engine/file_translation.h"

#include <vector>

#include "engine/layout_translation.h"
#include "engine/normalise.h"
#include "text/lines.h"

namespace quenlor::engine {

std::string SentenceTranslator::format(std::string group) {
    return formatText(group);
}

void TranslatorSentences::lookUp(std::string_view text, bool run) {
    normalised_ = translator_.normalise(text);
    if (run) {
        translator_.lookUpWorking(normalised_.line, translation_.working);
        translation_.guesses = translator_.guesses();
    } else
        translator_.translate(normalised_.line, normalised_.original, translation_);
    looked(normalised_, translation_);
}

// The transcription, as the window's file translation makes it: the
// translation transcribed, and that once more.
TranslatedSentence TranslatorSentences::finish() {
    if (!translator_.options().pronunciation) return {line_, {}};
    transcription_ = translator_.transcribe(translator_.transcribe(line_));
    return {line_, transcription_};
}

TranslatedSentence TranslatorSentences::translate(const std::string& sentence) {
    lookUp(sentence);
    const TranslationOptions& o = translator_.options();
    if (!o.markUnknown) {
        if (!o.pronunciation) return {translation_.line, {}};
        transcription_ = translator_.transcribe(translation_.transcription);
        return {translation_.line, transcription_};
    }
    line_ = markUnknown(translation_.line, translation_.working, o.highlight);
    return finish();
}

TranslatedSentence TranslatorSentences::translateLine(const std::string& line) {
    struct Runs final : RunLookup {
        TranslatorSentences& s;
        explicit Runs(TranslatorSentences& steps) : s(steps) {}
        std::string_view working(std::string_view run) override {
            s.lookUp(run, true);
            return s.translation_.working;
        }
    } runs(*this);
    const TranslationOptions& o = translator_.options();
    line_ = translateKeepingLayout(line, runs, {o.highlight, o.markUnknown});
    return finish();
}

bool translateGroup(std::vector<std::string>& rows, LineSink& out, SentenceTranslator& steps,
                    const FileLayout& layout) {
    auto written = [&](const TranslatedSentence& t) {
        return out.write(t.line) &&
               (!layout.pronunciation ||
                (out.write(kPronunciationRule) && out.write(t.transcription) && out.write(" ")));
    };
    if (layout.keepLayout) return written(steps.translateLine(rows[0]));
    std::string group = joinGroup(rows);
    if (layout.formatted) group = steps.format(std::move(group));
    // Each sentence is a line of its own.
    for (const std::string& sentence : groupLines(group))
        if (!written(steps.translate(sentence))) return false;
    return true;
}

FileTranslationEnd translateText(text::LineReader& reader, LineSink& out, SentenceTranslator& steps,
                                 const FileLayout& layout) {
    using Kind = FileTranslationEnd::Kind;
    std::vector<std::string> rows;
    while (!reader.atEnd()) {
        if (steps.stop(reader)) {
            out.setEncoding(reader.encoding());
            return {Kind::Cancelled};
        }
        const GroupRead got = readGroup(reader, rows, groupLinesOf(layout));
        if (got == GroupRead::End) break;
        if (got == GroupRead::Failed) return {Kind::ReadFailed};
        if (got != GroupRead::Ok) return {Kind::Refused, got};
        // A text longer than the encoding's detection is decided as it is read.
        out.setEncoding(reader.encoding());
        if (!translateGroup(rows, out, steps, layout) || !out.groupDone())
            return {Kind::WriteFailed};
    }
    if (!reader.error().empty()) return {Kind::ReadFailed};
    out.setEncoding(reader.encoding());
    return {Kind::Done};
}

}  // namespace quenlor::engine
