#include "engine/normalise.h"

#include "engine/output.h"
#include "text/cp1252.h"
#include "text/replace.h"

namespace quenlor::engine {
namespace {

// Windows-1252 codes of the characters the passes name.
constexpr char kRightQuote = '\x92';   // ’
constexpr char kLeftDouble = '\x93';   // “
constexpr char kRightDouble = '\x94';  // ”
constexpr char kGuillOpen = '\xAB';    // «
constexpr char kGuillClose = '\xBB';   // »
constexpr char kEAcute = '\xE9';       // é
constexpr char kEGrave = '\xE8';       // è

}  // namespace

bool longTextWarning(std::string_view text) {
    return text.find('.') == std::string_view::npos && text.size() > kLongTextLimit;
}

std::string formatText(std::string_view text) {
    std::string s = text::replaceAll(text, "\r\n", " ");
    s = text::replaceAll(s, ".", "\r\n");
    // An English text keeps its apostrophes.
    if (s.find("'s") == std::string::npos && s.find("'ll") == std::string::npos) {
        constexpr std::pair<const char*, const char*> kAccents[] = {
            {"a'", "\xE0"}, {"e'", "\xE8"}, {"i'", "\xEC"}, {"o'", "\xF2"}, {"u'", "\xF9"}};
        for (auto [from, to] : kAccents) s = text::replaceAll(s, from, to);
    }
    return s;
}

std::string filterText(std::string_view text, bool editing) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        switch (ch) {
            case ',':
            case '-':
            case '/':
            case '_':
            case '>':
            case '<':
            case '+':
                out += ' ';
                break;
            case kRightQuote:
                out += '\'';
                break;
            case '(':
                out += "( ";
                break;
            case ')':
                out += " )";
                break;
            case '.':
            case ';':
            case ':':
                out += editing ? ' ' : ch;
                break;
            case '*':
                out += editing ? ch : ' ';
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string spacePunctuation(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        switch (ch) {
            case kEAcute:
                out += kEGrave;
                break;
            case '\'':
                out += "' ";
                break;
            case kRightQuote:
                out += "' ";
                break;
            case '.':
            case ',':
            case '-':
            case ';':
            case ':':
            case '/':
            case '?':
            case '!':
            case '_':
            case '>':
            case '<':
            case '+':
            case kGuillOpen:
            case kGuillClose:
            case kLeftDouble:
            case kRightDouble:
            case '[':
            case ']':
            case '\\':
            case '"':
                out += ' ';
                out += ch;
                out += ' ';
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string collapseSpaces(std::string_view text, bool editing) {
    // Only spaces are ever removed, so the characters around a run of spaces
    // decide alone what is left of it: nothing next to "(" or ")" in an
    // editing context, one space otherwise.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] == ' ') ++j;
        bool drop =
            editing && ((i > 0 && text[i - 1] == ')') || (j < text.size() && text[j] == '('));
        if (!drop) out += ' ';
        i = j;
    }
    return out;
}

std::string formString(std::string_view text, FormContext ctx) {
    std::string s = collapseSpaces(spacePunctuation(text), ctx.editing);
    size_t eq = s.find('=');
    if (eq != std::string::npos) {
        std::string joined(text::trimBlanks(std::string_view(s).substr(0, eq)));
        joined += '=';
        joined += text::trimBlanks(std::string_view(s).substr(eq + 1));
        s = std::move(joined);
    }
    text::lowerInPlace(s);
    s = std::string(text::trimBlanks(s));
    if (ctx.editing) s = formNot(s, ctx.inverted);
    return s;
}

}  // namespace quenlor::engine
