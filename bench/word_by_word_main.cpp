// word_by_word VOCABULARY INPUT OUTPUT: the plain translator of
// word_by_word.h as a program, run as `quenlor translate` is.
#include <cstdio>

#include "word_by_word.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: word_by_word VOCABULARY INPUT OUTPUT\n");
        return 1;
    }
    return quenlor::bench::translateWordByWord(argv[1], argv[2], argv[3]) ? 0 : 2;
}
