// "guida" opens the guide installed with the program unless the user's own
// "QuenlorGuida.doc" stands beside the vocabulary; the guide speaks of every
// menu, every option of `quenlor translate` and every key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "script/headless_platform.h"
#include "shell/menu_table.h"
#include "shell/quenlor.h"

namespace {

namespace fs = std::filesystem;
using quenlor::script::FileAnswer;

// The headless platform with a guide installed, and the documents opened.
struct GuidePlatform : quenlor::script::HeadlessPlatform {
    using HeadlessPlatform::HeadlessPlatform;
    std::string guide;
    bool opens = true;
    std::vector<std::string> opened;
    std::string installedGuide() override { return guide; }
    bool openDocument(const std::string& path, std::string& error) override {
        opened.push_back(path);
        if (!opens) error = path;
        return opens;
    }
};

struct GuideWindow : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("quenlor_guide_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ostringstream out;
    GuidePlatform platform{out};
    quenlor::shell::Quenlor q{platform};

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prova.voc") << "gatto=cat\r\n";
        std::ofstream(dir / "prova.PRC") << "";
        platform.guide = (dir / "guida.html").string();
        setenv("QUENLOR_WORDPROCESSOR", "wordpad", 1);
    }
    void TearDown() override {
        unsetenv("QUENLOR_WORDPROCESSOR");
        fs::remove_all(dir);
    }
    void open() {
        platform.queue(FileAnswer{(dir / "prova.voc").string()});
        q.click("aprifile");
    }
};

TEST_F(GuideWindow, InstalledGuideOpensWhenNoneStandsBesideTheVocabulary) {
    open();
    out.str("");
    q.click("note");
    EXPECT_EQ(platform.opened, std::vector<std::string>{platform.guide});
    EXPECT_EQ(out.str(), "");  // no word processor, no message

    // The user's own document beside the vocabulary takes precedence.
    std::ofstream(dir / "QuenlorGuida.doc") << "guida";
    q.click("note");
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(out.str(), "launch program=\"wordpad\" args=[\"" +
                             (dir / "QuenlorGuida.doc").string() + "\"]\n");
}

TEST_F(GuideWindow, GuideThatCannotOpenSaysWhichFileIsMissing) {
    platform.opens = false;
    open();
    out.str("");
    q.click("note");
    EXPECT_EQ(out.str(), "msgbox icon=critical buttons=ok title=\"\" text=\"Errore!! manca file " +
                             platform.guide + "\" -> ok\n");
}

TEST_F(GuideWindow, WithoutAnInstalledGuideTheWordProcessorIsAskedAsBefore) {
    platform.guide.clear();
    open();
    out.str("");
    q.click("note");
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(out.str(), "launch program=\"wordpad\" args=[\"" +
                             (dir / "QuenlorGuida.doc").string() + "\"]\n");
}

// The guide shipped in the sources names what a user meets: every menu of
// the bar, every key of the menus and every option of the commands.
TEST(Guide, NamesEveryMenuOptionAndKey) {
    std::ifstream in(QUENLOR_SOURCE_DIR "/docs/guida.html");
    ASSERT_TRUE(in) << "docs/guida.html";
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string guide = buf.str();

    for (const auto& m : quenlor::shell::menuTable()) {
        std::string caption = m.caption;
        caption.erase(0, caption.find_first_not_of(' '));
        if (*m.parent == '\0' && caption != "-") {
            EXPECT_NE(guide.find(caption), std::string::npos) << "menu " << caption;
        }
        for (const std::string& key : quenlor::shell::shortcutKeys(m.shortcut))
            EXPECT_NE(guide.find("<kbd>" + key + "</kbd>"), std::string::npos) << "key " << key;
    }
    // The options as the commands list them themselves.
    const std::regex option("--[a-z-]+");
    int options = 0;
    for (const char* command : {"translate", "convert"}) {
        std::string help;
        if (FILE* p =
                popen((std::string(QUENLOR_BINARY) + " " + command + " --help").c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) help.append(buf, n);
            pclose(p);
        }
        ASSERT_FALSE(help.empty()) << command;
        for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
             it != std::sregex_iterator(); ++it, ++options)
            EXPECT_NE(guide.find("<code>" + it->str()), std::string::npos)
                << command << " " << it->str();
    }
    EXPECT_GT(options, 10);
}

}  // namespace
