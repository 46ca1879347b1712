#pragma once
// The numeric settings of the translation options (Text2, Text3, Text5).
#include <string>
#include <string_view>

namespace quenlor::engine {

// Numeric value of a setting's text, read as the window reads it: blanks,
// tabs and line feeds are skipped, then an optional sign, digits with an
// optional "." fraction and an optional exponent ("e" or "d") are taken up
// to the first other character. 0 when the text does not start with a
// number.
double numericValue(std::string_view text);

// The text a setting box keeps after an edit: emptied when its value is below
// `low`, or (read again) above `high`; bounds inclusive, fractions count.
std::string boundedSetting(std::string text, double low, double high);

}  // namespace quenlor::engine
