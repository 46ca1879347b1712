#include "engine/entry_check.h"

#include <cstring>
#include <vector>

#include "engine/normalise.h"
#include "engine/search.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/line_limit.h"

namespace quenlor::engine {
namespace {

// True when formString leaves `lemma` as it is, in the translation's context.
// Most lemmas are lower-case letters and digits between single blanks: those
// are told in one pass; the rest go through formString itself.
bool lemmaInForm(std::string_view lemma) {
    bool plain = !lemma.empty() && lemma.front() != ' ' && lemma.back() != ' ';
    for (size_t i = 0; plain && i < lemma.size(); ++i) {
        const auto c = static_cast<unsigned char>(lemma[i]);
        if (c == ' ')
            plain = lemma[i - 1] != ' ';
        else
            // "é" becomes "è"; the other letters from 0xC0 on are letters of
            // their own (0xD7 and 0xF7, the signs of multiplication and
            // division, stay as they are too).
            plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    (c >= 0xC0 && c != 0xE9 && text::lowerChar(static_cast<char>(c)) == lemma[i]);
    }
    return plain || formString(lemma, {}) == lemma;
}

}  // namespace

Unfindable findUnfindable(vocab::View table) {
    Unfindable found;
    const int32_t count = table.count();
    // The slots whose lemma is in form: only those can be missed by the order.
    std::vector<int32_t> inForm;
    // The entry before as the search compares it: a view of the table, or of
    // `before` when its notations were removed.
    std::string form, before;
    std::string_view previous;
    bool ordered = true;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string_view entry = table[i];
        std::string_view compared = entry;
        if (std::memchr(entry.data(), '(', entry.size())) {
            Random::comparableForm(entry, form);
            compared = form;
        }
        if (ordered && i > 1 && text::compareEntries(compared, previous) < 0) ordered = false;
        const size_t eq = compared.find('=');
        // An empty slot or one without "=" holds no lemma to look up.
        if (eq != std::string_view::npos) {
            if (lemmaInForm(compared.substr(0, eq))) {
                inForm.push_back(i);
            } else {
                if (found.changed++ == 0) found.firstChanged = i;
            }
        }
        if (compared.data() == form.data()) {
            form.swap(before);
            compared = before;
        }
        previous = compared;
    }
    // In order, as the search compares the entries, the bisection finds every
    // lemma; otherwise each is looked up as a line would look it up.
    if (ordered) return found;
    for (const int32_t i : inForm) {
        const std::string key = Random::comparableForm(table[i]);
        const std::string_view lemma = std::string_view(key).substr(0, key.find('='));
        if (Random::bisect(table, lemma, false).found == 0 && found.outOfOrder++ == 0)
            found.firstOutOfOrder = i;
    }
    return found;
}

std::string unfindableText(const Unfindable& found, vocab::View table, bool lines) {
    if (!found.any()) return {};
    auto first = [&](int32_t i) {
        return std::string(" (") + (lines ? "il primo alla riga " + std::to_string(i) + ": " : "") +
               "\"" + text::excerpt(table[i]) + "\")";
    };
    std::string said = text::fromUtf8("vocaboli che la ricerca non troverà mai: ");
    if (found.changed > 0)
        said += std::to_string(found.changed) + " con un lemma che la ricerca cambierebbe" +
                first(found.firstChanged);
    if (found.changed > 0 && found.outOfOrder > 0) said += ", ";
    if (found.outOfOrder > 0)
        said += std::to_string(found.outOfOrder) + " fuori ordine" + first(found.firstOutOfOrder);
    return said;
}

FormattedEntries formatEntries(vocab::Store& table, bool inverted, text::Encoding encoding) {
    FormattedEntries done;
    FormContext ctx;
    ctx.editing = true;
    ctx.inverted = inverted;
    const int32_t count = table.count();
    for (int32_t i = 1; i <= count; ++i) {
        // Most entries are in form already: a quick test spares them the
        // rewriting.
        if (!formedEntry(table[i], inverted)) {
            std::string formed = formString(table[i], ctx);
            if (formed != table[i]) {
                if (!vocab::lineFits(formed, encoding))
                    ++done.tooLong;
                else if (done.stored)
                    done.stored = table.set(i, formed);
            }
        }
        // The entry as it stands now (a change may have moved the arena).
        if (done.inOrder && i > 1 && text::entryLess(table[i], table[i - 1])) done.inOrder = false;
    }
    return done;
}

}  // namespace quenlor::engine
