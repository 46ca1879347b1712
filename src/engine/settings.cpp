// The numeric settings of the translation options, read from their text.
#include "engine/settings.h"

#include <cstdlib>

namespace quenlor::engine {

double numericValue(std::string_view text) {
    std::string number;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto digits = [&] {
        size_t n = 0;
        for (skipBlanks(); isDigit(); skipBlanks(), ++n) number += text[i++];
        return n;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
        size_t mark = i, kept = number.size();
        number += 'e';
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
        if (digits() == 0) {
            number.resize(kept);
            i = mark;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

std::string boundedSetting(std::string text, double low, double high) {
    if (numericValue(text) < low) text.clear();
    if (numericValue(text) > high) text.clear();
    return text;
}

}  // namespace quenlor::engine
