#pragma once
// The arguments of `quenlor translate` and its help text.
#include <optional>
#include <string>
#include <vector>

#include "engine/stems.h"
#include "engine/translator.h"

namespace quenlor::cli {

// The most threads --threads takes.
constexpr int kMostThreads = 64;

struct Arguments {
    // Windows-1252 paths; "-" for standard input and output.
    std::string vocabulary, input = "-", output = "-", unknown;
    engine::TranslationOptions options;
    // The Hunspell dictionary of --stems: the .aff/.dic pair without its extension.
    std::string stemsDictionary = engine::kDefaultStemsDictionary;
    bool help = false;
    // --fix-vocabulary: the table formatted and sorted in memory first, as
    // "formatta frasi" does; the file is never written.
    bool fixVocabulary = false;
    // --threads N: the threads a text is translated on; 0 when not given
    // (chosen by the text's size and the machine's cores).
    int threads = 0;
    // --files: each of these translated into its ".ASC" file (input and
    // output then unused).
    std::vector<std::string> files;
};

// The arguments (Windows-1252), or nullopt with `problem` saying what is
// wrong with them (Windows-1252, Italian).
std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::string& problem);

// The text of --help (UTF-8).
extern const char* const kHelp;

}  // namespace quenlor::cli
