#pragma once
// File translation, as the window's "traduzione file" and `quenlor translate`
// both run it: the text read in groups of four lines, each group joined,
// formatted into sentences when the text is formatted, each sentence
// translated and written with, under "inserimento pronuncia", a rule, its
// transcription and a line with one blank. What a front end adds (progress,
// cancel, the sentence's translation with its own records, counts) it adds
// through SentenceTranslator; where the lines go, through LineSink.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_groups.h"
#include "engine/translator.h"
#include "text/encoding.h"

namespace quenlor::text {
class LineReader;
}

namespace quenlor::engine {

// The line between a translation and its transcription, in the translation
// file and in the window's TestoTot.
inline const std::string kPronunciationRule(79, '-');

// Where the translation's lines go. The encoding may change while the text
// is read (a text's UTF-8 is known from its first non-ASCII bytes on); it is
// set before each group's lines and once more at the end.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void setEncoding(text::Encoding encoding) = 0;
    virtual bool write(std::string_view line) = 0;
    // After the lines of each group: a live pipeline hands them on here.
    // False stops the translation as a failed write.
    virtual bool groupDone() { return true; }
};

// A sink over a writer that has setEncoding and write (vocab::ReplacingWriter,
// text::LineWriter, cli::Output).
template <class Writer>
class WriterSink final : public LineSink {
public:
    explicit WriterSink(Writer& writer) : writer_(writer) {}
    void setEncoding(text::Encoding encoding) override { writer_.setEncoding(encoding); }
    bool write(std::string_view line) override { return writer_.write(line); }

private:
    Writer& writer_;
};

// One sentence as it is written: its translation and, with pronunciation,
// its transcription. The views hold until the next sentence is translated.
struct TranslatedSentence {
    std::string_view line, transcription;
};

// The steps a front end takes.
class SentenceTranslator {
public:
    virtual ~SentenceTranslator() = default;
    // Before each group, with the reader as far as it has read: true stops
    // the translation, keeping what was written.
    virtual bool stop(const text::LineReader&) { return false; }
    // A joined group of a formatted text: its sentences one per line.
    virtual std::string format(std::string group);
    // The translation of one sentence as cut from its group.
    virtual TranslatedSentence translate(const std::string& sentence) = 0;
    // "mantieni impaginazione": the translation of one line of the text as
    // it stands, its layout kept (layout_translation.h).
    virtual TranslatedSentence translateLine(const std::string& line) { return translate(line); }
};

// The step of engine::Translator: normalise (Filtro when on, FormString),
// look up and shape, and with pronunciation transcribe the transcription of
// the line once more, as the window's file translation does.
// With the layout kept, each run of words of a line is normalised and
// looked up so; "segna parole ignote" marks the untranslated words.
class TranslatorSentences : public SentenceTranslator {
public:
    explicit TranslatorSentences(Translator& translator) : translator_(translator) {}
    Translator& translator() const { return translator_; }
    TranslatedSentence translate(const std::string& sentence) override;
    TranslatedSentence translateLine(const std::string& line) override;

protected:
    // After each sentence or run looked up: what went in, what came out.
    virtual void looked(const Translator::Normalised&, const Translation&) {}

private:
    // Filtro, FormString and the look-up of a sentence, or of a run (its
    // working line alone).
    void lookUp(std::string_view text, bool run = false);
    TranslatedSentence finish();

    Translator& translator_;
    Translator::Normalised normalised_;
    Translation translation_;
    std::string line_, transcription_;
};

struct FileLayout {
    bool formatted = true;       // "file testo formattato": groups cut into sentences
    bool pronunciation = false;  // "inserimento pronuncia": rule, transcription, blank
    // "mantieni impaginazione": each line of the text as one line
    // (translateLine), blank lines too; nothing joined or formatted.
    bool keepLayout = false;
};

// How a file translation ended.
struct FileTranslationEnd {
    enum class Kind {
        Done,         // the whole text is written
        Cancelled,    // stop() said so; the lines of the groups before are written
        Refused,      // `refused` says why (GroupRead::NotText or TooLong)
        ReadFailed,   // the reader's error() says why
        WriteFailed,  // the sink refused a line
    } kind = Kind::Done;
    GroupRead refused = GroupRead::Ok;
};

// The lines a group is read as: four, or with the layout kept one (a last
// group may have fewer).
inline int groupLinesOf(const FileLayout& layout) {
    return layout.keepLayout ? 1 : kGroupLines;
}

// The lines of one group read (`rows`) translated into `out`, without
// groupDone; false when the sink refused a line.
bool translateGroup(std::vector<std::string>& rows, LineSink& out, SentenceTranslator& steps,
                    const FileLayout& layout);

// Translates the text of `reader` into `out`, group by group. Exceptions of
// the steps (out of memory, a transcription too long) pass to the caller.
FileTranslationEnd translateText(text::LineReader& reader, LineSink& out, SentenceTranslator& steps,
                                 const FileLayout& layout);

}  // namespace quenlor::engine
