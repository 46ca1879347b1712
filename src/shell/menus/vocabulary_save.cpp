// "riordino e scrittura su disco" and "esci": sorting the table, writing it
// back to its file, reading it again, and the fragments.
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
        case Status::TooLarge:
            return text::fromUtf8("i vocaboli occuperebbero più di 4 GiB");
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

    if (Vocaboli.truncated()) {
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
    if (!mayOverwrite(FileVoc, Vocaboli.stamp(), "i vocaboli")) return;
    showNotice("Attendere ordinamento totale !!", 3000);
    returnToNormalDirection();
    Quicksort(Vocaboli, 1, TotVoc);

    // The new file replaces the old one only once it is whole and on disk.
    vocab::ReplacingWriter writer;
    // What the rewrite drops and cleans, for the history, so that earlier
    // steps undo onto the table as saved.
    const bool record = Storia.listening();
    std::vector<vocab::Placed> dropped, cleaned;
    int32_t lines = 0, nextSlot = 1;
    auto write = [&](std::string_view line, int32_t slot) {
        ++lines;
        if (record) {
            for (; nextSlot < slot; ++nextSlot)
                dropped.push_back({nextSlot, std::string(Vocaboli[nextSlot])});
            nextSlot = slot + 1;
            if (line != Vocaboli[slot]) {
                dropped.push_back({slot, std::string(Vocaboli[slot])});
                cleaned.push_back({lines, std::string(line)});
            }
        }
        return writer.write(line);
    };
    // The file keeps the encoding it was opened in.
    // No line is written that opening would refuse.
    bool written = writer.open(FileVoc) && (writer.setEncoding(Vocaboli.encoding()), true) &&
                   (writer.refuseUnreadableLines(), true) && vocab::cleanForSave(Vocaboli, write) &&
                   writer.commit();
    if (!written) {
        errorBox("Errore!! ",
                 writer.error() +
                     text::fromUtf8(" - il vocabolario non è stato salvato: il file ") + FileVoc +
                     text::fromUtf8(" è rimasto com'era"));
        SalvataggioFallito = true;
        return;
    }

    Vocaboli.setStamp(vocab::stampOf(FileVoc));

    // Memory takes exactly what was written. It is read into a store of
    // its own, so that a reading cut short (out of memory, say) leaves the
    // sorted table whole.
    const int32_t limit = kMaxEntries;
    vocab::Store fresh;
    const vocab::LoadResult loaded = vocab::loadVocabulary(FileVoc, fresh, limit);
    if (loaded.status == vocab::LoadResult::Status::CannotOpen) {
        // Nothing was read: memory keeps the sorted table.
        errorBox("Errore!! ", loaded.error +
                                  text::fromUtf8(" - il vocabolario è stato salvato in ") +
                                  FileVoc + text::fromUtf8(" ma non è stato possibile rileggerlo"));
        SalvataggioFallito = true;
        return;
    }
    if (record && loaded.status == vocab::LoadResult::Status::Ok && fresh.count() == lines) {
        for (; nextSlot <= TotVoc; ++nextSlot)
            dropped.push_back({nextSlot, std::string(Vocaboli[nextSlot])});
        Vocaboli.replaceAll(std::move(fresh), std::move(dropped), std::move(cleaned));
    } else {
        Vocaboli.replaceAll(std::move(fresh));  // the history starts again
    }
    if (loaded.status != vocab::LoadResult::Status::Ok) {
        // The file is whole, memory is not: it must not be written over it.
        Vocaboli.setTruncated(true);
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
    Vocaboli.setTruncated(loaded.linesLeft);
    Vocaboli.markSaved();
    Storia.markSaved();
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
    const std::vector<std::string> before = items;
    const bool written = ScriviPronuncia(inverted, items);
    if (written) {
        file.lines = items;
        file.stamp = vocab::stampOf(path);
    }
    if (shown) {
        c("ListPron").setItems(std::move(items));
        noteFragments(before);  // the sorted list joins the last step
    } else if (written)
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
    return VocModificato == 1 || Vocaboli.modified() || fragmentsUnsaved();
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
