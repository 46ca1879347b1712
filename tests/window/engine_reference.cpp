#include "engine_reference.h"

#include <algorithm>
#include <vector>

#include "engine/settings.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"

namespace quenlor::reference {
namespace {

// The string functions of the algorithms, positions from 1, 0 for "none".
size_t InStr(size_t start, const std::string& s, const std::string& sub) {
    if (start < 1 || start > s.size() + 1) return 0;
    size_t p = s.find(sub, start - 1);
    return p == std::string::npos ? 0 : p + 1;
}
size_t InStr(const std::string& s, const std::string& sub) {
    return InStr(1, s, sub);
}
std::string Left(const std::string& s, size_t n) {
    return s.substr(0, std::min(n, s.size()));
}
std::string Mid(const std::string& s, size_t start) {
    return start > s.size() ? "" : s.substr(start - 1);
}
std::string Trim(const std::string& s) {
    return std::string(text::trimBlanks(s));
}
std::string RTrim(const std::string& s) {
    return std::string(text::trimRightBlanks(s));
}
std::string LCase(const std::string& s) {
    return text::toLower(s);
}
std::string UCase(const std::string& s) {
    return text::toUpper(s);
}
bool After(const std::string& a, const std::string& b) {
    return text::compareEntries(a, b) > 0;
}
bool hasParen(const std::string& s) {
    return InStr(s, "(") > 0 || InStr(s, ")") > 0;
}

std::string ProperCase(const std::string& s) {
    std::string out;
    bool start = true;
    for (char ch : s) {
        out += start ? text::upperChar(ch) : text::lowerChar(ch);
        start = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r' ||
                ch == '\0';
    }
    return out;
}

// Every occurrence of `from` with a blank or the line's end on both sides.
std::string ReplaceWords(const std::string& line, const std::string& from, const std::string& to) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        bool here = !from.empty() && line.compare(i, from.size(), from) == 0 &&
                    (i == 0 || line[i - 1] == ' ') &&
                    (i + from.size() == line.size() || line[i + from.size()] == ' ');
        if (here) {
            out += to;
            i += from.size();
        } else {
            out += line[i++];
        }
    }
    return out;
}

const std::string kMarcaSom = "\xB9 ", kMarcaPerm = "\xB2 ";

// One word (no blank) with a letter (a character with a case, or "\xDF",
// "\xAA", "\xBA") and no digit.
bool SingleWord(const std::string& s) {
    if (InStr(s, " ") > 0) return false;
    bool letter = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') return false;
        const std::string one(1, c);
        if (LCase(one) != UCase(one) || c == '\xDF' || c == '\xAA' || c == '\xBA') letter = true;
    }
    return letter;
}

}  // namespace

int ReferenceLookup::DistanzaEdit(const std::string& a, const std::string& b) {
    if (a.empty()) return std::min<int>(static_cast<int>(b.size()), 32767);
    if (b.empty()) return std::min<int>(static_cast<int>(a.size()), 32767);
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
        }
    return std::min(d[a.size()][b.size()], 32767);
}

std::string ReferenceLookup::comparable(std::string e) const {
    // While a "(" has a ")" after it, the text from the "(" to that ")" goes.
    const size_t rounds = e.size();
    for (size_t r = 0; r < rounds; ++r) {
        size_t a = InStr(e, "(");
        if (a == 0) break;
        size_t b = InStr(a + 1, e, ")");
        if (b == 0) break;
        e = Left(e, a - 1) + Mid(e, b + 1);
    }
    return e;
}

std::string ReferenceLookup::compared(int32_t i, bool keyHasParenthesis) const {
    const std::string e(q_.vocabulary()[i]);
    return keyHasParenthesis ? e : comparable(e);
}

