#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creation/new_vocabulary.h"
#include "scratch_folder.h"
#include "vocab/table_copy.h"

using namespace quenlor::creation;
using quenlor_test::Folder;
class NewFiles : public Folder {};
using Lines = std::vector<std::string>;

namespace {

TEST(NewVocabulary, Names) {
    struct Case {
        const char* name;
        NameFault fault;
    } cases[] = {
        {"inglese", NameFault::None},
        {"12345678", NameFault::None},
        {"123456789", NameFault::TooLong},
        {"", NameFault::Empty},
        {"a/b", NameFault::Separator},
        {"a\\b", NameFault::Separator},
        {"..", NameFault::ParentFolder},
        {"a..b", NameFault::ParentFolder},
        {"../lungonome", NameFault::Separator},
        {"a.b", NameFault::None},
        {"\xE8", NameFault::None},
        {".", NameFault::Dot},
        {".a", NameFault::None},
        {"a\r\nb", NameFault::Control},
        {"a\n", NameFault::Control},
        {"a\tb", NameFault::Control},
        {"\x1F", NameFault::Control},
        {"\x01/b", NameFault::Control},
    };
    for (const auto& c : cases) EXPECT_EQ(checkName(c.name), c.fault) << c.name;
}

TEST(NewVocabulary, WordCountCountsEveryInnerBlank) {
    struct Case {
        const char* lemma;
        int words;
    } cases[] = {{"casa", 1},     {"  casa ", 1}, {"casa di cura", 3},
                 {"casa  di", 3}, {"", 1},        {"   ", 1}};
    for (const auto& c : cases) EXPECT_EQ(lemmaWordCount(c.lemma), c.words) << c.lemma;
}

TEST(NewVocabulary, EntrySelection) {
    ExtractChoice oneWord;
    oneWord.words[1] = true;
    ExtractChoice notations;
    notations.notations = true;
    ExtractChoice seven;
    seven.words[7] = true;
    ExtractChoice all;
    for (bool& w : all.words) w = true;
    all.notations = true;
    ExtractChoice forbidden = all;
    forbidden.forbidden = "ca";
    ExtractChoice repeated = all;
    repeated.dropRepeated = true;
    struct Case {
        const char* what;
        const ExtractChoice& choice;
        const char* entry;
        const char* previous;
        bool chosen;
    } cases[] = {
        {"one word", oneWord, "casa=house", "", true},
        {"three words", oneWord, "casa di cura=clinic", "", false},
        {"one word with a notation", oneWord, "cane (sm)=dog", "", false},
        {"outer blanks of the lemma", oneWord, " casa =house", "", true},
        {"notation in the translation", notations, "nota=note (mus)", "", true},
        {"notation, many words", notations, "a b c d e f g h(x)=y", "", true},
        {"no notation", notations, "casa=house", "", false},
        {"more than six words", seven, "a b c d e f g=x", "", true},
        {"exactly six words", seven, "a b c d e f=x", "", false},
        {"no = at all", all, "casa (sm)", "", false},
        {"empty slot", all, "", "", false},
        {"forbidden in the lemma", forbidden, "casa=house", "", false},
        {"forbidden in the translation", forbidden, "amica=friend", "", false},
        {"not forbidden", forbidden, "nave=ship", "", true},
        {"same lemma before", repeated, "casa=house", "casa=home", false},
        {"entry before begins with the lemma", repeated, "casa=house", "casa di cura=clinic",
         false},
        {"entry before is shorter", repeated, "casa=house", "cas", true},
        {"entry before differs", repeated, "casa=house", "cane=dog", true},
        {"empty lemma is always a repeat", repeated, "=x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectEntry(c.entry, c.previous, c.choice), c.chosen) << c.what;
}

TEST_F(NewFiles, ExistingFilesInAnyLetterCase) {
    put(path("vecchio.voc"), "");
    put(path("altro.Pra"), "");
    put(path("terzo.txt"), "");
    put(path("quartoX.PRC"), "");
    const std::string folder = dir.string() + "/";
    std::string found, error;
    EXPECT_TRUE(vocabularyFilesExist(folder, "vecchio", found, error));
    EXPECT_EQ(found, "vecchio.voc");
    EXPECT_TRUE(vocabularyFilesExist(folder, "altro", found, error));
    EXPECT_EQ(found, "altro.Pra");
    EXPECT_FALSE(vocabularyFilesExist(folder, "terzo", found, error));
    EXPECT_FALSE(vocabularyFilesExist(folder, "quarto", found, error));
    EXPECT_FALSE(vocabularyFilesExist(folder, "Vecchio", found, error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(vocabularyFilesExist(folder + "manca/", "x", found, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(NewFiles, ThreeFilesTogether) {
    const std::string folder = dir.string() + "/";
    {
        NewVocabularyFiles files;
        ASSERT_TRUE(files.create(folder, "nuovo"));
        EXPECT_TRUE(files.write("casa=house"));
        EXPECT_TRUE(files.write(""));
        EXPECT_TRUE(files.finish());
    }
    EXPECT_EQ(names(), (Lines{"nuovo.PRA", "nuovo.PRC", "nuovo.VOC"}));
    EXPECT_EQ(get(path("nuovo.VOC")), "casa=house\r\n\r\n");
    EXPECT_EQ(get(path("nuovo.PRA")), "");
}

TEST_F(NewFiles, AFailureLeavesNoPartialSet) {
    const std::string folder = dir.string() + "/";
    put(path("rotto.PRA"), "frammenti");  // appeared after the check
    {
        NewVocabularyFiles files;
        EXPECT_FALSE(files.create(folder, "rotto"));
        EXPECT_FALSE(files.error().empty());
        EXPECT_FALSE(files.write("x=y"));
    }
    EXPECT_EQ(names(), (Lines{"rotto.PRA"}));
    EXPECT_EQ(get(path("rotto.PRA")), "frammenti");
    {
        NewVocabularyFiles files;  // given up before finish
        ASSERT_TRUE(files.create(folder, "mezzo"));
        EXPECT_TRUE(files.write("x=y"));
    }
    EXPECT_EQ(names(), (Lines{"rotto.PRA"}));
    NewVocabularyFiles files;
    EXPECT_FALSE(files.create(folder + "manca/", "x"));
}

TEST(TableCopy, CopyPathReplacesTheLastThreeCharacters) {
    EXPECT_EQ(quenlor::vocab::copyPath("/d/inglese.voc"), "/d/inglese.COP");
    EXPECT_EQ(quenlor::vocab::copyPath("/d/x.VOC"), "/d/x.COP");
}

}  // namespace
