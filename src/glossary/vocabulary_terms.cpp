#include "glossary/vocabulary_terms.h"

#include <algorithm>

#include "engine/normalise.h"
#include "text/cp1252.h"
#include "vocab/entry.h"
#include "vocab/line_limit.h"

namespace quenlor::glossary {
namespace {

// The notation codes, as the entries store them between parentheses.
constexpr std::string_view kCodes[] = {"sm", "sf", "v",  "av", "ag", "pm", "pf",
                                       "cg", "pr", "pp", "n",  "a",  "*"};

bool isCode(std::string_view s) {
    return std::find(std::begin(kCodes), std::end(kCodes), s) != std::end(kCodes);
}

}  // namespace

std::string notationOf(std::string_view comment) {
    if (comment.empty()) return {};
    std::string c = text::toLower(text::trimBlanks(comment));
    if (c.size() >= 2 && c.front() == '(' && c.back() == ')')
        c = std::string(text::trimBlanks(std::string_view(c).substr(1, c.size() - 2)));
    return isCode(c) ? "(" + c + ")" : std::string();
}

bool makeEntry(const Term& t, text::Encoding encoding, std::string& entry, std::string& reason) {
    const std::string_view source = text::trimBlanks(t.source);
    const std::string_view target = text::trimBlanks(t.target);
    if (source.empty()) {
        reason = "manca il termine";
        return false;
    }
    if (target.empty()) {
        reason = "manca la traduzione";
        return false;
    }
    if (source.find('=') != std::string_view::npos) {
        reason = "il termine contiene \"=\"";
        return false;
    }
    entry.clear();
    entry.append(source).append(notationOf(t.comment)).append("=").append(target);
    // As "aggiunta vocaboli" stores an entry: the punctuation filter, then
    // the canonical form with its notation.
    entry = engine::filterText(entry, true);
    if (!engine::formedEntry(entry, false))
        entry = engine::formString(text::trimBlanks(entry), {.editing = true, .inverted = false});
    const vocab::EntrySides sides = vocab::splitEntry(entry);
    if (!sides.hasEquals || sides.lemma.empty() || sides.translation.empty()) {
        reason = "non resta nulla del termine o della traduzione";
        return false;
    }
    if (!vocab::lineFits(entry, encoding)) {
        reason = "il vocabolo supererebbe " + vocab::lineLimit(encoding);
        return false;
    }
    return true;
}

std::optional<std::string> entryOf(const Term& t, text::Encoding encoding, std::string& reason) {
    std::string entry;
    if (!makeEntry(t, encoding, entry, reason)) return std::nullopt;
    return entry;
}

void EntryMaker::take(const Term& t, std::vector<Skipped>& skipped) {
    if (!makeEntry(t, encoding_, entry_, reason_)) {
        skipped.push_back({t.line, reason_});
        return;
    }
    made_.push_back({arena_.size(), entry_.size(), t.line});
    arena_ += entry_;
}

vocab::Store EntryMaker::finish(std::vector<Skipped>& skipped) {
    auto entry = [&](const Made& m) { return std::string_view(arena_).substr(m.offset, m.length); };
    // In the vocabulary's order, equal entries in the order of their terms
    // so that the first one stays; entries already in order stay as they are.
    std::vector<uint32_t> order(made_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    auto before = [&](uint32_t a, uint32_t b) {
        const int c = text::compareEntries(entry(made_[a]), entry(made_[b]));
        return c < 0 || (c == 0 && a < b);
    };
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    vocab::Store table;
    table.reserve(arena_.size());
    std::string_view last;
    for (size_t k = 0; k < order.size(); ++k) {
        const std::string_view e = entry(made_[order[k]]);
        if (k > 0 && e == last)
            skipped.push_back({made_[order[k]].line, "doppione di un termine precedente"});
        else
            table.append(e);
        last = e;
    }
    arena_.clear();
    made_.clear();
    return table;
}

void forEachTerm(vocab::View entries, std::vector<Skipped>& skipped, const TermSink& take) {
    Term t;
    for (int32_t i = 1; i <= entries.count(); ++i) {
        const std::string_view e = entries[i];
        if (text::trimBlanks(e).empty()) continue;
        const vocab::EntrySides sides = vocab::splitEntry(e);
        if (!sides.hasEquals) {
            skipped.push_back({static_cast<size_t>(i), "manca la traduzione"});
            continue;
        }
        t.line = static_cast<size_t>(i);
        t.comment.clear();
        std::string_view lemma = text::trimBlanks(sides.lemma);
        // A notation closing the lemma goes into the comment.
        const size_t open = lemma.rfind('(');
        if (open != std::string_view::npos && lemma.back() == ')' &&
            isCode(lemma.substr(open + 1, lemma.size() - open - 2))) {
            t.comment = lemma.substr(open);
            lemma = text::trimRightBlanks(lemma.substr(0, open));
        }
        t.source = lemma;
        t.target = text::trimBlanks(sides.translation);
        take(t);
    }
}

bool fitsFormat(const Term& t, Format format, std::string& reason) {
    for (const std::string* s : {&t.source, &t.target, &t.comment}) {
        if (format == Format::Tsv && s->find('\t') != std::string::npos) {
            reason = "contiene un TAB, che separa i campi del file";
            return false;
        }
        if (format == Format::Tbx && std::any_of(s->begin(), s->end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 && c != '\t';
            })) {
            reason = "contiene un carattere di controllo, che XML non ammette";
            return false;
        }
    }
    return true;
}

}  // namespace quenlor::glossary