void ReferenceLookup::RicercaVoc() {
    const std::string key = quenlor::shell::Quenlor::Testing::look(q_).ParolaRic;
    const bool paren = hasParen(key);
    std::string target = checked("RicerPar") ? key : key + "=";
    const size_t L = target.size();
    auto matches = [&](int32_t i) {
        if (i < 1 || i > q_.vocabulary().count()) return false;
        return Left(compared(i, paren), L) == target;
    };
    int32_t low = 1, mid = 0, high = q_.vocabulary().count(), found = 0;
    for (;;) {
        if (high == mid || high == 0) break;
        if (high - low <= 1) {
            if (matches(low)) {
                found = low;
                break;
            }
            if (matches(high)) {
                found = high;
                break;
            }
        }
        mid = (low + high) / 2;
        if (matches(mid)) {
            found = mid;
            break;
        }
        if (After(Left(compared(mid, paren), L), target))
            high = mid - 1;
        else
            low = mid + 1;
    }
    if (found) {
        quenlor::shell::Quenlor::Testing::look(q_).IndVoc = found;
        VocTrovato = q_.vocabulary()[found];
    } else {
        bool accepted = false;
        const bool wordOk =
            !byWords_ || SingleWord(quenlor::shell::Quenlor::Testing::look(q_).ParolaRic);
        if (checked("applSom") && mid > 1 && wordOk) {
            const double t = engine::numericValue(q_.c("Text2").text());
            for (int32_t i = mid; i <= mid + 100; ++i) {
                if (i > q_.vocabulary().count()) continue;
                const std::string e(q_.vocabulary()[i]);
                ConfrA = quenlor::shell::Quenlor::Testing::look(q_).ParolaRic;
                ConfrB = InStr(e, "=") > 0 ? Left(e, InStr(e, "=") - 1) : e;
                if (InStr(ConfrB, "(") > 0) ConfrB = Left(ConfrB, InStr(ConfrB, "(") - 1);
                int d = DistanzaEdit(ConfrA, ConfrB);
                if (d >= 1 && d <= t) {
                    quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
                    quenlor::shell::Quenlor::Testing::look(q_).IndVoc = i;
                    VocTrovato = e;
                    quenlor::shell::Quenlor::Testing::look(q_).MarcaSom = kMarcaSom;
                    accepted = true;
                    break;
                }
            }
        }
        if (!accepted) {
            quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 1;
            quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr = "";
            quenlor::shell::Quenlor::Testing::look(q_).TradCorr = "";
            return;
        }
    }
    if (!paren) ScegliNotato();
    const size_t eq = InStr(VocTrovato, "=");
    if (eq > 0) {
        quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr = Left(VocTrovato, eq - 1);
        quenlor::shell::Quenlor::Testing::look(q_).TradCorr = RTrim(Mid(VocTrovato, eq + 1));
    } else {
        quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr = VocTrovato;
        quenlor::shell::Quenlor::Testing::look(q_).TradCorr = "";
    }
    VocTrovato = "";
}

void ReferenceLookup::ScegliNotato() {
    for (int32_t i = quenlor::shell::Quenlor::Testing::look(q_).IndVoc - 10;
         i <= quenlor::shell::Quenlor::Testing::look(q_).IndVoc + 10; ++i) {
        if (i < 0 || i > q_.vocabulary().count()) continue;
        std::string e(q_.vocabulary()[i]);
        const size_t qq = InStr(e, "="), a = InStr(e, "("), b = InStr(e, ")");
        if (!(a > 0 && b > 0)) continue;
        std::string v = VocTrovato;
        if (!checked("verstrad")) {
            e = Left(e, a - 1);
            v = Left(v, a - 1);
        } else {
            const size_t n = qq > 0 ? qq - 1 : e.size();
            e = Left(e, n);
            v = Left(v, n);
        }
        if (e == v && e.size() == quenlor::shell::Quenlor::Testing::look(q_).ParolaRic.size()) {
            VocTrovato = q_.vocabulary()[i];
            break;
        }
    }
}

