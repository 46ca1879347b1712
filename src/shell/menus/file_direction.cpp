// "verso traduzione": inverting the direction swaps the sides of every entry
// and switches the fragments to the other pronunciation file.
#include "shell/quenlor.h"
#include "vocab/file_stamp.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {

std::string Quenlor::vocabularyName() const {
    size_t slash = FileVoc.find_last_of('/');
    std::string title = slash == std::string::npos ? FileVoc : FileVoc.substr(slash + 1);
    return title.size() >= 4 ? title.substr(0, title.size() - 4) : std::string();
}

void Quenlor::returnToNormalDirection() {
    toDirection(false);
}

bool Quenlor::toDirection(bool inverted) {
    if (c("verstrad").checked() == inverted) return true;
    c("verstrad").setChecked(inverted);
    InvTrad();
    updateStemsSwitch(false);
    return c("verstrad").checked() == inverted;
}

void Quenlor::holdFragments(bool inverted) {
    auto& file = StatoFilePron[inverted];
    const auto& items = c("ListPron").items();
    if (items != file.lines)
        file.held = items;
    else
        file.held.reset();
}

void Quenlor::showFragments(bool inverted, std::vector<std::string> read,
                            const vocab::FileStamp& stamp) {
    holdFragments(!inverted);
    auto& file = StatoFilePron[inverted];
    if (file.held) {
        c("ListPron").setItems(std::move(*file.held));
        file.held.reset();
        return;
    }
    file.lines = read;
    file.stamp = stamp;
    c("ListPron").setItems(std::move(read));
}

void Quenlor::InvTrad() {
    const bool inverse = c("verstrad").checked();
    const std::string name = vocabularyName();
    const std::string normal = "Verso:Italiano - " + name;
    // The fragments of the direction wanted: its list as edited, when it
    // holds unsaved edits, or else its file.
    std::vector<std::string> fragments;
    vocab::FileStamp stamp;
    std::string error;
    auto readFragments = [&] {
        if (StatoFilePron[inverse].held) return true;
        const std::string path = pronunciationPath(inverse);
        stamp = vocab::stampOf(path);
        return vocab::loadLines(path, fragments, error);
    };

    if (inverse) {
        // The ".PRA" file is read before anything changes: when it is missing
        // the entries, the captions and the mark all stay in the normal
        // direction.
        if (!readFragments()) {
            errorBox("Errore!!... manca file pronuncia - ", error);
            c("verstrad").setCaption(normal);
            c("Vocab").setCaption(normal);
            c("Quenlor").setCaption(FileVoc);
            c("verstrad").setChecked(false);
            return;
        }
        const std::string inverseCaption = "Verso:" + name + " - Italiano";
        c("verstrad").setCaption(inverseCaption);
        c("Vocab").setCaption(inverseCaption);
        InvertiVoc = 1;
        OrdinMem();  // every entry swapped: the history starts again
        refreshPage();
        c("NumVoc").setCaption(std::to_string(TotVoc));
        showFragments(true, std::move(fragments), stamp);
        markUnchangedAsSaved();
        return;
    }

    c("verstrad").setCaption(normal);
    c("Vocab").setCaption(normal);
    InvertiVoc = 1;
    OrdinMem();  // every entry swapped: the history starts again
    c("NumVoc").setCaption(std::to_string(TotVoc));
    c("Quenlor").setCaption(FileVoc);
    if (!readFragments()) {
        // The ".PRA" fragments must not stay listed as those of the normal
        // direction: a later save would write them into the ".PRC" file.
        // Their edits stay held. The empty list is no edit of the ".PRC"
        // one; a save asks before writing it over a file that changed since
        // it was read.
        holdFragments(true);
        c("ListPron").clear();
        StatoFilePron[0].lines.clear();
        errorBox("Errore!!... ", error);
        return;
    }
    showFragments(false, std::move(fragments), stamp);
    markUnchangedAsSaved();
}

void Quenlor::markUnchangedAsSaved() {
    // Nothing unsaved: undoing back to here is back to the files.
    if (!changesUnsaved()) Storia.markSaved();
}

void Quenlor::verstrad_Click() {
    modeCommand("verstrad");
    InvTrad();
    updateStemsSwitch(false);
}

}  // namespace quenlor::shell
