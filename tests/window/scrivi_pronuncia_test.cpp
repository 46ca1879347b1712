// ScriviPronuncia on the window: the fragment list sorted, written beside the
// vocabulary and read back; a failed write keeps the file and every item.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/encoding.h"

using namespace quenlor;
using Lines = std::vector<std::string>;

namespace {

class FragmentFile : public quenlor_test::Folder {};

}  // namespace

TEST_F(FragmentFile, ScriviPronunciaSortsWritesAndReloads) {
    std::ostringstream out;
    script::HeadlessPlatform platform{out};
    shell::Quenlor q{platform};
    quenlor::shell::Quenlor::Testing::Vocaboli(q).setFile(path("voc.voc"), {},
                                                          quenlor::text::Encoding::Cp1252);
    put(path("voc.PRC"), "old\r\n");
    q.c("ListPron").setItems({"k=DE", "a=b", "", "b=e", "a=b", "senza"});
    ASSERT_TRUE(q.ScriviPronuncia()) << q.pronunciationError();
    EXPECT_EQ(get(path("voc.PRC")), "senza\r\nk=de\r\nb=e\r\na=b\r\n");
    EXPECT_EQ(q.c("ListPron").items(), (Lines{"senza", "k=de", "b=e", "a=b"}));
    EXPECT_EQ(q.c("ListPron2").items(), (Lines{"", "a=b", "a=b", "b=e", "k=DE", "senza"}));

    q.c("verstrad").setChecked(true);
    q.c("ListPron").setItems({"x=y"});
    ASSERT_TRUE(q.ScriviPronuncia());
    EXPECT_EQ(get(path("voc.PRA")), "x=y\r\n");

    // A failed write keeps the file and every item, and says why.
    quenlor::shell::Quenlor::Testing::Vocaboli(q).setFile(path("missing/voc.voc"), {},
                                                          quenlor::text::Encoding::Cp1252);
    q.c("ListPron").setItems({"b=c", "", "a=b"});
    EXPECT_FALSE(q.ScriviPronuncia());
    EXPECT_EQ(q.pronunciationError(), "File non trovato");
    EXPECT_EQ(q.c("ListPron").items(), (Lines{"a=b", "b=c", ""}));
    EXPECT_EQ(get(path("voc.PRC")), "senza\r\nk=de\r\nb=e\r\na=b\r\n");
}
