// "riordino e scrittura su disco" and "esci": sorting the table, writing it
// back to its file, reading it again, and the fragments.
#include <new>

#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/file_stamp.h"
#include "vocab/save_clean.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {
namespace {

std::string loadFailure(const vocab::LoadResult& r) {
    using Status = vocab::LoadResult::Status;
    switch (r.status) {
        case Status::NotText:
            return text::fromUtf8("il file contiene caratteri che non sono testo");
        case Status::LineTooLong:
            return "una riga supera 65536 caratteri";
        case Status::Unrepresentable:
            return vocab::unrepresentableLine(static_cast<size_t>(r.count));
        default:
            return r.error;
    }
}

}  // namespace

void Quenlor::OrdinamentoVocab() {
    SalvataggioFallito = false;
    if (c("rioPron").checked()) {
        showNotice("Attendere ordinamento pronuncia!", 2000);
        if (!writeFragments(false)) return;
        c("riorVoc").setChecked(false);
        // Only the fragments were written: entry changes stay marked.
        VocModificato = 0;
        return;
    }

    if (VocTroncato) {
        // The file holds more entries than memory; writing memory over it
        // would lose them.
        msg(text::fromUtf8("Attenzione!!... il file ") + FileVoc +
                text::fromUtf8(
                    " contiene più di 500000 vocaboli e in memoria ne sono stati caricati "
                    "solo 500000: riscriverlo cancellerebbe gli altri, perciò il "
                    "vocabolario non viene salvato."),
            MsgButtons::Ok, MsgIcon::Exclamation);
        c("riorVoc").setChecked(false);
        c("Selezion").setCaption("Selezione");
        SalvataggioFallito = true;
        return;
    }

    if (msg("Ordinamento alfabetico vocabolario..continuo?", MsgButtons::YesNo,
            MsgIcon::Question) == MsgAnswer::No) {
        c("riorVoc").setChecked(false);
        c("Selezion").setCaption("Selezione");
        // Declined: nothing is saved, which leaving must not take for a save.
        SalvataggioFallito = true;
        return;
    }
    // Nothing is written on No; the entries stay in memory, still to be saved.
    if (!mayOverwrite(FileVoc, StatoFileVoc, "i vocaboli")) return;
    showNotice("Attendere ordinamento totale !!", 3000);
    returnToNormalDirection();
    Quicksort(Vocaboli, 1, TotVoc);

    // The new file replaces the old one only once it is whole and on disk.
    vocab::ReplacingWriter writer;
    // The file keeps the encoding it was opened in.
    // No line is written that opening would refuse.
    bool written = writer.open(FileVoc) && (writer.setEncoding(vocEncoding), true) &&
                   (writer.refuseUnreadableLines(), true) &&
                   vocab::cleanForSave(Vocaboli, TotVoc,
                                       [&](std::string_view line) { return writer.write(line); }) &&
                   writer.commit();
    if (!written) {
        errorBox("Errore!! ",
                 writer.error() +
                     text::fromUtf8(" - il vocabolario non è stato salvato: il file ") + FileVoc +
                     text::fromUtf8(" è rimasto com'era"));
        SalvataggioFallito = true;
        return;
    }

    StatoFileVoc = vocab::stampOf(FileVoc);

    // Memory takes exactly what was written. The slots are reused in place;
    // those past the new count are emptied.
    const int32_t limit = kMaxEntries;
    vocab::LoadResult loaded;
    try {
        loaded = vocab::loadVocabulary(FileVoc, Vocaboli, limit);
    } catch (const std::bad_alloc&) {
        // Memory holds part of the file: it must never be written over it.
        VocTroncato = true;
        throw;
    }
    if (loaded.status == vocab::LoadResult::Status::CannotOpen) {
        // Nothing was read: memory keeps the sorted table.
        errorBox("Errore!! ", loaded.error +
                                  text::fromUtf8(" - il vocabolario è stato salvato in ") +
                                  FileVoc + text::fromUtf8(" ma non è stato possibile rileggerlo"));
        SalvataggioFallito = true;
        return;
    }
    TotVoc = loaded.count;
    for (int32_t i = TotVoc + 1; i <= kLastSlot; ++i)
        if (!Vocaboli[i].empty()) std::string().swap(Vocaboli[i]);
    if (loaded.status != vocab::LoadResult::Status::Ok) {
        // The file is whole, memory is not: it must not be written over it.
        VocTroncato = true;
        c("NumVoc").setCaption(std::to_string(TotVoc));
        refreshPage();
        errorBox("Errore!! ",
                 loadFailure(loaded) + text::fromUtf8(" - il vocabolario è stato salvato in ") +
                     FileVoc +
                     text::fromUtf8(" ma non è stato possibile rileggerlo: riaprirlo prima "
                                    "di salvare di nuovo"));
        SalvataggioFallito = true;
        return;
    }
    if (loaded.limitReached)
        msg("Attenzione !!  Vocabolario>  " + std::to_string(limit) + " vocaboli", MsgButtons::Ok,
            MsgIcon::Exclamation);
    VocTroncato = loaded.linesLeft;
    VociModificate = false;
    c("NumVoc").setCaption(std::to_string(TotVoc));
    refreshPage();

    if (!writeFragments(true)) return;
    c("riorVoc").setChecked(false);
    VocModificato = 0;
}

