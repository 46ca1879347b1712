// The panel's button ComGest: entries added from the two areas (merge),
// added or replaced from one area (substitution and addition) and deleted.
// The entries of a lemma are found through an index instead of a scan of the
// whole table per line; the questions come in the order of the slots, as the
// scan would ask them.
#include "analysis/fragment_cuts.h"
#include "pronunciation/bulk_edit.h"
#include "shell/menus/panel_addition.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/line_limit.h"
#include "vocab/sort_changes.h"

namespace quenlor::shell {
namespace {

constexpr size_t kMergeMaxPairs = 100000;

using text::trimBlanks;

void appendLine(std::string& text, std::string_view line) {
    text.append(line).append("\r\n");
}

std::string normalised(Quenlor& q, std::string entry) {
    entry = q.throughFrase(&Quenlor::Filtro, std::move(entry));
    return q.throughFrase(&Quenlor::FormString, std::move(entry));
}

std::string pairOf(std::string_view lemma, std::string_view translation) {
    std::string entry;
    entry.reserve(lemma.size() + translation.size() + 1);
    entry.append(lemma).append("=").append(translation);
    return entry;
}

// The lines from `from` on that hold more than blanks, each with CR LF.
void keepLines(const std::vector<std::string>& lines, size_t from, std::string& out) {
    for (size_t j = from; j < lines.size(); ++j)
        if (!trimBlanks(lines[j]).empty()) appendLine(out, lines[j]);
}

// Merge: line k of TestoGest1 with line k of TestoGest2. False when the
// command ends here (no translations).
bool merge(Quenlor& q, std::vector<int32_t>& changed) {
    auto& lemmaArea = q.c("TestoGest1");
    auto& translationArea = q.c("TestoGest2");
    if (translationArea.text().empty()) {
        q.msg("Attenzione..manca corrispondenza!", MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    q.showNotice("Attenzione unione frammenti in corso!", 2000);
    const auto lemmas = analysis::linesOfText(lemmaArea.text());
    const auto translations = analysis::linesOfText(translationArea.text());

    // What is not merged stays in the areas, and the user is told. A pair
    // whose entry would be too long for a line of the file stays at the top
    // of both areas, still paired.
    std::string leftLemmas, leftTranslations;
    size_t withoutTranslation = 0, tooLong = 0;
    const size_t limit = std::min(lemmas.size(), kMergeMaxPairs);
    size_t k = 0;
    for (; k < limit; ++k) {
        const std::string_view a = trimBlanks(lemmas[k]);
        if (a.empty()) continue;
        if (k >= translations.size()) {
            appendLine(leftLemmas, lemmas[k]);
            ++withoutTranslation;
            continue;
        }
        std::string entry = normalised(q, pairOf(a, trimBlanks(translations[k])));
        if (!vocab::lineFits(entry, q.vocabulary().encoding())) {
            appendLine(leftLemmas, lemmas[k]);
            appendLine(leftTranslations, translations[k]);
            ++tooLong;
            continue;
        }
        if (!q.appendEntry(std::move(entry))) break;
        changed.push_back(q.vocabulary().count());
    }
    const bool refused = k < limit;
    const bool capped = !refused && k < lemmas.size();
    // Translations after the last lemma line have no lemma at all (those
    // facing the empty line that the final line break makes, too): they
    // stay. A stop keeps every line not read in both areas.
    size_t pairedEnd = 0;
    for (size_t j = 0; j < lemmas.size(); ++j)
        if (!trimBlanks(lemmas[j]).empty()) pairedEnd = j + 1;
    const bool stopped = k < lemmas.size();
    keepLines(lemmas, k, leftLemmas);
    keepLines(translations, stopped ? k : pairedEnd, leftTranslations);
    size_t withoutLemma = 0;
    const size_t noLemmaFrom = stopped ? std::max(k, pairedEnd) : pairedEnd;
    for (size_t j = noLemmaFrom; j < translations.size(); ++j)
        if (!trimBlanks(translations[j]).empty()) ++withoutLemma;
    q.markEdited();
    lemmaArea.setText(std::move(leftLemmas));
    translationArea.setText(std::move(leftTranslations));

    std::string told;
    auto tell = [&](const std::string& what) { told += (told.empty() ? "" : "; ") + what; };
    if (withoutTranslation > 0)
        tell("righe della lingua madre senza traduzione: " + std::to_string(withoutTranslation));
    if (withoutLemma > 0)
        tell("righe tradotte senza riga della lingua madre: " + std::to_string(withoutLemma));
    if (tooLong > 0)
        tell("coppie che darebbero un vocabolo di oltre " +
             vocab::lineLimit(q.vocabulary().encoding()) + ": " + std::to_string(tooLong));
    if (capped)
        tell("le righe dopo la " + std::to_string(kMergeMaxPairs) + " non sono state lette");
    if (!told.empty())
        q.msg(text::fromUtf8("Attenzione!!... righe non unite, rimaste nei riquadri: ") + told,
              MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

}  // namespace

Placed addOrReplace(Quenlor& q, vocab::Store& voc, pronunciation::LemmaIndex& index,
                    const std::string& entry, bool askReplace, std::vector<int32_t>& changed) {
    const size_t p = entry.find('=');
    if (!index.built()) index.build(voc);
    const std::string_view lemma(entry.data(), p);
    bool found = false, exists = false, full = false;
    index.forEachCandidate(lemma, [&](int32_t i) {
        const std::string_view v = voc[i];
        const size_t eq = v.find('=');
        if (v.empty() || eq == std::string_view::npos) return true;
        if (v == entry) {
            exists = true;
            return false;
        }
        if (eq != p || v.compare(0, p, lemma) != 0) return true;
        found = true;
        const MsgAnswer answer = askReplace
                                     ? q.msg("Attenzione! '" + text::excerpt(v) +
                                                 text::fromUtf8("' già esiste...sostituisco?"),
                                             MsgButtons::YesNoCancel, MsgIcon::Information)
                                     : MsgAnswer::Cancel;
        if (answer == MsgAnswer::Yes) {
            if (!voc.set(i, entry)) {
                full = true;
                return false;
            }
            changed.push_back(i);
        } else if (answer == MsgAnswer::Cancel) {
            found = false;
            return false;
        }
        return true;
    });
    if (full) {
        q.storeFull();
        return Placed::Stopped;
    }
    if (exists || found) return Placed::Existing;
    if (!q.appendEntry(entry)) return Placed::Stopped;
    index.add(q.vocabulary().count(), lemma);
    changed.push_back(q.vocabulary().count());
    return Placed::Added;
}

namespace {

// Substitution and addition from TestoGest1, one entry a line or a lemma line
// and its translation line.
void substitute(Quenlor& q, vocab::Store& voc, std::vector<int32_t>& changed) {
    q.showNotice("Attenzione sost/agg frammenti in corso!", 3000);
    auto& area = q.c("TestoGest1");
    const bool stacked = q.c("CorSov").checked();
    const bool warnMissing = q.c("avMa").checked();
    const bool askReplace = q.c("fraEs").checked();
    const auto lines = analysis::linesOfText(area.text());

    pronunciation::LemmaIndex index;
    std::string left, unpaired;
    size_t k = 0, tooLong = 0;
    while (k < lines.size()) {
        const size_t record = k;
        std::string entry;
        if (stacked) {
            const std::string_view a = trimBlanks(lines[k]);
            if (k + 1 >= lines.size()) {
                // A lemma on the last line has no translation: it stays.
                ++k;
                if (!a.empty()) {
                    unpaired = a;
                    appendLine(left, lines[record]);
                }
                continue;
            }
            const std::string_view b = trimBlanks(lines[k + 1]);
            k += 2;
            if (a.empty()) continue;
            entry = pairOf(a, b);
        } else {
            entry = trimBlanks(lines[k]);
            ++k;
        }
        entry = normalised(q, std::move(entry));
        const size_t p = entry.find('=');
        if (p == std::string::npos) {
            if (warnMissing)
                q.msg("Attenzione! >" + text::excerpt(entry) +
                          "<  vocabolo senza traduzione.... salto!!",
                      MsgButtons::Ok, MsgIcon::Information);
            continue;
        }
        if (!vocab::lineFits(entry, voc.encoding())) {
            for (size_t j = record; j < k; ++j) appendLine(left, lines[j]);  // it stays
            ++tooLong;
            continue;
        }
        if (addOrReplace(q, voc, index, entry, askReplace, changed) == Placed::Stopped) {
            keepLines(lines, record, left);  // the table is full: the rest stays
            break;
        }
    }
    q.markEdited();
    area.setText(std::move(left));
    if (tooLong > 0)
        q.msg(text::fromUtf8("Attenzione!!... righe non aggiunte, rimaste nel riquadro: "
                             "vocaboli di oltre ") +
                  vocab::lineLimit(voc.encoding()) + ": " + std::to_string(tooLong),
              MsgButtons::Ok, MsgIcon::Exclamation);
    if (!unpaired.empty())
        q.msg(text::fromUtf8("Attenzione!!... l'ultima riga >") + text::excerpt(unpaired) +
                  text::fromUtf8("< non ha la riga della traduzione: non è stata aggiunta e "
                                 "resta nel riquadro"),
              MsgButtons::Ok, MsgIcon::Exclamation);
}

// Deletion: an entry deletes the first equal one, a lemma offers each of its
// entries in turn.
void remove(Quenlor& q, vocab::Store& voc, std::vector<int32_t>& changed) {
    q.showNotice("Attenzione cancellazione frammenti in corso!", 3000);
    auto& area = q.c("TestoGest1");
    pronunciation::LemmaIndex index;
    bool asked = false, matched = false;  // a line named an entry of the table
    for (const auto& line : analysis::linesOfText(area.text())) {
        const std::string target = normalised(q, std::string(trimBlanks(line)));
        if (target.empty()) continue;
        asked = true;
        // Plain names, not a structured binding: the lambda below captures
        // them, which clang 14 refuses for bindings.
        const pronunciation::Lemma lemma = pronunciation::lemmaOf(target);
        const std::string_view key = lemma.text;
        const bool whole = lemma.hasEquals;
        if (!index.built()) index.build(voc);
        index.forEachCandidate(key, [&](int32_t i) {
            const std::string_view v = voc[i];
            const size_t eq = v.find('=');
            if (v.empty() || eq == std::string_view::npos) return true;
            if (whole) {
                if (v != target) return true;
                matched = true;
                voc.erase(i);
                changed.push_back(i);
                return false;
            }
            if (eq != target.size() || v.compare(0, eq, target) != 0) return true;
            matched = true;
            if (q.msg("Attenzione! '" + text::excerpt(v) + "' elimino?", MsgButtons::YesNo,
                      MsgIcon::Information) == MsgAnswer::Yes) {
                voc.erase(i);
                changed.push_back(i);
            }
            return true;
        });
    }
    q.markEdited();
    area.setText("");
    if (asked && !matched)
        q.showResult(text::fromUtf8("nessun vocabolo corrisponde alle righe da cancellare"),
                     "ComGest");
}

}  // namespace

void Quenlor::ComGest_Click() {
    c("Esito").hide();  // what the last run found or not
    // The table is edited in the normal direction.
    returnToNormalDirection();
    if (c("TestoGest1").text().empty()) return;
    if (msg("Modifica Vocabolario....continuo?", MsgButtons::YesNo, MsgIcon::Question) ==
        MsgAnswer::No) {
        c("Selezion").setCaption("Selezione");
        return;
    }
    // One press, one step, the sort that follows included.
    std::string name;
    for (auto [mode, what] : {std::pair{"unFram", "unione frammenti"},
                              {"CorLin", "sostituzione/aggiunta frammenti"},
                              {"CorSov", "sostituzione/aggiunta frammenti"},
                              {"canFram", "cancellazione frammenti"}})
        if (c(mode).checked() && name.find(what) == std::string::npos)
            name += (name.empty() ? "" : ", ") + std::string(what);
    Step step(*this, "gestione avanzata: " + name);
    std::vector<int32_t> changed;
    if (c("unFram").checked() && !merge(*this, changed)) return;
    if (c("CorLin").checked() || c("CorSov").checked()) substitute(*this, Vocaboli, changed);
    if (c("canFram").checked()) remove(*this, Vocaboli, changed);

    // OrdinMem, with only the changed slots sorted into the others.
    if (InvertiVoc == 1) {
        OrdinMem();
        return;
    }
    if (!c("BlocOrd").checked()) {
        Vocaboli.sortAfterChanges(1, TotVoc, std::move(changed),
                                  [this] { Quicksort(Vocaboli, 1, TotVoc); });
        refreshPage();
    }
    c("NumVoc").setCaption(std::to_string(TotVoc));
}

}  // namespace quenlor::shell
