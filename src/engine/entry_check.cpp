#include "engine/entry_check.h"

#include <array>
#include <cstring>

#include "engine/normalise.h"
#include "engine/search.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/line_limit.h"

namespace quenlor::engine {
namespace {

// The bytes that formString leaves as they are wherever they stand: small
// letters and digits. "é" becomes "è"; the other letters from 0xC0 on are
// letters of their own (0xD7 and 0xF7, the signs of multiplication and
// division, stay as they are too).
const std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               (c >= 0xC0 && c != 0xE9 &&
                text::lowerChar(static_cast<char>(c)) == static_cast<char>(c));
    return t;
}();

// True when formString leaves `lemma` as it is, in the translation's context.
// Most lemmas are such bytes between single blanks: those are told in one
// pass; the rest go through formString itself.
bool lemmaInForm(std::string_view lemma) {
    bool plain = !lemma.empty() && lemma.front() != ' ' && lemma.back() != ' ';
    for (size_t i = 0; plain && i < lemma.size(); ++i)
        plain =
            lemma[i] == ' ' ? lemma[i - 1] != ' ' : kPlain[static_cast<unsigned char>(lemma[i])];
    return plain || formString(lemma, {}) == lemma;
}

// The entry as the search compares it when the key holds no parenthesis: a
// view of the entry itself, or of `form` when it has notations to remove.
std::string_view compared(std::string_view entry, std::string& form) {
    if (!std::memchr(entry.data(), '(', entry.size())) return entry;
    Random::comparableForm(entry, form);
    return form;
}

// The lemma of an entry as the search compares it, when it has one (an
// empty slot or one without "=" has none).
bool lemmaOf(std::string_view form, std::string_view& lemma) {
    const size_t eq = form.find('=');
    lemma = form.substr(0, eq);
    return eq != std::string_view::npos;
}

}  // namespace

Unfindable findUnfindable(vocab::View table) {
    Unfindable found;
    const int32_t count = table.count();
    // The entry before as the search compares it: a view of the table, or of
    // `before` when its notations were removed.
    std::string form, before;
    std::string_view previous, lemma;
    bool ordered = true;
    for (int32_t i = 1; i <= count; ++i) {
        std::string_view now = compared(table[i], form);
        if (ordered && i > 1 && text::compareEntries(now, previous) < 0) ordered = false;
        if (lemmaOf(now, lemma) && !lemmaInForm(lemma) && found.changed++ == 0)
            found.firstChanged = i;
        if (now.data() == form.data()) {
            form.swap(before);
            now = before;
        }
        previous = now;
    }
    // In order, as the search compares the entries, the bisection finds every
    // lemma; otherwise each lemma in form is looked up as a line would look it up.
    if (ordered) return found;
    for (int32_t i = 1; i <= count; ++i)
        if (lemmaOf(compared(table[i], form), lemma) && lemmaInForm(lemma) &&
            Random::bisect(table, lemma, false).found == 0 && found.outOfOrder++ == 0)
            found.firstOutOfOrder = i;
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

std::string unfindableNotice(const Unfindable& found) {
    if (!found.any()) return {};
    auto line = [](int32_t i) { return " (riga " + std::to_string(i) + ")"; };
    const int32_t first = found.changed > 0 ? found.changed : found.outOfOrder;
    std::string said =
        "Mai trovati: " + std::to_string(first) + (first == 1 ? " vocabolo" : " vocaboli");
    if (found.changed > 0) said += " con un lemma da formattare" + line(found.firstChanged);
    if (found.changed > 0 && found.outOfOrder > 0) said += ", " + std::to_string(found.outOfOrder);
    if (found.outOfOrder > 0) said += " fuori ordine" + line(found.firstOutOfOrder);
    return said;
}

FormattedEntries formatEntries(vocab::Store& table, bool inverted, text::Encoding encoding) {
    text::Progress silent;
    return formatEntries(table, inverted, encoding, silent);
}

FormattedEntries formatEntries(vocab::Store& table, bool inverted, text::Encoding encoding,
                               text::Progress& progress,
                               const std::function<void()>& beforeFirstChange) {
    FormattedEntries done;
    bool changed = false;
    FormContext ctx;
    ctx.editing = true;
    ctx.inverted = inverted;
    const int32_t count = table.count();
    // Read through a view, taken again after each rewrite (which may move
    // the arena); the entry before is kept for the test of order.
    vocab::View view = table.view();
    std::string_view prev = view[0];
    for (int32_t i = 1; i <= count; ++i) {
        if (progress.at(i, count)) break;
        std::string_view e = view[i];
        // Most entries are in form already: a quick test spares them the
        // rewriting.
        if (!formedEntry(e, inverted, view.readableBytes(i))) {
            std::string formed = formString(e, ctx);
            if (formed != e) {
                if (!vocab::lineFits(formed, encoding))
                    ++done.tooLong;
                else if (done.stored) {
                    if (!changed && beforeFirstChange) beforeFirstChange();
                    changed = true;
                    done.stored = table.set(i, formed);
                    view = table.view();
                    e = view[i];
                    prev = view[i - 1];
                }
            }
        }
        // The entry as it stands now.
        if (done.inOrder && i > 1 && text::entryLess(e, prev)) done.inOrder = false;
        prev = e;
    }
    return done;
}

}  // namespace quenlor::engine
