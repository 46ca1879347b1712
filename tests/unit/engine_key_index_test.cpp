// The look-up with its key index (built for a table that a translator keeps
// from line to line) against the look-up without it (a table set again for
// every line, as the window sets it): the same records, tables and lines on
// random vocabularies and lines, over every combination of the options that
// change the result, with the table changed between lines now and then.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/translator.h"
#include "random_lookup_input.h"
#include "vocab/store.h"

using namespace quenlor;
using quenlor_test::Generator;
namespace Random = quenlor::engine::Random;

namespace {

int scale() {
    const char* v = std::getenv("QUENLOR_LONG_RANDOM");
    if (!v || !*v) return 1;
    const int n = std::atoi(v);
    return n > 1 ? n : 50;
}

// A translator with the records a window keeps for it.
struct Side {
    engine::Translator translator;
    Random::LookupRecord look;
    engine::PermutationState perm;
    std::string vocTesto, notaVoc;
    std::vector<std::string> parole = std::vector<std::string>(1001),
                             gruppi = std::vector<std::string>(10001);

    std::string translate(const std::string& line) {
        std::string working = line;
        translator.translateInPlace(working, line, {look, perm, vocTesto, notaVoc},
                                    {&parole, &gruppi});
        return working;
    }
    std::string state() const {
        std::string s = look.ParolaRic + "|" + look.LemmaCorr + "|" + look.TradCorr + "|" +
                        look.MarcaSom + "|" + std::to_string(look.NonTrovato) + "|" +
                        std::to_string(look.IndVoc) + "|" + vocTesto + "|" + notaVoc + "|" +
                        perm.permVoc + "|" + perm.permTrad + "|" + perm.marcaPerm;
        for (const auto& p : perm.parolePerm) s += "|" + p;
        return s;
    }
};

}  // namespace

TEST(KeyIndex, LookUpEqualsTheLookUpWithoutIt) {
    Generator gen(424242);
    const int vocabularies = 1500 * scale();
    for (int round = 0; round < vocabularies; ++round) {
        vocab::Store table(gen.vocabulary());
        const auto count = [&] { return table.count(); };
        engine::TranslationOptions o;
        const int combo = round % 128;
        o.similarity = combo & 1;
        o.permutations = combo & 2;
        o.literal = combo & 4;
        o.notations = combo & 8;
        o.sections = combo & 16;
        o.inverted = combo & 32;
        o.highlight = combo & 64;
        o.similarityLimit = gen.pick(4);
        o.permutationLimit = 2 + gen.pick(3);
        o.literalLimit = 1 + gen.pick(5);
        Side indexed, plain;
        indexed.translator = engine::Translator(table, o);
        plain.translator = engine::Translator(table, o);
        // Lemmas with an "=" of their own, which lines then hold whole.
        for (int k = gen.pick(3); k > 0; --k)
            table.append(gen.phrase(2) + "=" + gen.phrase(2) + "=" + gen.phrase(2));
        indexed.translator.setTable(table);
        for (int l = 0; l < 24; ++l) {
            if (gen.chance(5)) {
                // The options change between lines, as a window's menus do.
                o.inverted = !o.inverted;
                o.similarity = gen.chance(50);
                for (Side* s : {&indexed, &plain}) s->translator.setOptions(o);
            }
            if (gen.chance(8) && count() > 0) {
                // An entry changed in place, or one more: the table is set again.
                const int32_t at = 1 + static_cast<int32_t>(gen.pick(count()));
                if (gen.chance(50))
                    table.set(at, std::string(table[1 + static_cast<int32_t>(gen.pick(count()))]) +
                                      gen.word());
                else
                    table.append(gen.phrase(3) + "=" + gen.phrase(2));
                indexed.translator.setTable(table);
            }
            plain.translator.setTable(table);
            std::vector<std::string> lemmas;
            for (int32_t i = 1; i <= count(); ++i) lemmas.emplace_back(table[i]);
            std::string line = gen.line(lemmas, o.permutations ? 5 : 12);
            if (gen.chance(20) && count() > 0) {
                const std::string e(table[1 + static_cast<int32_t>(gen.pick(count()))]);
                const size_t eq = e.rfind('=');
                line += ' ';
                line.append(e, 0, eq == std::string::npos ? 0 : eq);
            }
            const std::string a = indexed.translate(line), b = plain.translate(line);
            ASSERT_EQ(a, b) << "round " << round << " line " << l << " [" << line << "]";
            ASSERT_EQ(indexed.state(), plain.state()) << "round " << round << " [" << line << "]";
            ASSERT_EQ(indexed.parole, plain.parole);
            ASSERT_EQ(indexed.gruppi, plain.gruppi);
        }
    }
}

// A result too long for the index to keep (its search is finished again at
// every line) translates as one it keeps, line after line.
TEST(KeyIndex, ResultsTooLongToKeepTranslateAlike) {
    const std::string longTranslation(5000, 'h');
    vocab::Store table(std::vector<std::string>{"casa=" + longTranslation, "gatto=cat"});
    engine::Translator kept(table, {});
    for (int line = 0; line < 3; ++line) {
        engine::Translator fresh(table, {});
        const std::string text = "il gatto e la casa del gatto";
        EXPECT_EQ(kept.translate(text).line, fresh.translate(text).line) << "line " << line;
    }
    EXPECT_NE(kept.translate("casa").line.find(longTranslation.substr(1)), std::string::npos);
}
