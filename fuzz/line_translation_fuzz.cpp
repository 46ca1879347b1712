// The normalisation passes and the line translation on a small vocabulary,
// as text translation runs them. The first byte chooses the options. With
// the layout kept and a vocabulary that matches nothing, the line comes back
// as it was.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/file_translation.h"
#include "fuzz_support.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "vocab/store.h"

namespace {

// Entries with notations, phrases, accents and punctuation, sorted.
const char* const kEntries[] = {
    "a=to",
    "al=to the",
    "amico(sm)=friend",
    "bella(ag)=beautiful",
    "buon giorno=good morning",
    "casa(sf)=house",
    "che=that",
    "con=with",
    "di=of",
    "e=and",
    "\xE8=is",
    "grande(ag)=big",
    "il=the",
    "io=i",
    "la=the",
    "mangiare(v)=to eat",
    "mi chiamo=my name is",
    "non=not",
    "oggi(av)=today",
    "per favore=please",
    "perch\xE9=why",
    "questa=this",
    "rosso*=red",
    "sono=am",
    "tu=you",
    "un=a",
    "una=a",
    "vado=i go",
};

const char* const kOptions[] = {"fileFor", "FilTest", "applSom",  "ApplPerm",
                                "NotGram", "SezTest", "TradLett", "EvidTest"};

quenlor::shell::Quenlor& window() {
    static quenlor_fuzz::QuietPlatform platform;
    static auto q = [] {
        auto w = std::make_unique<quenlor::shell::Quenlor>(platform);
        for (const char* e : kEntries) quenlor::shell::Quenlor::Testing::Vocaboli(*w).append(e);
        return w;
    }();
    return *q;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& q = window();
    for (int i = 0; i < 8; ++i) q.c(kOptions[i]).setChecked(data[0] & (1 << i));
    std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    using Q = quenlor::shell::Quenlor;
    if (q.c("fileFor").checked()) line = q.throughFrase(&Q::FormattaTesto, line);
    if (q.c("FilTest").checked()) line = q.throughFrase(&Q::Filtro, line);
    quenlor::shell::Quenlor::Testing::line(q).fraseTrad = q.throughFrase(&Q::FormString, line);
    q.RicerRandom();

    // No lemma in upper case is ever a key of the look-up.
    static const quenlor::vocab::Store none(std::vector<std::string>{"", "ZZ=x"});
    quenlor::engine::TranslationOptions o;
    o.keepLayout = true;
    o.filter = data[0] & 2;
    o.permutations = data[0] & 8;
    o.markUnknown = false;
    quenlor::engine::Translator translator(none, o);
    quenlor::engine::TranslatorSentences steps(translator);
    const std::string source(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (steps.translateLine(source).line != source) __builtin_trap();
    return 0;
}
