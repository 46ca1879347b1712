// "Nuovo Vocabolario": "crea vocabolario" and its panel CreaVoc, which makes a
// new vocabulary, empty or an extract of the open one, beside the open one.
#include "creation/new_vocabulary.h"

#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/line_limit.h"

namespace quenlor::shell {
namespace {

const char* nameFaultText(creation::NameFault fault) {
    using creation::NameFault;
    switch (fault) {
        case NameFault::Empty:
            return "Attenzione!!... il nome del vocabolario è vuoto!";
        case NameFault::TooLong:
            return "Attenzione!!... il nome del vocabolario deve essere inferiore o pari a: 8 "
                   "(otto) caratteri!";
        case NameFault::Separator:
            return "Attenzione!!... il nome del vocabolario non può contenere \"/\" o \"\\\"!";
        case NameFault::ParentFolder:
            return "Attenzione!!... il nome del vocabolario non può contenere \"..\"!";
        case NameFault::Dot:
            return "Attenzione!!... il nome del vocabolario non può essere \".\"!";
        case NameFault::Control:
            return "Attenzione!!... il nome del vocabolario non può contenere caratteri di "
                   "controllo (a capo, tabulazione...)!";
        case NameFault::None:
            break;
    }
    return "";
}

}  // namespace

void Quenlor::NuovoVoc_Click() {
    if (!modeCommand("NuovoVoc")) {
        c("CreaVoc").hide();
        return;
    }
    c("Check8").setVisible(c("verstrad").checked());
    c("Selezion").setCaption("Crea Nuovo Vocabolario");
    c("CreaVoc").show();
    c("Text1").setText("");
}

void Quenlor::Command1_Click() {
    if (c("Text1").text().empty()) return;
    // The name is checked before anything changes, so that a refused name
    // leaves the direction and the disk as they were.
    const std::string name(text::trimBlanks(c("Text1").text()));
    if (auto fault = creation::checkName(name); fault != creation::NameFault::None) {
        msg(text::fromUtf8(nameFaultText(fault)), MsgButtons::Ok, MsgIcon::Exclamation,
            "nome: " + text::excerpt(name));
        return;
    }

    if (c("Check8").value() != 1) returnToNormalDirection();

    // Any of the three files, in any letter case of its extension, keeps
    // the name from being used: none of a user's files is written over.
    std::string found, error;  // found: the name of the file that exists
    if (creation::vocabularyFilesExist(PercorsoVoc, name, found, error)) {
        msg("Attenzione!!.. vocabolario esistente", MsgButtons::Ok, MsgIcon::Exclamation);
        c("Text1").setText("");
        return;
    }
    if (!error.empty()) {
        errorBox("Errore!! ", error);
        return;
    }

    creation::ExtractChoice choice;
    choice.words[1] = c("Check0").value() == 1;
    for (int n = 2; n <= 7; ++n) choice.words[n] = c("Check" + std::to_string(n)).value() == 1;
    choice.notations = c("Check1").value() == 1;
    choice.dropRepeated = c("Check9").value() == 1;
    choice.forbidden = c("Text6").text();

    // The new file is in Windows-1252; an entry too long for a line of it
    // is left out, and the user told.
    creation::NewVocabularyFiles files;
    bool ok = files.create(PercorsoVoc, name);
    int32_t tooLong = 0;
    for (int32_t i = 1; ok && i <= TotVoc; ++i) {
        if (!creation::selectEntry(Vocaboli[i], Vocaboli[i - 1], choice)) continue;
        if (vocab::lineFits(Vocaboli[i], text::Encoding::Cp1252))
            ok = files.write(Vocaboli[i]);
        else
            ++tooLong;
    }
    ok = ok && files.finish();
    if (!ok) {
        // No partial set is left behind; the panel stays open for another try.
        errorBox("Errore!! ", files.error());
        return;
    }

    c("NuovoVoc").setChecked(false);
    showResult("nuovo vocabolario scritto: " + PercorsoVoc + name + ".VOC", "Command1");
    c("CreaVoc").hide();
    c("Selezion").setCaption("Selezione");
    c("Check8").setValue(0);
    c("Text6").setText("");
    if (tooLong > 0)
        msg(text::fromUtf8("Attenzione!!... vocaboli non copiati nel nuovo vocabolario perché di "
                           "oltre ") +
                vocab::lineLimit(text::Encoding::Cp1252) + ": " + std::to_string(tooLong),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace quenlor::shell
