// The look-up's substring search gives std::string_view::find's answer: on
// texts around the sixteen-byte steps it takes, with lemmas of blanks, of
// one byte, longer than the text, and starting places past the end.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/byte_search.h"

using quenlor::engine::findBytes;

TEST(FindBytes, AnswersAsFindDoes) {
    std::mt19937 rng(9);
    const std::string alphabet = " ab";
    for (int round = 0; round < 200000; ++round) {
        std::string in, what;
        const size_t n = rng() % 70, m = rng() % 6;
        for (size_t i = 0; i < n; ++i) in += alphabet[rng() % alphabet.size()];
        for (size_t i = 0; i < m; ++i) what += alphabet[rng() % alphabet.size()];
        if (n > 0 && rng() % 2) {  // a piece of the text, often with a blank before it
            const size_t at = rng() % n;
            what.assign(rng() % 2, ' ');
            what.append(in, at, rng() % 8);
        }
        const size_t from = rng() % (n + 3);
        ASSERT_EQ(findBytes(in, what, from), std::string_view(in).find(what, from))
            << "[" << in << "] [" << what << "] from " << from;
    }
}
