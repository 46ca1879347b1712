#pragma once
// The vocabulary and fragments that the tests of file translation and of
// `quenlor translate` share: notations, phrases, accents and words that
// similarity and permutations find ("perché" is a lemma the look-up never
// finds, as it reads the word "perchè").
namespace quenlor_test {

inline const char* const kTranslationVocabulary =
    "bella(ag)=beautiful\r\n"
    "buon giorno=good morning\r\n"
    "casa(sf)=house\r\n"
    "citt\xE0(sf)=city\r\n"
    "di=of\r\n"
    "e=and\r\n"
    "gatto nero=black cat\r\n"
    "gatto(sm)=cat\r\n"
    "il=the\r\n"
    "la=the\r\n"
    "mangia(v)=eats\r\n"
    "nero(ag)=black\r\n"
    "pasta(sf)=pasta\r\n"
    "perch\xE9=why\r\n"
    "una=a\r\n";
inline const char* const kTranslationFragments = "aus=ouse\r\nei=ea\r\n";
inline const char* const kReversedTranslationFragments = "ca=ka\r\n";

}  // namespace quenlor_test
