#include "engine_reference.h"

#include <algorithm>
#include <vector>

#include "engine/settings.h"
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
    const std::string key = q_.look.ParolaRic;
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
        q_.look.IndVoc = found;
        VocTrovato = q_.vocabulary()[found];
    } else {
        bool accepted = false;
        if (checked("applSom") && mid > 1) {
            const double t = engine::numericValue(q_.c("Text2").text());
            for (int32_t i = mid; i <= mid + 100; ++i) {
                if (i > q_.vocabulary().count()) continue;
                const std::string e(q_.vocabulary()[i]);
                ConfrA = q_.look.ParolaRic;
                ConfrB = InStr(e, "=") > 0 ? Left(e, InStr(e, "=") - 1) : e;
                if (InStr(ConfrB, "(") > 0) ConfrB = Left(ConfrB, InStr(ConfrB, "(") - 1);
                int d = DistanzaEdit(ConfrA, ConfrB);
                if (d >= 1 && d <= t) {
                    q_.look.NonTrovato = 0;
                    q_.look.IndVoc = i;
                    VocTrovato = e;
                    q_.look.MarcaSom = kMarcaSom;
                    accepted = true;
                    break;
                }
            }
        }
        if (!accepted) {
            q_.look.NonTrovato = 1;
            q_.look.LemmaCorr = "";
            q_.look.TradCorr = "";
            return;
        }
    }
    if (!paren) ScegliNotato();
    const size_t eq = InStr(VocTrovato, "=");
    if (eq > 0) {
        q_.look.LemmaCorr = Left(VocTrovato, eq - 1);
        q_.look.TradCorr = RTrim(Mid(VocTrovato, eq + 1));
    } else {
        q_.look.LemmaCorr = VocTrovato;
        q_.look.TradCorr = "";
    }
    VocTrovato = "";
}

void ReferenceLookup::ScegliNotato() {
    for (int32_t i = q_.look.IndVoc - 10; i <= q_.look.IndVoc + 10; ++i) {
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
        if (e == v && e.size() == q_.look.ParolaRic.size()) {
            VocTrovato = q_.vocabulary()[i];
            break;
        }
    }
}

void ReferenceLookup::permutaEl() {
    for (auto& w : q_.perm.parolePerm) w = "";
    std::string rest = Trim(q_.look.ParolaRic) + " ";
    origPerm = Trim(q_.look.ParolaRic);
    std::string index;
    int words = 0;
    for (;;) {
        size_t p = InStr(rest, " ");
        if (p == 0) break;
        ++words;
        if (words <= 10) q_.perm.parolePerm[words] = Left(rest, p);
        index += std::to_string(words);
        rest = Mid(rest, p + 1);
    }
    if (words > 9) return;
    if (engine::numericValue(q_.c("Text3").text()) >= static_cast<double>(index.size())) {
        permuta("", index);
        q_.look.LemmaCorr = q_.perm.permVoc;
        q_.look.TradCorr = q_.perm.permTrad;
        q_.perm.permVoc = "";
        q_.perm.permTrad = "";
    }
}