void ReferenceLookup::permutaEl() {
    for (auto& w : quenlor::shell::Quenlor::Testing::perm(q_).parolePerm) w = "";
    std::string rest = Trim(quenlor::shell::Quenlor::Testing::look(q_).ParolaRic) + " ";
    origPerm = Trim(quenlor::shell::Quenlor::Testing::look(q_).ParolaRic);
    std::string index;
    int words = 0;
    for (;;) {
        size_t p = InStr(rest, " ");
        if (p == 0) break;
        ++words;
        if (words <= 10)
            quenlor::shell::Quenlor::Testing::perm(q_).parolePerm[words] = Left(rest, p);
        index += std::to_string(words);
        rest = Mid(rest, p + 1);
    }
    if (words > 9) return;
    if (engine::numericValue(q_.c("Text3").text()) >= static_cast<double>(index.size())) {
        permuta("", index);
        quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr =
            quenlor::shell::Quenlor::Testing::perm(q_).permVoc;
        quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
            quenlor::shell::Quenlor::Testing::perm(q_).permTrad;
        quenlor::shell::Quenlor::Testing::perm(q_).permVoc = "";
        quenlor::shell::Quenlor::Testing::perm(q_).permTrad = "";
    }
}

void ReferenceLookup::permuta(std::string prefisso, std::string resto) {
    if (resto.size() == 1) {
        std::string ordering = prefisso + resto, phrase;
        for (char c : ordering)
            phrase += quenlor::shell::Quenlor::Testing::perm(q_).parolePerm[c - '0'];
        quenlor::shell::Quenlor::Testing::look(q_).ParolaRic = Trim(phrase);
        RicercaVoc();
        if (InStr(quenlor::shell::Quenlor::Testing::look(q_).ParolaRic, " ") > 0 &&
            quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr ==
                quenlor::shell::Quenlor::Testing::look(q_).ParolaRic &&
            quenlor::shell::Quenlor::Testing::look(q_).ParolaRic != origPerm) {
            quenlor::shell::Quenlor::Testing::perm(q_).permVoc =
                quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr;
            quenlor::shell::Quenlor::Testing::perm(q_).permTrad =
                quenlor::shell::Quenlor::Testing::look(q_).TradCorr;
            quenlor::shell::Quenlor::Testing::perm(q_).marcaPerm = kMarcaPerm;
        }
        return;
    }
    permuta(prefisso + resto.substr(0, 1), resto.substr(1));
    const size_t n = resto.size();
    for (size_t i = 2; i <= n; ++i) {
        if (resto[i - 1] != resto[0]) {
            std::swap(resto[i - 1], resto[0]);
            permuta(prefisso + resto.substr(0, 1), resto.substr(1));
        }
    }
}