bool Quenlor::mayOverwrite(const std::string& path, const vocab::FileStamp& stamp,
                           const char* contents) {
    if (vocab::stampOf(path) == stamp ||
        msg(text::fromUtf8("Attenzione!!... il file ") + path +
                text::fromUtf8(" è stato cambiato su disco dopo l'apertura, forse da un altro "
                               "programma: lo sovrascrivo con ") +
                contents + " in memoria?",
            MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes)
        return true;
    c("riorVoc").setChecked(false);
    c("Selezion").setCaption("Selezione");
    SalvataggioFallito = true;
    return false;
}

bool Quenlor::writeFragments(bool bothDirections) {
    const bool shown = c("verstrad").checked();
    if (!writeFragmentList(shown)) return false;
    // The other direction's list is written only when it holds edits.
    return !bothDirections || !StatoFilePron[!shown].held || writeFragmentList(!shown);
}

bool Quenlor::writeFragmentList(bool inverted) {
    auto& file = StatoFilePron[inverted];
    const bool shown = inverted == c("verstrad").checked();
    const std::string path = pronunciationPath(inverted);
    // On No the file and the list stay as they are.
    if (!mayOverwrite(path, file.stamp, "i frammenti")) return false;
    std::vector<std::string> items = shown ? c("ListPron").items() : *file.held;
    const bool written = ScriviPronuncia(inverted, items);
    if (written) {
        file.lines = items;
        file.stamp = vocab::stampOf(path);
    }
    if (shown)
        c("ListPron").setItems(std::move(items));
    else if (written)
        file.held.reset();
    else
        file.held = std::move(items);
    if (written) return true;
    // VocModificato stays set: leaving the program offers the save again.
    errorBox(
        "Errore!! ",
        ErrPronuncia +
            (PronunciaScritta
                 ? text::fromUtf8(" - i frammenti di pronuncia sono stati salvati in ") + path +
                       text::fromUtf8(" ma non è stato possibile rileggerli")
                 : text::fromUtf8(" - i frammenti di pronuncia non sono stati salvati: il file ") +
                       path + text::fromUtf8(" è rimasto com'era")));
    SalvataggioFallito = true;
    return false;
}

void Quenlor::riorVoc_Click() {
    if (!modeCommand("riorVoc")) return;
    c("Selezion").setCaption(c("riorVoc").caption());
    OrdinamentoVocab();
}

bool Quenlor::fragmentsUnsaved() {
    const bool shown = c("verstrad").checked();
    return StatoFilePron[!shown].held || c("ListPron").items() != StatoFilePron[shown].lines;
}

bool Quenlor::changesUnsaved() {
    return VocModificato == 1 || VociModificate || fragmentsUnsaved();
}

bool Quenlor::mayDropChanges(const std::string& ifNotSaved) {
    if (!changesUnsaved()) return true;
    // The question desktop programs ask: Annulla stays, so that one click
    // never throws work away.
    const auto answer =
        msg("Attenzione!!...vocaboli in memoria modificati salvo?", MsgButtons::YesNoCancel,
            MsgIcon::Exclamation, look.TradCorr + "   Attenzione !!");
    if (answer == MsgAnswer::Cancel) return false;
    if (answer == MsgAnswer::No) return true;
    OrdinamentoVocab();
    // A save that failed or was declined leaves the changes only in memory:
    // going on now would lose them, so the user decides.
    return (!SalvataggioFallito && !changesUnsaved()) ||
           msg(ifNotSaved, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes;
}

bool Quenlor::mayLeave() {
    return mayDropChanges(
        text::fromUtf8("Attenzione!!... il salvataggio non è riuscito: esco comunque?"));
}

void Quenlor::esci_Click() {
    if (mayLeave()) throw ProgramExit{};
}

// The close button asks what "esci" asks.
void Quenlor::Form_QueryUnload(int& Cancel) {
    Cancel = mayLeave() ? 0 : 1;
}

}  // namespace quenlor::shell
