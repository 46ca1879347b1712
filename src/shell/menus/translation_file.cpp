// "traduzione file": a text file is translated in groups of four lines into
// TestoTot and into the companion ".ASC" file beside it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "engine/file_translation.h"
#include "engine/text_groups.h"
#include "shell/command_progress.h"
#include "shell/menus/translation_rows.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {
namespace {

constexpr const char* kTextFilter = " File dati Testo (*.txt) |*.txt";

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(text::nativePath(a), text::nativePath(b), ec) && !ec;
}

// A NUL byte means the file is not text. False when the file cannot be read
// (the open that follows reports why).
bool holdsNul(const std::string& path) {
    std::FILE* f = std::fopen(text::nativePath(path).c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    bool found = false;
    size_t n;
    while (!found && (n = std::fread(buf, 1, sizeof buf, f)) > 0) found = std::memchr(buf, '\0', n);
    std::fclose(f);
    return found;
}

}  // namespace

void Quenlor::tradFil_Click() {
    const bool on = modeCommand("tradFil");
    // Switched off, the caption stays "Selezione": it names no mode.
    if (on) c("Selezion").setCaption(c("tradFil").caption());
    auto& out = c("TestoTot");
    if (!on) {
        out.setText("");
        out.hide();
        return;
    }

    auto& dialog = c("CommonDialog");
    auto chosen = platform_.fileDialog(FileDialogKind::Open, kTextFilter, dialog.fileName);
    if (!chosen) {
        c("tradFil").setChecked(false);
        c("Selezion").setCaption("Selezione");
        return;
    }
    dialog.fileName = *chosen;
    out.show();
    out.setText("");

    // Rows are gathered here and shown once; a failure shows what was done.
    std::string tot;
    auto fail = [&](const std::string& description) {
        platform_.progressEnd();
        out.setText(std::move(tot));
        dialog.fileName.clear();
        errorBox("Errore!! ", description);
    };
    const std::string input = *chosen;
    const std::string output = engine::translationPath(input);
    // The input is checked before the output is created, so that a wrong
    // choice leaves no file behind.
    std::string error;
    if (!text::checkRegularFile(input, error)) {
        fail(error);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(text::nativePath(output), ec) &&
        !text::checkRegularFile(output, error)) {
        fail(error);
        return;
    }
    if (sameFile(input, output)) {
        fail(text::fromUtf8("il file da tradurre e il file della traduzione coincidono: ") + input);
        return;
    }
    if (holdsNul(input)) {
        fail(engine::refusal(engine::GroupRead::NotText, input));
        return;
    }

    // Both files are closed by their destructors on every path.
    text::LineReader reader;
    reader.keepForeign(true);
    if (!reader.open(input)) {
        fail(reader.error());
        return;
    }
    // The translation is written in the encoding of the text, into a new
    // file that takes the place of the old one only once it is complete (or
    // cancelled): a failure or a kill leaves the old one as it was.
    const bool existed = std::filesystem::exists(text::nativePath(output), ec);
    const std::string untouched = " - " + engine::untouched(output, existed);
    vocab::ReplacingWriter writer;
    if (!writer.open(output)) {
        fail(writer.error() + ": " + output);
        return;
    }
    // The progress goes away however the translation ends, and so do the
    // fragment file read once for all the lines (when it reads at all: a
    // failing one is read and reported line by line, as without it) and the
    // table held by the translator from line to line.
    struct Held {
        Quenlor& q;
        ~Held() {
            q.platform().progressEnd();
            q.FrammentiLetti.reset();
            q.TabellaFerma = false;
            q.conteggio = nullptr;
        }
    } held{*this};
    engine::WordCounts counts;
    conteggio = &counts;
    translator.setTable(Vocaboli);
    TabellaFerma = true;
    if (c("inserPron").checked()) {
        std::vector<std::string> fragments;
        std::string unused;
        if (vocab::loadLines(pronunciationPath(c("verstrad").checked()), fragments, unused))
            FrammentiLetti = std::move(fragments);
    }

    // The shared routine reads, cuts and writes; the window shows the
    // progress, formats with its own routine and translates each sentence as
    // "traduzione testo" does, on its own line state (script-visible as
    // `var fraseTrad`, `var frasePron`, ...), gathering the rows of TestoTot.
    struct Steps : engine::SentenceTranslator {
        Quenlor& q;
        CommandProgress& progress;
        std::string& tot;
        Steps(Quenlor& window, CommandProgress& shown, std::string& rows)
            : q(window), progress(shown), tot(rows) {}

        bool stop(const text::LineReader& reader) override {
            return progress.at(int64_t(reader.consumed()), int64_t(reader.size()));
        }
        std::string format(std::string group) override {
            return q.throughFrase(&Quenlor::FormattaTesto, std::move(group));
        }
        engine::TranslatedSentence translate(const std::string& sentence) override {
            q.line.fraseTrad = sentence;
            if (q.c("FilTest").checked())
                q.line.fraseTrad = q.throughFrase(&Quenlor::Filtro, q.line.fraseTrad);
            q.line.fraseTrad = q.throughFrase(&Quenlor::FormString, q.line.fraseTrad);
            menus::translateIntoRows(q, tot);
            return {q.line.fraseTrad, q.line.frasePron};
        }
        engine::TranslatedSentence translateLine(const std::string& sourceLine) override {
            q.line.fraseTrad = sourceLine;
            menus::translateIntoRows(q, tot);
            return {q.line.fraseTrad, q.line.frasePron};
        }
    };
    CommandProgress progress(platform_, text::fromUtf8("Traduzione del file ") + input);
    Steps steps(*this, progress, tot);

    using Kind = engine::FileTranslationEnd::Kind;
    engine::FileTranslationEnd end;
    startTranslation();
    try {
        engine::WriterSink<vocab::ReplacingWriter> sink(writer);
        end = engine::translateText(
            reader, sink, steps,
            {c("fileFor").checked(), c("inserPron").checked(), c("mantImp").checked()});
    } catch (const std::bad_alloc&) {
        fail(text::describeError(ENOMEM) + untouched);
        return;
    } catch (const std::exception& e) {
        fail(e.what() + untouched);
        return;
    }
    if (end.kind == Kind::Refused) {
        fail(engine::refusal(end.refused, input) + untouched);
        return;
    }
    if (end.kind == Kind::WriteFailed) {
        fail(writer.error() + ": " + output + untouched);
        return;
    }
    platform_.progressEnd();
    if (end.kind == Kind::ReadFailed) {
        fail(reader.error() + untouched);
        return;
    }
    // Cancelled, the file keeps what was translated so far.
    if (!writer.commit()) {
        fail(writer.error() + ": " + output + untouched);
        return;
    }
    reader.close();
    out.setText(std::move(tot));
    showResult("traduzione scritta in " + output, "TestoTot");
    showWordCounts(counts);
    if (end.kind == Kind::Cancelled)
        msg(text::fromUtf8("Traduzione interrotta: il file ") + output +
                text::fromUtf8(" contiene la traduzione fin qui"),
            MsgButtons::Ok, MsgIcon::Exclamation);
    if (reader.unmappable())
        msg("Attenzione! " + std::to_string(reader.unmappable()) +
                text::fromUtf8(" caratteri del testo non hanno un codice Windows-1252: sono "
                               "passati come erano"),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace quenlor::shell