void ReferenceLookup::permuta(std::string prefisso, std::string resto) {
    if (resto.size() == 1) {
        std::string ordering = prefisso + resto, phrase;
        for (char c : ordering) phrase += q_.perm.parolePerm[c - '0'];
        q_.look.ParolaRic = Trim(phrase);
        RicercaVoc();
        if (InStr(q_.look.ParolaRic, " ") > 0 && q_.look.LemmaCorr == q_.look.ParolaRic &&
            q_.look.ParolaRic != origPerm) {
            q_.perm.permVoc = q_.look.LemmaCorr;
            q_.perm.permTrad = q_.look.TradCorr;
            q_.perm.marcaPerm = kMarcaPerm;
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
        q_.look.ParolaRic = LCase(q_.line.fraseTrad);
        q_.look.NonTrovato = 0;
        RicercaVoc();
        return;
    }
    if (checked("tradVoc")) {
        q_.look.ParolaRic = in.text();
        RicercaVoc();
        out.setText(q_.look.TradCorr);
        if (checked("NotGram")) {
            in.setText(q_.look.LemmaCorr);
            in.setSelection(0, static_cast<int>(q_.look.LemmaCorr.size()));
        }
        if (checked("inserPron")) {
            q_.line.frasePron = q_.look.TradCorr;
            q_.InserimentoPronuncia();
            pron.setText(q_.line.frasePron);
        }
        return;
    }
    if (checked("RicerPar")) {
        q_.line.fraseTrad = LCase(in.text());
        q_.look.ParolaRic = q_.line.fraseTrad;
        RicercaVoc();
        in.setText(q_.look.LemmaCorr);
        out.setText(q_.look.TradCorr);
        if (q_.look.NonTrovato == 1) q_.look.NonTrovato = 0;
        for (;;) {
            if (checked("inserPron")) {
                q_.line.frasePron = q_.look.TradCorr;
                q_.InserimentoPronuncia();
                pron.setText(q_.line.frasePron);
            }
            if (q_.msg("continuo?", shell::MsgButtons::YesNo, shell::MsgIcon::Question,
                       q_.line.fraseTrad) == shell::MsgAnswer::No)
                break;
            q_.look.IndVoc = q_.look.IndVoc + 1;
            std::string e(
                q_.look.IndVoc <= q_.vocabulary().count() ? q_.vocabulary()[q_.look.IndVoc] : "");
            if (e.empty()) {
                in.setText("");
                out.setText("");
                return;
            }
            size_t eq = InStr(e, "=");
            q_.look.LemmaCorr = eq > 0 ? Left(e, eq - 1) : e;
            q_.look.TradCorr = eq > 0 ? RTrim(Mid(e, eq + 1)) : "";
            in.setText(q_.look.LemmaCorr);
            out.setText(q_.look.TradCorr);
        }
        in.setText("");
        out.setText("");
        pron.setText("");
        return;
    }
    if (checked("tradImm")) q_.line.fraseTrad = in.text();
    translate();
    q_.ElabFinale();
    out.setText(q_.line.fraseTrad);
    if (checked("inserPron")) {
        q_.line.frasePron = q_.line.fraseTrad;
        q_.InserimentoPronuncia();
        pron.setText(q_.line.frasePron);
    } else {
        pron.setText("");
    }
}

void ReferenceLookup::translate() {
    auto& parole = q_.parole;
    auto& gruppi = q_.gruppi;
    q_.look.NonTrovato = 0;
    q_.look.MarcaSom = "";
    q_.perm.marcaPerm = "";
    q_.line.fraseTrad = " " + LCase(q_.line.fraseTrad) + " ";
    long residuo = static_cast<long>(q_.line.fraseTrad.size());

    std::string rest = q_.line.fraseTrad;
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
        q_.look.ParolaRic = gruppi[c];
        RicercaVoc();
        if (q_.look.NonTrovato == 0 && som) q_.look.LemmaCorr = q_.look.ParolaRic;
        if (q_.look.NonTrovato == 1 && perm) {
            std::string orig = Trim(gruppi[c]);
            permutaEl();
            if (!q_.look.LemmaCorr.empty()) {
                q_.line.fraseTrad = ReplaceWords(q_.line.fraseTrad, orig, q_.look.LemmaCorr);
                q_.look.NonTrovato = 0;
            } else {
                q_.look.NonTrovato = 1;
            }
        }
        q_.look.LemmaCorr = " " + q_.look.LemmaCorr + " ";
        q_.look.TradCorr = " " + q_.look.TradCorr + " ";
        if (q_.look.NonTrovato != 1) {
            size_t start = 1;
            for (;;) {
                q_.line.vocTesto = q_.look.LemmaCorr;
                q_.FormOut();
                if (q_.line.vocTesto.size() < 2) break;
                size_t pos = InStr(start, q_.line.fraseTrad, q_.line.vocTesto);
                if (pos == 0) break;
                q_.look.TradCorr = UCase(q_.look.TradCorr);
                if (InStr(LCase(q_.look.LemmaCorr + q_.look.TradCorr), "(n)") > 0)
                    q_.look.TradCorr = ProperCase(q_.look.TradCorr);
                if (!notGram) {
                    q_.line.notaVoc = "";
                    if (InStr(q_.look.TradCorr, "(") > 0)
                        q_.look.TradCorr =
                            Left(q_.look.TradCorr, InStr(q_.look.TradCorr, "(") - 1) + " ";
                }
                std::string placed = q_.look.TradCorr + q_.line.notaVoc + q_.look.MarcaSom +
                                     q_.perm.marcaPerm + q_.line.separatoreSez;
                q_.line.fraseTrad = Left(q_.line.fraseTrad, pos - 1) + placed +
                                    Mid(q_.line.fraseTrad, pos + q_.line.vocTesto.size());
                start = pos + placed.size() - 1;
                residuo = residuo - static_cast<long>(q_.line.vocTesto.size()) + 1;
                q_.look.MarcaSom = "";
                q_.perm.marcaPerm = "";
                if (residuo <= 1) return;
            }
        }
        q_.look.NonTrovato = 0;
        q_.look.MarcaSom = "";
        q_.perm.marcaPerm = "";
    }
}

}  // namespace quenlor::reference
