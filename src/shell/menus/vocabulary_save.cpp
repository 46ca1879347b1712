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
        if (!writeFragments()) return;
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
        return;
    }
    if (vocab::stampOf(FileVoc) != StatoFileVoc &&
        msg(text::fromUtf8("Attenzione!!... il file ") + FileVoc +
                text::fromUtf8(" è stato cambiato su disco dopo l'apertura, forse da un altro "
                               "programma: lo sovrascrivo con i vocaboli in memoria?"),
            MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::No) {
        // Nothing is written; the entries stay in memory, still to be saved.
        c("riorVoc").setChecked(false);
        c("Selezion").setCaption("Selezione");
        SalvataggioFallito = true;
        return;
    }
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

    if (!writeFragments()) return;
    c("riorVoc").setChecked(false);
    VocModificato = 0;
}

bool Quenlor::writeFragments() {
    if (ScriviPronuncia()) return true;
    // VocModificato stays set: leaving the program offers the save again.
    const std::string path = pronunciationPath(c("verstrad").checked());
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

bool Quenlor::mayLeave(bool noStays) {
    if (VocModificato != 1 && !VociModificate) return true;
    auto answer = msg("Attenzione!!...vocaboli in memoria modificati salvo?", MsgButtons::YesNo,
                      MsgIcon::Exclamation, look.TradCorr + "   Attenzione !!");
    if (answer != MsgAnswer::Yes) return !noStays;
    OrdinamentoVocab();
    // A save that failed leaves the changes only in memory: leaving now
    // would lose them, so the user decides.
    return !SalvataggioFallito ||
           msg(text::fromUtf8("Attenzione!!... il salvataggio non è riuscito: esco comunque?"),
               MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes;
}

void Quenlor::esci_Click() {
    if (mayLeave(false)) throw ProgramExit{};
}

// The close button asks what "esci" asks; answering No keeps the window
// open, so that a slip of the mouse never throws work away.
void Quenlor::Form_QueryUnload(int& Cancel) {
    Cancel = mayLeave(true) ? 0 : 1;
}

}  // namespace quenlor::shell
