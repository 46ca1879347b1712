// "apri vocabolario": loads a vocabulary file, its first page and its
// pronunciation fragments.
#include <filesystem>

#include "engine/entry_check.h"
#include "pronunciation/fragment_file.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/file_stamp.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {
namespace {

constexpr const char* kVocFilter = " File dati vocabolario (*.voc) |*.voc";
constexpr int kUnfindableNoticeMs = 10000;
// The entries "crea vocabolario da file" writes, "NAME.txt MOD".
constexpr const char* kModFilter = "|Vocabolari creati da file (*MOD)|*MOD";

// The folder holds a file whose name ends in " MOD".
bool holdsModFile(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(text::nativePath(folder), ec), end;
    for (int seen = 0; !ec && it != end && seen < 10000; it.increment(ec), ++seen) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, " MOD") == 0) return true;
    }
    return false;
}

std::string fileTitle(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string Quenlor::pronunciationPath(bool inverted) const {
    return pronunciation::fragmentFilePath(FileVoc, inverted);
}

void Quenlor::emptyTable() {
    Vocaboli.clear();
}

void Quenlor::tableFull() {
    msg(text::fromUtf8("Attenzione!!... vocabolario pieno: non si possono aggiungere altri "
                       "vocaboli oltre il numero ") +
            std::to_string(kMaxEntries),
        MsgButtons::Ok, MsgIcon::Exclamation);
}

bool Quenlor::appendEntry(std::string entry) {
    // Opening reads at most kMaxEntries entries: a longer table could be
    // saved but never read back whole.
    if (TotVoc >= kMaxEntries) {
        tableFull();
        return false;
    }
    if (Vocaboli.append(entry)) return true;
    storeFull();
    return false;
}

void Quenlor::storeFull() {
    msg(text::fromUtf8("Attenzione!!... memoria dei vocaboli piena: i vocaboli non possono "
                       "occupare più di 4 GiB"),
        MsgButtons::Ok, MsgIcon::Exclamation);
}

std::string Quenlor::vocabularyFilter() const {
    const bool mod = !UltimoMod.empty() || (!PercorsoVoc.empty() && holdsModFile(PercorsoVoc));
    return mod ? std::string(kVocFilter) + kModFilter : kVocFilter;
}

void Quenlor::aprifile_Click() {
    // Unsaved changes are offered for saving before anything changes, so
    // that Annulla leaves the window exactly as it was.
    if (!mayDropChanges(text::fromUtf8(
            "Attenzione!!... il salvataggio non è riuscito: apro comunque un altro vocabolario?")))
        return;
    // Reset unchecks verstrad without swapping the entries back: return to
    // the normal direction first, so that mark and entries stay in step.
    returnToNormalDirection();
    Reset();
    auto& dialog = c("CommonDialog1");
    const int32_t limit = kMaxEntries;
    for (;;) {
        auto chosen =
            platform_.fileDialog(FileDialogKind::Open, vocabularyFilter(), dialog.fileName);
        if (!chosen || chosen->empty()) return;
        dialog.fileName = *chosen;
        const std::string path = *chosen;
        const std::string title = fileTitle(path);

        auto fail = [&](const std::string& description) {
            dialog.fileName.clear();
            errorBox("Errore!! manca file ", description);
        };
        if (title.size() < 4) {
            fail(text::fromUtf8("Nome di file non valido: ") + title);
            return;
        }
        // The entries of "crea vocabolario da file" become a vocabulary under
        // a vocabulary's name: say so, rather than refuse the name.
        if (title.size() > 4 && title.compare(title.size() - 4, 4, " MOD") == 0) {
            msg("Attenzione!!... " + title +
                    text::fromUtf8(" contiene i vocaboli creati da file: per aprirlo come "
                                   "vocabolario rinominarlo NOME.voc, con un NOME di al più 8 "
                                   "caratteri, e creare accanto il file NOME.PRC (anche vuoto)"),
                MsgButtons::Ok, MsgIcon::Exclamation);
            continue;
        }
        const std::string name = title.substr(0, title.size() - 4);
        if (name.empty()) {
            // ".voc" alone names no vocabulary: nothing could show it.
            msg(text::fromUtf8("Attenzione!!... il nome del vocabolario non può essere vuoto: "
                               "da 1 a 8 caratteri!"),
                MsgButtons::Ok, MsgIcon::Exclamation, "lunghezza nome: 0");
            continue;
        }
        if (name.size() > 8) {
            msg("Attenzione!!... il nome del vocabolario deve essere inferiore o pari a: 8 (otto) "
                "caratteri!",
                MsgButtons::Ok, MsgIcon::Exclamation, "lunghezza nome: " + name);
            continue;
        }

        // The file is read into a store of its own: until it has been read
        // whole, the vocabulary in memory and FileVoc stay as they were, so
        // that no later save can write a wrong table over any file.
        vocab::Store fresh;
        const vocab::FileStamp stamp = vocab::stampOf(path);
        auto loaded = vocab::loadVocabulary(path, fresh, limit);
        using Status = vocab::LoadResult::Status;
        if (loaded.status == Status::CannotOpen || loaded.status == Status::ReadError) {
            fail(loaded.error);
            return;
        }
        if (loaded.status == Status::Unrepresentable) {
            dialog.fileName.clear();
            msg("Attenzione!!... " + vocab::unrepresentableLine(static_cast<size_t>(loaded.count)) +
                    ": " + path,
                MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        if (loaded.status != Status::Ok) {
            dialog.fileName.clear();
            msg(text::fromUtf8(loaded.status == Status::NotText
                                   ? "Attenzione!!... il file non è un vocabolario: contiene "
                                     "caratteri che non sono testo. "
                               : loaded.status == Status::TooLarge
                                   ? "Attenzione!!... il vocabolario è troppo grande: i suoi "
                                     "vocaboli occuperebbero più di 4 GiB. "
                                   : "Attenzione!!... il file non è un vocabolario: una riga "
                                     "supera 65536 caratteri. ") +
                    path,
                MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        if (loaded.limitReached)
            msg("Attenzione !!  Vocabolario>  " + std::to_string(limit) + " vocaboli",
                MsgButtons::Ok, MsgIcon::Exclamation);

        c("ListaVocaboli").show();
        c("VScroll1").show();
        c("elencVoc").setChecked(true);
        // The entries take the place of the old ones.
        Vocaboli.replaceAll(std::move(fresh));
        Vocaboli.setFile(path, stamp, loaded.encoding);
        Vocaboli.setTruncated(loaded.linesLeft);
        // The vocabulary before is gone with its fragments, its changes saved
        // or dropped when the command began: nothing in memory is unsaved.
        for (auto& file : StatoFilePron) file = {};
        VocModificato = 0;
        Vocaboli.markSaved();
        // The history went with the old entries; undoing back to here is
        // back to the file.
        Storia.markSaved();
        PercorsoVoc = path.substr(0, path.size() - title.size());
        c("Quenlor").setCaption(FileVoc);
        for (const char* m : {"verstrad", "traduz", "utilita"}) c(m).setEnabled(true);
        c("verstrad").setCaption("Verso:Italiano - " + name);
        c("Vocab").setCaption(c("verstrad").caption());
        // A vocabulary opens at its first page, whatever page the last one showed.
        c("VScroll1").setPosition(1);
        refreshPage();
        platform_.setDialogFolder(PercorsoVoc);

        std::vector<std::string> fragments;
        std::string error;
        auto& pron = c("ListPron");
        pron.clear();
        const vocab::FileStamp fragmentStamp = vocab::stampOf(pronunciationPath(false));
        if (!vocab::loadLines(pronunciationPath(false), fragments, error)) {
            errorBox("Errore!! manca file pronuncia - ", error);
            c("ListaVocaboli").clear();
            continue;
        }
        StatoFilePron[0].lines = fragments;
        StatoFilePron[0].stamp = fragmentStamp;
        pron.setItems(std::move(fragments));
        c("NumVoc").setCaption(std::to_string(TotVoc));
        c("Label8").setCaption(std::to_string(limit));
        for (const char* m : {"Vocabolario", "traduz", "utilita", "Pronuncia", "NuovoV", "NascOgg"})
            c(m).setEnabled(true);
        c("ListaVocaboli").setFocus();
        // Entries the look-up can never find are told in the notice, left
        // long enough to be read; the table stays as it was read.
        if (const std::string unfindable =
                engine::unfindableNotice(engine::findUnfindable(Vocaboli));
            !unfindable.empty())
            showNotice(unfindable, kUnfindableNoticeMs);
        return;
    }
}

}  // namespace quenlor::shell
