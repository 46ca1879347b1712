// The "Pronuncia" menu: adding, listing, changing and sorting the
// pronunciation fragments, and the search of a text in the translations.
#include "pronunciation/fragment_search.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"

namespace quenlor::shell {
namespace {

constexpr ScreenPos kChangeDialogPos{4500, 6000};

}  // namespace

void Quenlor::insFram_Click() {
    auto& list = c("ListPron");
    if (!modeCommand("insFram")) {
        list.hide();
        c("Selezion").setCaption("Selezione");
        return;
    }
    list.show();
    for (;;) {
        // The last item in view; selecting it runs the list's Click.
        if (list.count() > 0) {
            list.setListIndex(list.count() - 1);
            ListPron_Click();
        }
        c("Selezion").setCaption("Inserimento Frammenti Pron.");
        std::string fragment = throughFrase(
            &Quenlor::formFram,
            platform_.inputBox("frammento da inserire:", "Inserimento frammenti pronuncia", "",
                               std::nullopt));
        if (fragment.empty()) break;
        if (fragment.find('=') == std::string::npos) {
            msg("attenzione!!..manca corrispondenza", MsgButtons::Ok, MsgIcon::Exclamation);
            continue;
        }
        if (!fitsLine(fragment, fragmentEncoding(c("verstrad").checked()), "frammento")) continue;
        bool exists = false;
        for (const auto& item : list.items())
            if (item == fragment) exists = true;
        if (exists) {
            msg("attenzione!!.." + text::excerpt(fragment) +
                    text::fromUtf8("..frammento già esistente"),
                MsgButtons::Ok, MsgIcon::Information);
            continue;
        }
        const std::vector<std::string> before = list.items();
        std::string name = "inserimento del frammento " + text::excerpt(fragment);
        list.addItem(std::move(fragment));
        noteFragments(before, std::move(name));
        VocModificato = 1;
    }
    c("insFram").setChecked(false);
    list.hide();
    c("Selezion").setCaption("Selezione");
}

void Quenlor::elFram_Click() {
    const bool on = modeCommand("elFram");
    c("ListPron").setVisible(on);
    c("Selezion").setCaption(on ? "Elenco Frammenti Pron." : "Selezione");
}

void Quenlor::cancFram_Click() {
    const bool on = modeCommand("cancFram");
    c("Selezion").setCaption(on ? "Canc./Mod. Frammenti Pron." : "Selezione");
    c("ListPron").setVisible(on);
}

void Quenlor::ListPron_Click() {
    auto& list = c("ListPron");
    const int row = list.listIndex();
    if (c("cancFram").checked() && row >= 0 && row < list.count()) {
        const std::string item = list.items()[row];
        std::string answer;
        for (;;) {
            auto given = platform_.inputBoxOrCancel(text::excerpt(item) + " modificato in:",
                                                    "Modifica Frammenti", item, kChangeDialogPos);
            // Cancel leaves the fragment as it was; only an empty answer
            // given with OK deletes it.
            if (!given) {
                c("Selezion").setCaption("Selezione");
                return;
            }
            answer = std::move(*given);
            if (answer.empty() || answer.find('=') != std::string::npos) break;
            msg("attenzione manca corrispondenza frammento !!", MsgButtons::Ok, MsgIcon::Critical);
        }
        // An empty answer blanks the fragment: the next sort and write drops
        // it. One too long for the file leaves it as it was.
        std::string fragment = throughFrase(&Quenlor::formFram, answer);
        if (fitsLine(fragment, fragmentEncoding(c("verstrad").checked()), "frammento")) {
            VocModificato = 1;
            const std::vector<std::string> before = list.items();
            std::string name = fragment.empty()
                                   ? "cancellazione del frammento " + text::excerpt(item)
                                   : "modifica del frammento " + text::excerpt(item) + " in " +
                                         text::excerpt(fragment);
            list.setItem(row, std::move(fragment));
            noteFragments(before, std::move(name));
        }
    }
    c("Selezion").setCaption("Selezione");
}

void Quenlor::rioPron_Click() {
    auto& entry = c("rioPron");
    entry.setChecked(!entry.checked());
    if (!entry.checked()) return;
    c("Selezion").setCaption("Riordino Pronuncia");
    OrdinamentoVocab();
    entry.setChecked(false);
    c("Selezion").setCaption("Selezione");
}

void Quenlor::cercaFramm_Click() {
    auto& out = c("TestoTot");
    auto off = [&] {
        c("cercaFramm").setChecked(false);
        out.hide();
        out.setText("");
        c("Selezion").setCaption("Selezione");
    };
    if (!modeCommand("cercaFramm")) {
        off();
        return;
    }
    c("Selezion").setCaption("Cerca frammenti Vocabolario");
    const std::string side =
        c("verstrad").checked() ? std::string(" Lato:ITALIANO") : " Lato:" + vocabularyName();
    out.setText("");
    out.show();
    const std::string wanted(text::trimBlanks(
        platform_.inputBox("Frammento da cercare nel vocabolario :", "Ricerca Frammenti.  " + side,
                           "", std::nullopt)));
    if (wanted.empty()) {
        off();
        return;
    }
    std::string found;
    const int32_t count = pronunciation::findInTranslations(Vocaboli, wanted, found);
    found.append("\r\nTotale Frammenti  <")
        .append(wanted)
        .append("> : ")
        .append(std::to_string(count));
    out.setText(std::move(found));
}

}  // namespace quenlor::shell
