#include "text/encoding.h"

#include <algorithm>
#include <cstdio>

#include "text/cp1252.h"

namespace quenlor::text {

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
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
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
            --pending_;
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
        multibyte_ = true;
    }
}

Encoding EncodingDetector::result() const {
    if (bom_ || head_ == kUtf8Bom) return Encoding::Utf8Bom;
    return valid_ && pending_ == 0 && multibyte_ ? Encoding::Utf8 : Encoding::Cp1252;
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

size_t decodeUtf8(std::string_view s, std::string& out) {
    out.clear();
    out.reserve(s.size());
    size_t lost = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len ? b & (0x7F >> len) : 0;
        bool ok = len != 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont & 0xC0) == 0x80;
            cp = (cp << 6) | (cont & 0x3F);
        }
        const char c = ok ? fromUnicode(cp) : '?';
        if (c == '?') ++lost;
        out.push_back(c);
        i += ok ? len : 1;
    }
    return lost;
}

}  // namespace quenlor::text
