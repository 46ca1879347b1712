#include "engine/file_translation.h"

#include <vector>

#include "engine/normalise.h"
#include "text/lines.h"

namespace quenlor::engine {

std::string SentenceTranslator::format(std::string group) {
    return formatText(group);
}

TranslatedSentence TranslatorSentences::translate(const std::string& sentence) {
    normalised_ = translator_.normalise(sentence);
    translation_ = translator_.translate(normalised_.line, normalised_.original);
    if (!translator_.options().pronunciation) return {translation_.line, {}};
    transcription_ = translator_.transcribe(translation_.transcription);
    return {translation_.line, transcription_};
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
        // A last group of fewer than four lines is translated as it is.
        const GroupRead got = readGroup(reader, rows);
        if (got == GroupRead::End) break;
        if (got == GroupRead::Failed) return {Kind::ReadFailed};
        if (got != GroupRead::Ok) return {Kind::Refused, got};
        // A text longer than the encoding's detection is decided as it is read.
        out.setEncoding(reader.encoding());
        std::string group = joinGroup(rows);
        if (layout.formatted) group = steps.format(std::move(group));
        // Each sentence is a line of its own.
        for (const std::string& sentence : groupLines(group)) {
            const TranslatedSentence t = steps.translate(sentence);
            if (!out.write(t.line)) return {Kind::WriteFailed};
            if (layout.pronunciation &&
                !(out.write(kPronunciationRule) && out.write(t.transcription) && out.write(" ")))
                return {Kind::WriteFailed};
        }
        if (!out.groupDone()) return {Kind::WriteFailed};
    }
    if (!reader.error().empty()) return {Kind::ReadFailed};
    out.setEncoding(reader.encoding());
    return {Kind::Done};
}

}  // namespace quenlor::engine
