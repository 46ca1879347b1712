// The main window's controls: names, kinds, captions, initial texts, states
// and places. Window units are characters (120 twips across, 240 down);
// controls inside frames are placed in twips.
#include <string_view>

#include "shell/menu_table.h"
#include "shell/quenlor.h"
#include "shell/texts.h"
#include "text/cp1252.h"

namespace quenlor::shell {
namespace {

struct ControlDef {
    const char* name;
    Kind kind;
    const char* parent;
    const char* caption;  // caption, or initial text of a text box
    bool visible;
    double top, left, width, height;
};

constexpr bool shown = true, hidden = false;

const ControlDef kControls[] = {
    {"Selezion", Kind::Label, "", "Selezione", shown, 1.5, 6, 60, 1.2},
    {"RigaTrad", Kind::Frame, "", "Riga di Traduzione:", hidden, 4, 6, 115, 20},
    {"TestoIn", Kind::TextBox, "RigaTrad", "", shown, 360, 120, 13560, 1300},
    {"TestoOut", Kind::TextBox, "RigaTrad", "", shown, 1800, 120, 13560, 1300},
    {"TestoPron", Kind::TextBox, "RigaTrad", "", shown, 3240, 120, 13560, 1300},
    {"TradTesto", Kind::TextBox, "", "incolla il testo e batti invio", hidden, 4, 6, 115, 20},
    {"TestoTot", Kind::TextBox, "", "", hidden, 4, 6, 115, 20},
    {"Text4", Kind::TextBox, "", "", hidden, 30, 70, 40, 1.5},
    {"GestCont", Kind::Frame, "", "Gestione Avanzata", hidden, 4, 6, 115, 28},
    {"TestoGest1", Kind::TextBox, "GestCont", "Lingua madre!", shown, 360, 480, 6615, 5500},
    {"TestoGest2", Kind::TextBox, "GestCont", "Testo tradotto", shown, 360, 7200, 6480, 5500},
    {"ComGest", Kind::Button, "GestCont", "Gestione Avanzata", shown, 6000, 480, 2400, 480},
    {"ComAnalisi", Kind::Button, "GestCont", "Crea Frammenti", shown, 6120, 3120, 2000, 400},
    {"LabelSx", Kind::Label, "GestCont", "", shown, 6120, 5400, 1500, 300},
    {"LabelDx", Kind::Label, "GestCont", "", shown, 6120, 7000, 1500, 300},
    {"CarIns", Kind::Frame, "", "", hidden, 28.5, 78, 42, 2.5},
    {"Label5", Kind::Label, "CarIns", "scrivi o incolla il carattere:", shown, 200, 120, 3900, 300},
    {"Car", Kind::TextBox, "CarIns", "", shown, 150, 4140, 600, 330},
    {"Frame1", Kind::Frame, "", " Impostazione applicazioni ", hidden, 4, 6, 40, 16.5},
    {"Label2", Kind::Label, "Frame1", "somiglianza vocaboli:", shown, 480, 240, 2600, 300},
    {"Text2", Kind::TextBox, "Frame1", "2", shown, 420, 3000, 600, 330},
    {"Label3", Kind::Label, "Frame1", "vocaboli da permutare:", shown, 1080, 240, 2600, 300},
    {"Text3", Kind::TextBox, "Frame1", "5", shown, 1020, 3000, 600, 330},
    {"Label4", Kind::Label, "Frame1", "trad.lett.vocaboli frase:", shown, 1680, 240, 2600, 300},
    {"Text5", Kind::TextBox, "Frame1", "1", shown, 1620, 3000, 600, 330},
    {"Label12", Kind::Label, "Frame1", "dizionario radici, verso normale:", shown, 2280, 240, 4320,
     300},
    {"Text7", Kind::TextBox, "Frame1", "", shown, 2580, 240, 4320, 330},
    {"Label13", Kind::Label, "Frame1", "dizionario radici, verso inverso:", shown, 3060, 240, 4320,
     300},
    {"Text8", Kind::TextBox, "Frame1", "", shown, 3360, 240, 4320, 330},
    {"CreaVoc", Kind::Frame, "", "Creazione Nuovo Vocabolario", hidden, 4, 6, 115, 20},
    {"Label1", Kind::Label, "CreaVoc", "Nome Vocabolario:", shown, 480, 240, 2000, 300},
    {"Text1", Kind::TextBox, "CreaVoc", "", shown, 420, 2400, 2400, 330},
    {"Check1", Kind::CheckBox, "CreaVoc", "Notazioni", shown, 1080, 240, 1800, 300},
    {"Check0", Kind::CheckBox, "CreaVoc", "1 voc.", shown, 1560, 240, 1200, 300},
    {"Check2", Kind::CheckBox, "CreaVoc", "2 voc.", shown, 1560, 1560, 1200, 300},
    {"Check3", Kind::CheckBox, "CreaVoc", "3 voc.", shown, 1560, 2880, 1200, 300},
    {"Check4", Kind::CheckBox, "CreaVoc", "4 voc.", shown, 1560, 4200, 1200, 300},
    {"Check5", Kind::CheckBox, "CreaVoc", "5 voc.", shown, 1560, 5520, 1200, 300},
    {"Check6", Kind::CheckBox, "CreaVoc", "6 voc.", shown, 1560, 6840, 1200, 300},
    {"Check7", Kind::CheckBox, "CreaVoc", "> 6 voc.", shown, 1560, 8160, 1800, 300},
    {"Check8", Kind::CheckBox, "CreaVoc", "blocca inverti verso vocab.", hidden, 2160, 240, 3600,
     300},
    {"Check9", Kind::CheckBox, "CreaVoc", "Elimina Sinonimi", shown, 2160, 4200, 2400, 300},
    {"Label6", Kind::Label, "CreaVoc", "elimina i vocaboli con la seguente stringa:", shown, 2760,
     240, 5000, 300},
    {"Text6", Kind::TextBox, "CreaVoc", "", shown, 3120, 240, 4800, 330},
    {"Command1", Kind::Button, "CreaVoc", "Crea", shown, 3840, 240, 1500, 480},
    {"LimitiTx", Kind::TextBox, "", "", hidden, 4, 6, 80, 32},
    {"Logo", Kind::Frame, "", "", hidden, 6, 30, 50, 14},
    {"Image1", Kind::Image, "Logo", "", shown, 480, 480, 2400, 2400},
    {"Label11", Kind::Label, "Logo", "versione 2.0", shown, 1200, 3360, 2400, 360},
    {"Shape1", Kind::Shape, "Logo", "", shown, 240, 240, 5520, 2880},
    {"ListaVocaboli", Kind::ListBox, "", "", hidden, 4, 124, 32, 20},
    {"VScroll1", Kind::ScrollBar, "", "", hidden, 4, 156.5, 2, 19.5},
    {"Vocab", Kind::Label, "", "Vocabolario", shown, 1.5, 124, 34, 1.2},
    {"NumVoc", Kind::Label, "", "0", shown, 25, 124, 8, 1.2},
    {"Label10", Kind::Label, "", " n. vocaboli", shown, 25, 132, 12, 1.2},
    {"Label7", Kind::Label, "", "n.max voc.", shown, 26.5, 124, 10, 1.2},
    {"Label8", Kind::Label, "", "", shown, 26.5, 134, 10, 1.2},
    {"ListPron", Kind::ListBox, "", "", hidden, 28, 124, 34, 12},
    {"ListPron2", Kind::ListBox, "", "", hidden, 28, 124, 34, 12},
    {"Frame4", Kind::Frame, "", "", shown, 41, 124, 34, 4},
    {"Espandi", Kind::Button, "Frame4", "espandi", shown, 160, 120, 1200, 760},
    {"Stampa", Kind::Button, "Frame4", "stampa", shown, 160, 1440, 1200, 760},
    {"Cancella", Kind::Button, "Frame4", "cancella", shown, 160, 2760, 1200, 760},
    {"Etichet", Kind::Label, "", "", hidden, 44.2, 6, 60, 1.5},
    // What a command wrote or found, placed by the control that was used.
    {"Esito", Kind::Label, "", "", hidden, 2.8, 6, 60, 1.2},
    // What the list's type-ahead has typed so far.
    {"LabelLista", Kind::Label, "", "", hidden, 2.8, 124, 34, 1.2},
    // "parole ignote": the list in the work area, its button beside it.
    {"ListaIgnote", Kind::ListBox, "", "", hidden, 4, 6, 50, 20},
    {"apriIgnote", Kind::Button, "", "apri elenco", hidden, 4, 58, 16, 2},
    {"Timer1", Kind::Timer, "", "", shown, 0, 0, 0, 0},
    {"CommonDialog1", Kind::Dialog, "", "", shown, 0, 0, 0, 0},
    {"CommonDialog", Kind::Dialog, "", "", shown, 0, 0, 0, 0},
};

constexpr std::string_view kFixedPitch[] = {"TestoIn", "TestoOut", "TestoPron", "TradTesto",
                                            "ListaVocaboli"};
constexpr std::string_view kMultiLine[] = {"TradTesto", "TestoTot", "LimitiTx", "TestoGest1",
                                           "TestoGest2"};

// The grey hints of the input areas, shown while they are empty.
const std::pair<const char*, const char*> kPlaceholders[] = {
    {"TestoIn", "testo italiano da tradurre: scrivete e premete Invio"},
    {"TestoOut", "traduzione"},
    {"TestoPron", "pronuncia della traduzione"},
    {"TradTesto", "incollate qui il testo da tradurre e premete Invio"},
    {"TestoGest1", "testo italiano (lingua madre)"},
    {"TestoGest2", "traduzione dello stesso testo"},
    {"Text4", "parola di cui cercare i sinonimi, poi Invio"},
};

bool among(std::string_view name, std::span<const std::string_view> names) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

void Quenlor::buildControls() {
    using text::fromUtf8;
    auto& form = ui_.add("Quenlor", Kind::Form);
    form.setCaption("Quenlor");
    form.setGeometry(0, 0, 160, 46);

    for (const auto& m : menuTable()) {
        auto& c = ui_.add(m.name, Kind::Menu, m.parent);
        c.setCaption(fromUtf8(m.caption));
        c.setChecked(m.checked);
        c.setEnabled(m.enabled);
        c.separator = m.routine == nullptr && std::string_view(m.caption) == "-";
    }

    const FontSpec sans{"MS Sans Serif", 8, false, false};
    for (const auto& d : kControls) {
        auto& c = ui_.add(d.name, d.kind, d.parent);
        if (d.kind == Kind::TextBox)
            c.setText(fromUtf8(d.caption));
        else
            c.setCaption(fromUtf8(d.caption));
        c.setVisible(d.visible);
        c.setGeometry(d.top, d.left, d.width, d.height);
        c.fixedPitch = among(d.name, kFixedPitch);
        c.multiLine = among(d.name, kMultiLine);
        if (!c.fixedPitch && d.kind != Kind::Dialog) c.setFont(sans);
    }
    for (auto [name, hint] : kPlaceholders) c(name).placeholder = fromUtf8(hint);
    c("ListaVocaboli").multiSelect = true;
    c("ListPron2").sortedNoCase = true;
    c("TestoGest1").setBackColor(kGestBackColor);
    c("Esito").setBackColor(kNoticeBackColor);
    c("LimitiTx").setText(limitsSheet());
    auto& timer = c("Timer1");
    timer.setInterval(1000);
    timer.setEnabled(false);
    c("VScroll1").setMax(kScrollMax);
    // "usa radici": the system's Italian dictionary for the normal direction,
    // none for the other until one is chosen.
    c("Text7").setText(engine::kDefaultStemsDictionary);
    updateStemsSwitch(false);
}

}  // namespace quenlor::shell
