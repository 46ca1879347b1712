// "verso traduzione": inverting the direction swaps the sides of every entry
// and switches the fragments to the other pronunciation file.
#include "shell/quenlor.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {

std::string Quenlor::vocabularyName() const {
    size_t slash = FileVoc.find_last_of('/');
    std::string title = slash == std::string::npos ? FileVoc : FileVoc.substr(slash + 1);
    return title.size() >= 4 ? title.substr(0, title.size() - 4) : std::string();
}

void Quenlor::returnToNormalDirection() {
    if (!c("verstrad").checked()) return;
    c("verstrad").setChecked(false);
    InvTrad();
}

void Quenlor::InvTrad() {
    const std::string name = vocabularyName();
    const std::string normal = "Verso:Italiano - " + name;
    std::vector<std::string> fragments;
    std::string error;

    if (c("verstrad").checked()) {
        // The ".PRA" file is read before anything changes: when it is missing
        // the entries, the captions and the mark all stay in the normal
        // direction.
        if (!vocab::loadLines(pronunciationPath(true), fragments, error)) {
            errorBox("Errore!!... manca file pronuncia - ", error);
            c("verstrad").setCaption(normal);
            c("Vocab").setCaption(normal);
            c("Quenlor").setCaption(FileVoc);
            c("verstrad").setChecked(false);
            return;
        }
        const std::string inverse = "Verso:" + name + " - Italiano";
        c("verstrad").setCaption(inverse);
        c("Vocab").setCaption(inverse);
        InvertiVoc = 1;
        OrdinMem();
        refreshPage();
        c("NumVoc").setCaption(std::to_string(TotVoc));
        c("ListPron").setItems(std::move(fragments));
        return;
    }

    c("verstrad").setCaption(normal);
    c("Vocab").setCaption(normal);
    InvertiVoc = 1;
    OrdinMem();
    c("NumVoc").setCaption(std::to_string(TotVoc));
    c("Quenlor").setCaption(FileVoc);
    if (!vocab::loadLines(pronunciationPath(false), fragments, error)) {
        // The ".PRA" fragments must not stay listed as those of the normal
        // direction: a later save would write them into the ".PRC" file.
        c("ListPron").clear();
        errorBox("Errore!!... ", error);
        return;
    }
    c("ListPron").setItems(std::move(fragments));
}

void Quenlor::verstrad_Click() {
    modeCommand("verstrad");
    InvTrad();
}

}  // namespace quenlor::shell