void ReferenceLookup::RicerRandom() {
    auto& in = q_.c("TestoIn");
    auto& out = q_.c("TestoOut");
    auto& pron = q_.c("TestoPron");
    if (checked("aggVoc")) {
        quenlor::shell::Quenlor::Testing::look(q_).ParolaRic =
            LCase(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad);
        quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
        RicercaVoc();
        return;
    }
    if (checked("tradVoc")) {
        quenlor::shell::Quenlor::Testing::look(q_).ParolaRic = in.text();
        RicercaVoc();
        out.setText(quenlor::shell::Quenlor::Testing::look(q_).TradCorr);
        if (checked("NotGram")) {
            in.setText(quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr);
            in.setSelection(
                0, static_cast<int>(quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr.size()));
        }
        if (checked("inserPron")) {
            quenlor::shell::Quenlor::Testing::line(q_).frasePron =
                quenlor::shell::Quenlor::Testing::look(q_).TradCorr;
            q_.InserimentoPronuncia();
            pron.setText(quenlor::shell::Quenlor::Testing::line(q_).frasePron);
        }
        return;
    }
    if (checked("RicerPar")) {
        quenlor::shell::Quenlor::Testing::line(q_).fraseTrad = LCase(in.text());
        quenlor::shell::Quenlor::Testing::look(q_).ParolaRic =
            quenlor::shell::Quenlor::Testing::line(q_).fraseTrad;
        RicercaVoc();
        in.setText(quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr);
        out.setText(quenlor::shell::Quenlor::Testing::look(q_).TradCorr);
        if (quenlor::shell::Quenlor::Testing::look(q_).NonTrovato == 1)
            quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
        for (;;) {
            if (checked("inserPron")) {
                quenlor::shell::Quenlor::Testing::line(q_).frasePron =
                    quenlor::shell::Quenlor::Testing::look(q_).TradCorr;
                q_.InserimentoPronuncia();
                pron.setText(quenlor::shell::Quenlor::Testing::line(q_).frasePron);
            }
            if (q_.msg("continuo?", shell::MsgButtons::YesNo, shell::MsgIcon::Question,
                       quenlor::shell::Quenlor::Testing::line(q_).fraseTrad) ==
                shell::MsgAnswer::No)
                break;
            quenlor::shell::Quenlor::Testing::look(q_).IndVoc =
                quenlor::shell::Quenlor::Testing::look(q_).IndVoc + 1;
            std::string e(quenlor::shell::Quenlor::Testing::look(q_).IndVoc <=
                                  q_.vocabulary().count()
                              ? q_.vocabulary()[quenlor::shell::Quenlor::Testing::look(q_).IndVoc]
                              : "");
            if (e.empty()) {
                in.setText("");
                out.setText("");
                return;
            }
            size_t eq = InStr(e, "=");
            quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr = eq > 0 ? Left(e, eq - 1) : e;
            quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
                eq > 0 ? RTrim(Mid(e, eq + 1)) : "";
            in.setText(quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr);
            out.setText(quenlor::shell::Quenlor::Testing::look(q_).TradCorr);
        }
        in.setText("");
        out.setText("");
        pron.setText("");
        return;
    }
    if (checked("tradImm")) quenlor::shell::Quenlor::Testing::line(q_).fraseTrad = in.text();
    byWords_ = checked("somParola");
    translate();
    byWords_ = false;
    q_.ElabFinale();
    out.setText(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad);
    if (checked("inserPron")) {
        quenlor::shell::Quenlor::Testing::line(q_).frasePron =
            quenlor::shell::Quenlor::Testing::line(q_).fraseTrad;
        q_.InserimentoPronuncia();
        pron.setText(quenlor::shell::Quenlor::Testing::line(q_).frasePron);
    } else {
        pron.setText("");
    }
}

