// The window's look-up routines: the search of one key (RicercaVoc), the
// reordering of a missing run (permutaEl) and RicerRandom in its four modes.
// Each hands the window's records to the engine, which works on them in place.
#include "engine/layout_translation.h"
#include "engine/phrase_lookup.h"
#include "engine/settings.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/entry.h"

namespace quenlor::shell {

namespace {

// The search options as the window holds them now: "ricerca parole",
// "applica somiglianze" with the number in Text2, "verso traduzione".
engine::Random::SearchOptions searchOptions(const Quenlor& q) {
    const auto& ui = q.controls();
    engine::Random::SearchOptions o;
    o.prefix = ui["RicerPar"].checked();
    o.similarity = ui["applSom"].checked();
    o.similarityLimit = engine::numericValue(ui["Text2"].text());
    o.inverted = ui["verstrad"].checked();
    return o;
}

// The translation options as the window holds them now: the switches of the
// translation menus and the numbers in Text2, Text3 and Text5.
engine::TranslationOptions translationOptions(const Quenlor& q) {
    const auto& ui = q.controls();
    engine::TranslationOptions o;
    o.formatted = ui["fileFor"].checked();
    o.filter = ui["FilTest"].checked();
    o.similarity = ui["applSom"].checked();
    o.similarityLimit = engine::numericValue(ui["Text2"].text());
    o.permutations = ui["ApplPerm"].checked();
    o.permutationLimit = engine::numericValue(ui["Text3"].text());
    o.literal = ui["TradLett"].checked();
    o.literalLimit = engine::numericValue(ui["Text5"].text());
    o.notations = ui["NotGram"].checked();
    o.sections = !q.lineStrings().separatoreSez.empty();  // "| " while SezTest is checked
    o.highlight = ui["EvidTest"].checked();
    o.inverted = ui["verstrad"].checked();
    o.pronunciation = ui["inserPron"].checked();
    o.keepLayout = ui["mantImp"].checked();
    o.markUnknown = ui["segnaIgnote"].checked();
    o.similarWords = ui["somParola"].checked();
    o.stems = ui["usaRadici"].checked() && ui["usaRadici"].enabled();
    return o;
}

// The entry as the browsing of "ricerca parole" shows it.
void showEntry(Quenlor& q, engine::Random::LookupRecord& look, std::string_view entry) {
    auto sides = vocab::splitEntry(entry);
    look.LemmaCorr.assign(sides.lemma);
    look.TradCorr.assign(text::trimRightBlanks(sides.translation));
    q.c("TestoIn").setText(look.LemmaCorr);
    q.c("TestoOut").setText(look.TradCorr);
}

}  // namespace

void Quenlor::RicercaVoc() {
    engine::Random::applyResult(
        look, engine::Random::RicercaVoc(Vocaboli, look.ParolaRic, searchOptions(*this)));
}

void Quenlor::permutaEl() {
    const auto options = searchOptions(*this);
    engine::permutaEl(look, engine::numericValue(c("Text3").text()), perm,
                      [&](engine::Random::LookupRecord& r) {
                          engine::Random::applyResult(
                              r, engine::Random::RicercaVoc(Vocaboli, r.ParolaRic, options));
                      });
}

void Quenlor::RicerRandom() {
    if (c("aggVoc").checked()) {
        // The adding mode: does the entry exist?
        searchLemma(line.fraseTrad);
        return;
    }
    if (c("tradVoc").checked()) {
        look.ParolaRic = c("TestoIn").text();
        RicercaVoc();
        c("TestoOut").setText(look.TradCorr);
        if (c("NotGram").checked()) {
            c("TestoIn").setText(look.LemmaCorr);
            c("TestoIn").setSelection(0, static_cast<int>(look.LemmaCorr.size()));
        }
        if (c("inserPron").checked()) {
            line.frasePron = look.TradCorr;
            InserimentoPronuncia();
            c("TestoPron").setText(line.frasePron);
        }
        return;
    }
    if (c("RicerPar").checked()) {
        // Browsing by prefix from the entry found.
        line.fraseTrad = text::toLower(c("TestoIn").text());
        look.ParolaRic = line.fraseTrad;
        RicercaVoc();
        c("TestoIn").setText(look.LemmaCorr);
        c("TestoOut").setText(look.TradCorr);
        if (look.NonTrovato == 1) look.NonTrovato = 0;
        for (;;) {
            if (c("inserPron").checked()) {
                line.frasePron = look.TradCorr;
                InserimentoPronuncia();
                c("TestoPron").setText(line.frasePron);
            }
            if (msg("continuo?", MsgButtons::YesNo, MsgIcon::Question, line.fraseTrad) ==
                MsgAnswer::No)
                break;
            ++look.IndVoc;
            // Past the last entry counts as an empty slot.
            const std::string entry(Vocaboli[look.IndVoc]);
            if (entry.empty()) {
                c("TestoIn").setText("");
                c("TestoOut").setText("");
                return;
            }
            showEntry(*this, look, entry);
        }
        c("TestoIn").setText("");
        c("TestoOut").setText("");
        c("TestoPron").setText("");
        return;
    }

    // Translation of the line.
    if (c("tradImm").checked()) line.fraseTrad = c("TestoIn").text();
    if (!TabellaFerma) translator.setTable(Vocaboli);
    engine::Stemmer* stems = stemsForLine();
    translator.setOptions(translationOptions(*this));
    // The normalised line, kept for the count only while one is made.
    const std::string normalised = conteggio ? line.fraseTrad : std::string();
    translator.setStemmer(stems);
    translator.translateInPlace(line.fraseTrad, line.fraseOrig,
                                {look, perm, line.vocTesto, line.notaVoc}, {&parole, &gruppi},
                                lavoroTrad);
    // The line's figures while a translation counts them, and the words it
    // left untranslated, which "parole ignote" lists as `--unknown` does.
    const engine::WordCounts figures =
        engine::countLine(normalised, lavoroTrad, translator.guesses(),
                          [this](std::string_view w) { ParoleIgnote.count(w); });
    if (conteggio) *conteggio += figures;
    // A run of RicerImpaginazione is shaped, marked and transcribed there.
    if (corsaImpaginata) return;
    if (c("segnaIgnote").checked())
        line.fraseTrad = engine::markUnknown(line.fraseTrad, lavoroTrad, c("EvidTest").checked());
    showTranslation();
}

void Quenlor::showTranslation() {
    c("TestoOut").setText(line.fraseTrad);
    if (c("inserPron").checked()) {
        line.frasePron = line.fraseTrad;
        InserimentoPronuncia();
        c("TestoPron").setText(line.frasePron);
    } else {
        // Without pronunciation the box shows nothing rather than the
        // transcription of an earlier line.
        c("TestoPron").setText("");
    }
}

void Quenlor::RicerImpaginazione() {
    // Each run goes through the line passes and RicerRandom as a line of
    // its own; its working line is shaped in place.
    struct Runs final : engine::RunLookup {
        Quenlor& q;
        explicit Runs(Quenlor& window) : q(window) {}
        std::string_view working(std::string_view run) override {
            q.line.frase.assign(run);
            if (q.c("FilTest").checked()) q.Filtro();
            q.FormString();
            q.line.fraseTrad = q.line.frase;
            q.RicerRandom();
            return q.lavoroTrad;
        }
    } runs(*this);
    const std::string source = line.fraseTrad;
    corsaImpaginata = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{corsaImpaginata};
    line.fraseTrad = engine::translateKeepingLayout(
        source, runs, {c("EvidTest").checked(), c("segnaIgnote").checked()});
    showTranslation();
}

void Quenlor::showWordCounts(const engine::WordCounts& n) {
    auto& label = c("Etichet");
    label.setCaption("parole " + std::to_string(n.words) + ", tradotte " +
                     std::to_string(n.translated) + ", per somiglianza " +
                     std::to_string(n.similar) + ", per radice " + std::to_string(n.stems) +
                     ", non tradotte " + std::to_string(n.untranslated));
    label.show();
}

}  // namespace quenlor::shell
