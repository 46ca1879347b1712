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

std::optional<std::string> entryOf(const Term& t, text::Encoding encoding, std::string& reason) {
    const std::string_view source = text::trimBlanks(t.source);
    const std::string_view target = text::trimBlanks(t.target);
    if (source.empty()) {
        reason = "manca il termine";
        return std::nullopt;
    }
    if (target.empty()) {
        reason = "manca la traduzione";
        return std::nullopt;
    }
    if (source.find('=') != std::string_view::npos) {
        reason = "il termine contiene \"=\"";
        return std::nullopt;
    }
    std::string entry;
    entry.reserve(source.size() + target.size() + 6);
    entry.append(source).append(notationOf(t.comment)).append("=").append(target);
    // As "aggiunta vocaboli" stores an entry: the punctuation filter, then
    // the canonical form with its notation.
    entry = engine::filterText(entry, true);
    if (!engine::formedEntry(entry, false))
        entry = engine::formString(text::trimBlanks(entry), {.editing = true, .inverted = false});
    const vocab::EntrySides sides = vocab::splitEntry(entry);
    if (!sides.hasEquals || sides.lemma.empty() || sides.translation.empty()) {
        reason = "non resta nulla del termine o della traduzione";
        return std::nullopt;
    }
    if (!vocab::lineFits(entry, encoding)) {
        reason = "il vocabolo supererebbe " + vocab::lineLimit(encoding);
        return std::nullopt;
    }
    return entry;
}

void EntryMaker::take(const Term& t, std::vector<Skipped>& skipped) {
    if (auto e = entryOf(t, encoding_, reason_)) {
        made_.push_back(std::move(*e));
        lines_.push_back(t.line);
    } else {
        skipped.push_back({t.line, reason_});
    }
}

std::vector<std::string> EntryMaker::finish(std::vector<Skipped>& skipped) {
    // In the vocabulary's order, equal entries in the order of their terms
    // so that the first one stays; entries already in order stay as they are.
    std::vector<uint32_t> order(made_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    auto before = [&](uint32_t a, uint32_t b) {
        const int c = text::compareEntries(made_[a], made_[b]);
        return c < 0 || (c == 0 && a < b);
    };
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    std::vector<std::string> entries;
    entries.reserve(made_.size());
    for (const uint32_t i : order) {
        if (!entries.empty() && entries.back() == made_[i])
            skipped.push_back({lines_[i], "doppione di un termine precedente"});
        else
            entries.push_back(std::move(made_[i]));
    }
    made_.clear();
    lines_.clear();
    return entries;
}

std::vector<Term> termsOf(vocab::View entries, std::vector<Skipped>& skipped) {
    std::vector<Term> terms;
    terms.reserve(static_cast<size_t>(entries.count()));
    for (int32_t i = 1; i <= entries.count(); ++i) {
        const std::string_view e = entries[i];
        if (text::trimBlanks(e).empty()) continue;
        const vocab::EntrySides sides = vocab::splitEntry(e);
        if (!sides.hasEquals) {
            skipped.push_back({static_cast<size_t>(i), "manca la traduzione"});
            continue;
        }
        Term t;
        t.line = static_cast<size_t>(i);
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
        terms.push_back(std::move(t));
    }
    return terms;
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