void ReferenceLookup::translate() {
    auto& parole = quenlor::shell::Quenlor::Testing::parole(q_);
    auto& gruppi = quenlor::shell::Quenlor::Testing::gruppi(q_);
    quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
    quenlor::shell::Quenlor::Testing::look(q_).MarcaSom = "";
    quenlor::shell::Quenlor::Testing::perm(q_).marcaPerm = "";
    quenlor::shell::Quenlor::Testing::line(q_).fraseTrad =
        " " + LCase(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad) + " ";
    long residuo = static_cast<long>(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad.size());

    std::string rest = quenlor::shell::Quenlor::Testing::line(q_).fraseTrad;
    int wc = 1001;
    for (int i = 1; i <= 1000; ++i) {
        size_t p = InStr(rest, " ");
        if (p == 0) {
            parole[i] = "";
            wc = i;
            break;
        }
        parole[i] = Left(rest, p);
        rest = Mid(rest, p + 1);
    }

    int maxRun = 20;
    const double v = engine::numericValue(q_.c("Text5").text());
    if (checked("TradLett"))
        for (int n = 1; n <= 20; ++n)
            if (v == n) maxRun = n;

    int k = 0;
    for (int n = maxRun; n >= 1; --n) {
        const int last = n == 1 ? wc : wc - n;
        for (int j = 1; j <= last; ++j) {
            ++k;
            if (k > 10000) continue;  // beyond the run table
            std::string g;
            for (int t = j; t <= j + n - 1; ++t) g += t <= 1000 ? parole[t] : "";
            gruppi[k] = g;
        }
    }
    const int runs = std::min(k, 10000);
    for (int c = 1; c <= runs; ++c) gruppi[c] = RTrim(gruppi[c]);

    const bool som = checked("applSom"), perm = checked("ApplPerm"), notGram = checked("NotGram");
    for (int c = 1; c <= runs; ++c) {
        if (gruppi[c].empty()) continue;
        quenlor::shell::Quenlor::Testing::look(q_).ParolaRic = gruppi[c];
        RicercaVoc();
        if (quenlor::shell::Quenlor::Testing::look(q_).NonTrovato == 0 && som)
            quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr =
                quenlor::shell::Quenlor::Testing::look(q_).ParolaRic;
        if (quenlor::shell::Quenlor::Testing::look(q_).NonTrovato == 1 && perm) {
            std::string orig = Trim(gruppi[c]);
            permutaEl();
            if (!quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr.empty()) {
                quenlor::shell::Quenlor::Testing::line(q_).fraseTrad =
                    ReplaceWords(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad, orig,
                                 quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr);
                quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
            } else {
                quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 1;
            }
        }
        quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr =
            " " + quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr + " ";
        quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
            " " + quenlor::shell::Quenlor::Testing::look(q_).TradCorr + " ";
        if (quenlor::shell::Quenlor::Testing::look(q_).NonTrovato != 1) {
            size_t start = 1;
            for (;;) {
                quenlor::shell::Quenlor::Testing::line(q_).vocTesto =
                    quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr;
                q_.FormOut();
                if (quenlor::shell::Quenlor::Testing::line(q_).vocTesto.size() < 2) break;
                size_t pos = InStr(start, quenlor::shell::Quenlor::Testing::line(q_).fraseTrad,
                                   quenlor::shell::Quenlor::Testing::line(q_).vocTesto);
                if (pos == 0) break;
                quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
                    UCase(quenlor::shell::Quenlor::Testing::look(q_).TradCorr);
                if (InStr(LCase(quenlor::shell::Quenlor::Testing::look(q_).LemmaCorr +
                                quenlor::shell::Quenlor::Testing::look(q_).TradCorr),
                          "(n)") > 0)
                    quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
                        ProperCase(quenlor::shell::Quenlor::Testing::look(q_).TradCorr);
                if (!notGram) {
                    quenlor::shell::Quenlor::Testing::line(q_).notaVoc = "";
                    if (InStr(quenlor::shell::Quenlor::Testing::look(q_).TradCorr, "(") > 0)
                        quenlor::shell::Quenlor::Testing::look(q_).TradCorr =
                            Left(quenlor::shell::Quenlor::Testing::look(q_).TradCorr,
                                 InStr(quenlor::shell::Quenlor::Testing::look(q_).TradCorr, "(") -
                                     1) +
                            " ";
                }
                std::string placed = quenlor::shell::Quenlor::Testing::look(q_).TradCorr +
                                     quenlor::shell::Quenlor::Testing::line(q_).notaVoc +
                                     quenlor::shell::Quenlor::Testing::look(q_).MarcaSom +
                                     quenlor::shell::Quenlor::Testing::perm(q_).marcaPerm +
                                     quenlor::shell::Quenlor::Testing::line(q_).separatoreSez;
                quenlor::shell::Quenlor::Testing::line(q_).fraseTrad =
                    Left(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad, pos - 1) + placed +
                    Mid(quenlor::shell::Quenlor::Testing::line(q_).fraseTrad,
                        pos + quenlor::shell::Quenlor::Testing::line(q_).vocTesto.size());
                start = pos + placed.size() - 1;
                residuo =
                    residuo -
                    static_cast<long>(quenlor::shell::Quenlor::Testing::line(q_).vocTesto.size()) +
                    1;
                if (!byWords_) quenlor::shell::Quenlor::Testing::look(q_).MarcaSom = "";
                quenlor::shell::Quenlor::Testing::perm(q_).marcaPerm = "";
                if (residuo <= 1) {
                    quenlor::shell::Quenlor::Testing::look(q_).MarcaSom = "";
                    return;
                }
            }
        }
        quenlor::shell::Quenlor::Testing::look(q_).NonTrovato = 0;
        quenlor::shell::Quenlor::Testing::look(q_).MarcaSom = "";
        quenlor::shell::Quenlor::Testing::perm(q_).marcaPerm = "";
    }
}

}  // namespace quenlor::reference
