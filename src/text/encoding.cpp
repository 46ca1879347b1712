#include "text/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/cp1252.h"

namespace quenlor::text {

namespace {

// The length of the run of ASCII bytes at the start of [p, p + n).
size_t asciiRun(const char* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080u) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

}  // namespace

void EncodingDetector::feed(std::string_view bytes) {
    if (!started_) {
        const size_t take = std::min(bytes.size(), kUtf8Bom.size() - head_.size());
        head_.append(bytes.substr(0, take));
        if (head_.size() == kUtf8Bom.size() || take < bytes.size()) {
            started_ = true;
            bom_ = head_ == kUtf8Bom;
        }
    }
    if (!valid_) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (pending_ == 0) {
            i += asciiRun(bytes.data() + i, bytes.size() - i);
            if (i == bytes.size()) break;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (pending_ > 0) {
            bool ok = (b & 0xC0) == 0x80;
            // Overlong forms, surrogates and code points past U+10FFFF.
            if (ok && second_) {
                if (lead_ == 0xE0)
                    ok = b >= 0xA0;
                else if (lead_ == 0xED)
                    ok = b < 0xA0;
                else if (lead_ == 0xF0)
                    ok = b >= 0x90;
                else if (lead_ == 0xF4)
                    ok = b < 0x90;
            }
            if (!ok) {
                valid_ = false;
                return;
            }
            second_ = false;
            if (--pending_ == 0) multibyte_ = true;
            continue;
        }
        if (b < 0x80) continue;
        if (b >= 0xC2 && b <= 0xDF)
            pending_ = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            pending_ = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            pending_ = 3;
        else {
            valid_ = false;
            return;
        }
        lead_ = b;
        second_ = true;
    }
}

Encoding EncodingDetector::result() const {
    if (bom_ || head_ == kUtf8Bom) return Encoding::Utf8Bom;
    return valid_ && pending_ == 0 && multibyte_ ? Encoding::Utf8 : Encoding::Cp1252;
}

Encoding EncodingDetector::resultSoFar() const {
    if (bom_ || head_ == kUtf8Bom) return Encoding::Utf8Bom;
    return valid_ && multibyte_ ? Encoding::Utf8 : Encoding::Cp1252;
}

std::optional<Encoding> fileEncoding(const std::string& nativePath) {
    std::FILE* f = std::fopen(nativePath.c_str(), "rb");
    if (!f) return std::nullopt;
    EncodingDetector d;
    char buf[65536];
    bool high = false;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        d.feed({buf, n});
        for (size_t i = 0; i < n && !high; ++i) high = static_cast<unsigned char>(buf[i]) >= 0x80;
    }
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed || !high) return std::nullopt;
    return d.result();
}

size_t encodedLength(std::string_view line, Encoding encoding) {
    return encoding == Encoding::Cp1252 ? line.size() : utf8Length(line);
}

const char* encodingName(Encoding encoding) {
    return encoding == Encoding::Cp1252 ? "Windows-1252" : "UTF-8";
}

size_t decodeUtf8(std::string_view s, std::string& out) {
    out.assign(s);
    return decodeUtf8InPlace(out);
}

namespace {

// The multi-byte sequence at the start of `s`: its length and code value, or
// 0 when it is not valid.
int sequenceAt(std::string_view s, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[0]);
    const int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || static_cast<size_t>(len) > s.size()) return 0;
    cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[static_cast<size_t>(k)]);
        if ((cont & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cont & 0x3F);
    }
    return len;
}

}  // namespace

size_t decodeUtf8InPlace(std::string& s) {
    // Most of a text is ASCII: skipped a run at a time. A character takes no
    // more room in Windows-1252 than in UTF-8, so the text shrinks in place.
    const size_t n = s.size();
    size_t i = asciiRun(s.data(), n);
    if (i == n) return 0;
    char* const p = s.data();
    size_t o = i, lost = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80) {
            const size_t run = asciiRun(p + i, n - i);
            std::memmove(p + o, p + i, run);
            o += run;
            i += run;
            continue;
        }
        char32_t cp = 0;
        const int len = sequenceAt(std::string_view(p + i, n - i), cp);
        const bool ok = len > 0;
        const char ch = ok ? fromUnicode(cp) : '?';
        if (ch == '?') ++lost;
        p[o++] = ch;
        i += ok ? len : 1;
    }
    s.resize(o);
    return lost;
}

size_t decodeUtf8Keeping(std::string_view s, std::string& out) {
    out.clear();
    out.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0, foreign = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            const size_t run = asciiRun(s.data() + i, n - i);
            out.append(s.data() + i, run);
            i += run;
            continue;
        }
        char32_t cp = 0;
        const int len = sequenceAt(s.substr(i), cp);
        const bool ok = len > 0;
        i += ok ? len : 1;
        if (!ok) {
            out.push_back('?');
            continue;
        }
        const char ch = fromUnicode(cp);
        const bool undefinedByte = cp >= 0x80 && cp < 0xA0 && ch != '?';
        if (ch == '?' || undefinedByte) {
            appendForeign(out, cp);
            foreign += !undefinedByte;
        } else {
            out.push_back(ch);
        }
    }
    return foreign;
}

}  // namespace quenlor::text
