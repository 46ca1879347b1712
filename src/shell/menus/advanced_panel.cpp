// The "gestione avanzata" panel: its three modes and their layouts, the
// button that adds, replaces or deletes entries from the text areas, the
// split of alternating lines, the compaction of an area and the switches of
// "formatta frammenti" and "formatta fram.voc.".
#include "analysis/fragment_cuts.h"
#include "pronunciation/bulk_edit.h"
#include "shell/command_progress.h"
#include "shell/quenlor.h"
#include "shell/texts.h"
#include "text/cp1252.h"
#include "text/excerpt.h"

namespace quenlor::shell {
namespace {

constexpr double kWideWidth = 13200, kNarrowWidth = 6615, kAreaTop = 360, kAreaLeft = 480;
constexpr uint32_t kDeleteBackColor = 0xFFFFC0;

// A number as the window shows it, with a blank for its sign.
std::string count(long n) {
    std::string shown(1, ' ');
    shown += std::to_string(n);
    return shown;
}

}  // namespace

// ---- Modes and layouts

void Quenlor::unFram_Click() {
    auto& panel = c("GestCont");
    if (modeCommand("unFram")) {
        panel.show();
        for (const char* n : {"GestCont", "Selezion", "ComGest"})
            c(n).setCaption("Unione Frammenti");
        c("LabelSx").show();
        c("LabelDx").show();
        c("formFram2").setEnabled(true);
        c("UnDiv").setEnabled(true);
        c("TestoGest1").setFocus();
    } else {
        panel.hide();
        panel.setCaption("Gestione Avanzata");
        c("ComGest").setCaption("Gestione Avanzata");
        c("UnDiv").setEnabled(false);
    }
}

namespace {

// The one-area layout of the substitution and deletion modes, and back.
void wideArea(Quenlor& q, const std::string& caption) {
    q.c("GestCont").show();
    for (const char* n : {"GestCont", "Selezion", "ComGest"}) q.c(n).setCaption(caption);
    q.c("TestoGest2").hide();
    auto& area = q.c("TestoGest1");
    area.setWidth(kWideWidth);
    area.setTop(kAreaTop);
    area.setLeft(kAreaLeft);
    q.c("LabelSx").show();
    q.c("LabelDx").hide();
    q.c("formFram2").setEnabled(true);
}

void narrowArea(Quenlor& q) {
    q.c("TestoGest2").show();
    q.c("GestCont").hide();
    q.c("GestCont").setCaption("Gestione Avanzata");
    q.c("ComGest").setCaption("Gestione Avanzata");
    auto& area = q.c("TestoGest1");
    area.setWidth(kNarrowWidth);
    area.setTop(kAreaTop);
    area.setLeft(kAreaLeft);
    q.c("formFram2").setEnabled(false);
}

}  // namespace

void Quenlor::CorLin_Click() {
    if (modeCommand("CorLin")) {
        wideArea(*this, "Sost/agg Framm.lin.");
        c("TestoGest1").setFocus();
    } else {
        c("CorSov").setChecked(true);
        narrowArea(*this);
    }
}

void Quenlor::CorSov_Click() {
    if (modeCommand("CorSov")) {
        wideArea(*this, "Sost/agg Framm.sovrapp.");
        c("TestoGest1").setFocus();
    } else {
        c("CorLin").setChecked(true);
        narrowArea(*this);
    }
}

void Quenlor::canFram_Click() {
    if (modeCommand("canFram")) {
        wideArea(*this, "Cancella Frammenti");
        c("TestoGest1").setBackColor(kDeleteBackColor);
        c("TestoGest1").setFocus();
    } else {
        narrowArea(*this);
        c("TestoGest1").setBackColor(kGestBackColor);
    }
}

// ---- Switches

namespace {
void flip(Control& entry) {
    entry.setChecked(!entry.checked());
}
}  // namespace

void Quenlor::avMa_Click() {
    flip(c("avMa"));
}
void Quenlor::fraEs_Click() {
    flip(c("fraEs"));
}
void Quenlor::aCapoPu_Click() {
    flip(c("aCapoPu"));
}
void Quenlor::aCapoPuV_Click() {
    flip(c("aCapoPuV"));
}
void Quenlor::aCapoVir_Click() {
    flip(c("aCapoVir"));
}
void Quenlor::aCapoduep_Click() {
    flip(c("aCapoduep"));
}
void Quenlor::elimPar_Click() {
    flip(c("elimPar"));
}
void Quenlor::aCapoPu2_Click() {
    flip(c("aCapoPu2"));
}
void Quenlor::aCapoPuV2_Click() {
    flip(c("aCapoPuV2"));
}
void Quenlor::aCapoVir2_Click() {
    flip(c("aCapoVir2"));
}
void Quenlor::aCapoIns2_Click() {
    flip(c("aCapoIns2"));
}
void Quenlor::elimPar2_Click() {
    flip(c("elimPar2"));
}

void Quenlor::aCapoIns_Click() {
    if (!c("GestCont").visible()) return;
    auto& entry = c("aCapoIns");
    flip(entry);
    if (entry.checked()) {
        c("CarIns").show();
    } else {
        c("Car").setText("");
        c("CarIns").hide();
    }
}

// ---- Text analysis

void Quenlor::ComAnalisi_Click() {
    FormAnalisi();
}

void Quenlor::FormAnalisi() {
    analysis::CutOptions cuts;
    cuts.comma = c("aCapoVir").checked();
    cuts.semicolon = c("aCapoPuV").checked();
    cuts.period = c("aCapoPu").checked();
    cuts.colon = c("aCapoduep").checked();
    if (c("aCapoIns").checked()) cuts.mark = c("Car").text();
    const bool substitute = c("elimPar").checked();
    std::vector<analysis::Substitution> pairs;
    bool pairsRead = false;
    // Cancelled, both areas go back to what they held; the bar runs once
    // over the pairs of both.
    CommandProgress progress(platform_, "Analisi del testo");
    const std::string before[] = {c("TestoGest1").text(), c("TestoGest2").text()};
    int areaIndex = 0;
    for (const char* name : {"TestoGest1", "TestoGest2"}) {
        const int part = areaIndex++;
        auto& area = c(name);
        std::string t = area.text();
        analysis::cutText(t, cuts);
        area.setText(t);
        if (!substitute) continue;
        std::string error;
        if (!pairsRead &&
            !analysis::readSubstitutions(PercorsoVoc + "ImpostaSost.txt", pairs, error)) {
            errorBox("Errore!! ", error);
            return;
        }
        pairsRead = true;
        text::Progress share([&](int64_t done, int64_t total) {
            return progress.at(part * total + done, 2 * total);
        });
        const analysis::Substitution* stopped = analysis::applySubstitutions(t, pairs, share);
        if (share.stopped()) {
            c("TestoGest1").setText(before[0]);
            c("TestoGest2").setText(before[1]);
            msg(text::fromUtf8("Analisi interrotta: i riquadri sono rimasti come erano"),
                MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        area.setText(std::move(t));
        if (stopped) {
            msg(analysis::endlessSubstitution(*stopped), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
    }
}

// ---- The areas

void Quenlor::UnDiv_Click() {
    auto& first = c("TestoGest1");
    std::string lemmas, translations = c("TestoGest2").text(), unpaired;
    pronunciation::splitAlternating(first.text(), lemmas, translations, unpaired);
    first.setText(std::move(lemmas));
    c("TestoGest2").setText(std::move(translations));
    if (!text::trimBlanks(unpaired).empty())
        msg(text::fromUtf8("Attenzione!!... l'ultima riga >") + text::excerpt(unpaired) +
                text::fromUtf8("< è rimasta senza traduzione"),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

namespace {

void compact(Quenlor& q, const char* areaName, const char* labelName, int button) {
    if (button != 4) return;
    auto& area = q.c(areaName);
    int kept = 0;
    area.setText(pronunciation::compactText(area.text(), kept));
    q.c(labelName).setCaption(count(kept));
}

}  // namespace

void Quenlor::TestoGest1_MouseDown(int button, int /*shift*/, double /*x*/, double /*y*/) {
    compact(*this, "TestoGest1", "LabelSx", button);
}

void Quenlor::TestoGest2_MouseDown(int button, int /*shift*/, double /*x*/, double /*y*/) {
    compact(*this, "TestoGest2", "LabelDx", button);
}

}  // namespace quenlor::shell
