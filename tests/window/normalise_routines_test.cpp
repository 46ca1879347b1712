// The normalising routines on the window: the mode menus decide the editing
// context, and the long-text warning does not stop the formatting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"

using namespace quenlor;

TEST(NormaliseRoutines, ModeMenusDecideTheEditingContext) {
    std::ostringstream out;
    script::HeadlessPlatform platform{out};
    shell::Quenlor q{platform};
    struct Context {
        const char* menu;  // checked menu, or a shown frame
        bool filterEditing, formEditing;
    };
    const Context contexts[] = {
        {"", false, false},         {"aggVoc", true, true},    {"CanModVoc", true, true},
        {"formFrasi", false, true}, {"GestCont", false, true}, {"paroleIgnote", true, true},
    };
    for (const auto& ctx : contexts) {
        q.c("GestCont").hide();
        for (const char* m : {"aggVoc", "CanModVoc", "formFrasi", "paroleIgnote"})
            q.c(m).setChecked(false);
        std::string menu = ctx.menu;
        if (menu == "GestCont")
            q.c(menu).show();
        else if (!menu.empty())
            q.c(menu).setChecked(true);

        quenlor::shell::Quenlor::Testing::line(q).frase = "Fine. a*b";
        q.Filtro();
        EXPECT_EQ(q.lineStrings().frase, ctx.filterEditing ? "Fine  a*b" : "Fine. a b") << menu;
        quenlor::shell::Quenlor::Testing::line(q).frase = "Casa ( SM ) rossa = House";
        q.FormString();
        EXPECT_EQ(q.lineStrings().fraseOrig, "Casa ( SM ) rossa = House");
        EXPECT_EQ(q.lineStrings().frase,
                  ctx.formEditing ? "casa(sm)=house" : "casa ( sm ) rossa=house")
            << menu;
    }
    // The notation is read against the direction of the moment.
    q.c("verstrad").setChecked(true);
    quenlor::shell::Quenlor::Testing::line(q).frase = "house = Casa (SM) rossa";
    q.FormString();
    EXPECT_EQ(q.lineStrings().frase, "house=casa(sm)rossa");
}

TEST(NormaliseRoutines, LongTextWarningDoesNotStopTheFormatting) {
    std::ostringstream out;
    script::HeadlessPlatform platform{out};
    shell::Quenlor q{platform};
    quenlor::shell::Quenlor::Testing::line(q).frase = std::string(2001, 'a') + "\r\nb";
    q.FormattaTesto();
    EXPECT_EQ(out.str(),
              "msgbox icon=exclamation buttons=ok title=\"\" text=\"Attenzione! Testo lungo! senza "
              "punti: '.' \" -> ok\n");
    EXPECT_EQ(q.lineStrings().frase, std::string(2001, 'a') + " b");
    out.str("");
    quenlor::shell::Quenlor::Testing::line(q).frase = std::string(2000, 'a');
    q.FormattaTesto();
    EXPECT_EQ(out.str(), "");
}
