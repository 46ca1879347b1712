// The command protocol and the three reset routines of the main window.
#include <initializer_list>

#include "shell/menu_table.h"
#include "shell/quenlor.h"
#include "shell/texts.h"

namespace quenlor::shell {

void Quenlor::putDefaultSettings(bool always) {
    const std::pair<const char*, const char*> defaults[] = {
        {"Text2", "2"}, {"Text3", "5"}, {"Text5", "1"}};
    for (auto [box, value] : defaults)
        if (always || c(box).text().empty()) c(box).setText(value);
}

void Quenlor::restoreGestText() {
    auto& g1 = c("TestoGest1");
    g1.setText("");
    c("TestoGest2").setText("");
    c("TestoGest2").show();
    g1.setWidth(6615);
    g1.setTop(360);
    g1.setLeft(480);
    g1.setBackColor(kGestBackColor);
    c("ComGest").setCaption("Gestione Avanzata");
}

void Quenlor::Azzera() {
    c("Selezion").setCaption("Selezione");
    // Every mode command but the one being switched on, which is spared and
    // whose name is emptied; a "once" entry is unchecked even then.
    for (const MenuEntry& m : menuTable()) {
        if (!uncheckedByAzzera(m.mode)) continue;
        const bool spared = ComandoAttivo == m.name;
        if (spared) ComandoAttivo.clear();
        if (!spared || m.mode == Mode::once) c(m.name).setChecked(false);
    }
    c("Etichet").hide();
    c("Esito").hide();
    for (const char* box : {"TestoIn", "TestoOut", "TestoTot", "TestoPron", "TradTesto"})
        c(box).setText("");
    c("TradTesto").hide();
    c("TestoTot").hide();
    c("RigaTrad").hide();
    // The information panels share the work area with the mode panels.
    c("LimitiTx").hide();
    c("Logo").hide();
    c("Timer1").setInterval(1000);
    c("Timer1").setEnabled(false);

    c("GestCont").hide();
    restoreGestText();

    c("ListPron").hide();
    c("LabelSx").setCaption("");
    c("LabelDx").setCaption("");
    c("aCapoIns").setChecked(false);
    c("CarIns").hide();
    c("Car").setText("");
    c("formFram2").setEnabled(false);

    c("CreaVoc").hide();
    c("Frame1").hide();
    c("UnDiv").setEnabled(false);
    c("Text4").hide();
    c("Text4").setText("");
    hideUnknownWords();

    putDefaultSettings(false);

    if (DaOrdinare == 1) {
        OrdinMem();
        DaOrdinare = 0;
    }
}

void Quenlor::Cancella_Click() {
    c("Selezion").setCaption("Selezione");
    for (const char* box : {"TestoIn", "TestoOut", "TestoPron", "TradTesto"}) c(box).setText("");
    // Every mode command, then the options that Cancella resets.
    for (const MenuEntry& m : menuTable())
        if (uncheckedByCancella(m.mode)) c(m.name).setChecked(false);
    for (const char* n : {"inserPron", "rioPron", "aCapoIns", "elimPar"}) c(n).setChecked(false);
    for (const char* n : {"avMa", "fraEs", "aCapoPu", "aCapoPuV", "aCapoVir", "aCapoduep"})
        c(n).setChecked(true);
    c("RigaTrad").hide();
    c("TestoTot").setText("");
    c("TestoTot").hide();
    c("ListPron").hide();
    c("Timer1").setEnabled(false);
    c("TradTesto").hide();
    c("GestCont").hide();
    restoreGestText();
    c("LabelSx").setCaption("");
    c("LabelDx").setCaption("");
    c("CarIns").hide();
    c("Car").setText("");
    c("formFram2").setEnabled(false);
    c("CreaVoc").hide();
    c("Frame1").hide();
    c("UnDiv").setEnabled(false);
    c("Text4").hide();
    c("Text4").setText("");
    hideUnknownWords();
    putDefaultSettings(false);
}

void Quenlor::Reset() {
    // Cancella without hiding ListPron or stopping the timer.
    bool pronShown = c("ListPron").visible();
    bool timerOn = c("Timer1").enabled();
    Cancella_Click();
    c("ListPron").setVisible(pronShown);
    c("Timer1").setEnabled(timerOn);

    c("verstrad").setChecked(false);
    updateStemsSwitch(false);
    c("Etichet").hide();
    c("Esito").hide();
    c("Etichet").setCaption("");
    c("fileFor").setChecked(true);
    c("FilTest").setChecked(true);
    for (const char* n : {"SezTest", "NotGram", "BlocOrd", "EsegOrd", "TradLett", "EvidTest"})
        c(n).setChecked(false);
    putDefaultSettings(true);
    applyColumnLayout(false);
    c("Check9").setValue(0);
    line.frasePron.clear();
    // The unknown words were those of the vocabulary closed.
    ParoleIgnote.clear();
    showUnknownWords();
    look.ParolaRic.clear();
    ParolaLista.clear();
    showTypedWord();
    line.separatoreSez.clear();
}

void Quenlor::applyColumnLayout(bool expanded) {
    c("ListaVocaboli").setHeight(expanded ? 39 : 20);
    c("VScroll1").setHeight(expanded ? 38.563 : 19.5);
    c("GestCont").setHeight(expanded ? 40 : 28);
    c("TestoGest1").setHeight(expanded ? 8535 : 5500);
    c("TestoGest2").setHeight(expanded ? 8535 : 5500);
    c("ComGest").setTop(expanded ? 9000 : 6000);
    for (const char* n : {"ComAnalisi", "LabelSx", "LabelDx"}) c(n).setTop(expanded ? 9120 : 6120);
    c("TestoTot").setHeight(expanded ? 35 : 20);
    c("TradTesto").setHeight(expanded ? 35 : 20);
    c("CarIns").setTop(expanded ? 41 : 28.5);
    c("ListaIgnote").setHeight(expanded ? 35 : 20);
    // The search box of "cerca sinonimi" stays below the taller TestoTot.
    c("Text4").setTop(expanded ? 40 : 30);
}

namespace {
int flip(int v) {
    return v == 0 ? 1 : v == 1 ? 0 : v;
}
}  // namespace

void Quenlor::Espandi_Click() {
    VistaEspansa = flip(VistaEspansa);
    applyColumnLayout(VistaEspansa == 1);
}

void Quenlor::NascOgg_Click() {
    VistaEspansa = flip(VistaEspansa);
    bool show = VistaEspansa == 1;
    auto panelFor = [&](std::initializer_list<const char*> modes, const char* panel) {
        for (const char* m : modes)
            if (c(m).checked()) c(panel).setVisible(show);
    };
    panelFor({"tradImm", "tradVoc", "RicerPar"}, "RigaTrad");
    panelFor({"CorLin", "CorSov", "unFram", "canFram"}, "GestCont");
    if (c("aCapoIns").checked()) panelFor({"CorLin", "CorSov", "unFram", "canFram"}, "CarIns");
    panelFor({"tradTest"}, "TradTesto");
    panelFor({"tradFil", "cercSin"}, "TestoTot");
    panelFor({"cercSin"}, "Text4");
    panelFor({"paroleIgnote"}, "ListaIgnote");
    panelFor({"paroleIgnote"}, "apriIgnote");
}

void Quenlor::GestAv_Click() {
    c("formFram2").setEnabled(true);
}

void Quenlor::ImpApp_Click() {
    if (modeCommand("ImpApp")) {
        c("Frame1").show();
        c("Selezion").setCaption("imposta applicazioni");
    } else {
        c("Frame1").hide();
    }
    putDefaultSettings(false);
}

void Quenlor::limiti_Click() {
    c("LimitiTx").setVisible(modeCommand("limiti"));
}

void Quenlor::versione_Click() {
    c("Logo").setVisible(modeCommand("versione"));
}

void Quenlor::Timer1_Timer() {
    c("Etichet").hide();
    c("Esito").hide();
    c("Etichet").setCaption("");
}

}  // namespace quenlor::shell
