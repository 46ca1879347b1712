// The padded line cut into word slots (sixteen bytes at a time, the rest a
// byte at a time): the slots are the blank-separated pieces before the last
// blank, each told whether it holds a parenthesis, up to the 999th word.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/line_cut.h"

namespace engine = quenlor::engine;

namespace {

struct Cut {
    std::vector<std::string> words;
    std::vector<bool> parens;
    int wordCount = 0;
};

Cut cutOf(const std::string& padded) {
    std::vector<engine::Slot> slots;
    std::vector<engine::Run> runs;
    const engine::Line line(padded, 3, slots, runs);
    Cut c;
    c.wordCount = line.wordCount();
    for (int i = 1; i < line.wordCount(); ++i) {
        const engine::Slot& s = line.slot(i);
        c.words.push_back(padded.substr(s.begin, s.end - s.begin));
        c.parens.push_back(s.paren);
    }
    return c;
}

// The rule read plainly: each blank ends a slot, at most kWordSlots of them.
Cut plainCut(const std::string& padded) {
    Cut c;
    size_t pos = 0;
    for (size_t sp; (sp = padded.find(' ', pos)) != std::string::npos; pos = sp + 1) {
        if (c.words.size() == size_t(engine::kWordSlots)) break;
        const std::string w = padded.substr(pos, sp - pos);
        c.words.push_back(w);
        c.parens.push_back(w.find_first_of("()") != std::string::npos);
    }
    c.wordCount = static_cast<int>(c.words.size()) + 1;
    return c;
}

}  // namespace

TEST(LineCut, SlotsAreTheBlankSeparatedPieces) {
    std::mt19937 rng(1000);
    const std::string alphabet = "aaaaabc  ()(=";
    for (int round = 0; round < 4000; ++round) {
        // Short lines, lines around sixteen bytes, and lines of more words
        // than the slots hold.
        const size_t n = round % 50 == 0 ? 2100 + rng() % 40 : rng() % 60;
        std::string padded(n, ' ');
        for (char& c : padded)
            c = round % 50 == 0 ? " a"[rng() % 2] : alphabet[rng() % alphabet.size()];
        const Cut got = cutOf(padded), want = plainCut(padded);
        ASSERT_EQ(got.words, want.words) << "[" << padded << "]";
        ASSERT_EQ(got.parens, want.parens) << "[" << padded << "]";
        ASSERT_EQ(got.wordCount, want.wordCount) << "[" << padded << "]";
    }
}
