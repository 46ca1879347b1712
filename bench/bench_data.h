#pragma once
// Generated data of realistic shape for the benchmarks: vocabularies of
// Italian-like entries and texts that use them.
#include <cstdint>
#include <string>
#include <vector>

namespace quenlor::bench {

// `count` distinct entries "lemma=translation", 1 to 6 words a lemma, lines of
// 10 to 60 characters, some with a notation such as "(sm)"; sorted in the
// vocabulary ordering.
std::vector<std::string> generateVocabulary(int32_t count, uint32_t seed = 1);

// `lines` lines of 5 to 25 words; about half of the words are lemmas of
// one-word entries of `vocabulary`, and some runs of 2 to 4 words are lemmas
// of phrase entries.
std::vector<std::string> generateText(const std::vector<std::string>& vocabulary, int lines,
                                      uint32_t seed = 2);

// Writes lines with CR LF into a fresh scratch folder; returns the path.
std::string writeScratchFile(const std::string& name, const std::vector<std::string>& lines);
std::string scratchFolder();

// Peak resident memory of this process, in bytes.
long peakResidentBytes();

}  // namespace quenlor::bench
