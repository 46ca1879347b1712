// The mode marks of the menu table agree with what each entry's routine does,
// and the resets uncheck what the marks say.
#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/variables.h"

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::script::ScriptError;
using quenlor::shell::Kind;
using quenlor::shell::MenuEntry;
using quenlor::shell::menuTable;
using quenlor::shell::Mode;
using quenlor::shell::Quenlor;

namespace {

const char* modeName(Mode m) {
    switch (m) {
        case Mode::none:
            return "none";
        case Mode::mode:
            return "mode";
        case Mode::once:
            return "once";
        case Mode::info:
            return "info";
        case Mode::kept:
            return "kept";
    }
    return "?";
}

class MenuModes : public quenlor_test::Folder {
protected:
    struct Window {
        std::ostringstream out;
        HeadlessPlatform platform{out};
        Quenlor q{platform};
    };
    std::unique_ptr<Window> window;

    // A fresh window with a small vocabulary open.
    void open() {
        window = std::make_unique<Window>();
        put(path("v.voc"), "casa=house\r\ngatto=cat\r\nrosso=red\r\n");
        put(path("v.PRC"), "ca=ka\r\n");
        window->platform.queue(FileAnswer{path("v.voc")});
        ASSERT_TRUE(click("aprifile"));
        ASSERT_EQ(window->platform.pending(), 0u);
    }
    // The click of NAME; a dialog the test leaves unanswered ends the routine
    // there, which is as far as these tests follow it.
    bool click(const std::string& name) {
        try {
            return window->q.click(name);
        } catch (const ScriptError&) {
            return true;
        }
    }
    std::string comandoAttivo() const {
        return quenlor::shell::findVariable("ComandoAttivo")->value(window->q);
    }
    quenlor::shell::Control& c(const std::string& name) { return window->q.c(name); }
};

}  // namespace

// Each entry is clicked on a window where ComandoAttivo names a command that
// Azzera does not know: only the protocol changes it, and Azzera empties it
// for every entry it resets. An entry that runs the protocol is clicked while
// checked, so that the protocol unchecks it, except the "once" entry, which
// every click leaves checked.
TEST_F(MenuModes, MarksAgreeWithTheRoutines) {
    for (const MenuEntry& m : menuTable()) {
        if (!m.routine) continue;
        SCOPED_TRACE(std::string(m.name) + " marked " + modeName(m.mode));
        open();
        if (HasFatalFailure()) return;
        // Two commands whose name the protocol leaves in ComandoAttivo.
        const std::string before = std::string_view(m.name) == "elencVoc" ? "verstrad" : "elencVoc";
        ASSERT_TRUE(click(before));
        ASSERT_EQ(comandoAttivo(), before);
        // Every entry within reach, those of "formatta frammenti" too.
        for (const auto& ctl : window->q.controls().all())
            if (ctl.kind() == Kind::Menu) c(ctl.name()).setEnabled(true);
        if (m.mode != Mode::none) c(m.name).setChecked(true);

        ASSERT_TRUE(click(m.name));
        const std::string after = comandoAttivo();
        switch (m.mode) {
            case Mode::none:
                EXPECT_EQ(after, before) << "runs the protocol: mark it as a mode";
                break;
            case Mode::kept:
                EXPECT_EQ(after, m.name) << "Azzera resets it, or it runs no protocol";
                break;
            default:
                EXPECT_EQ(after, "") << "runs no protocol, or Azzera does not reset it";
        }
        if (m.mode != Mode::none) {
            EXPECT_EQ(c(m.name).checked(), m.mode == Mode::once);
        }
    }
}

// The information entries and the panels they show.
struct Info {
    const char* name;
    const char* panel;
};
constexpr Info kInfo[] = {{"limiti", "LimitiTx"}, {"versione", "Logo"}};

bool isInfo(std::string_view name) {
    for (const Info& i : kInfo)
        if (name == i.name) return true;
    return false;
}

// Cancella unchecks every entry that runs the protocol but the information
// entries, which keep their panels, and the kept ones; the next mode
// command's Azzera unchecks the information entry and hides its panel.
TEST_F(MenuModes, ResetsUncheckTheMarkedEntries) {
    for (const Info& info : kInfo) {
        SCOPED_TRACE(info.name);
        open();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(click(info.name));
        ASSERT_TRUE(c(info.panel).visible());
        for (const MenuEntry& m : menuTable())
            if (m.mode != Mode::none) c(m.name).setChecked(true);
        ASSERT_TRUE(click("Cancella"));
        for (const MenuEntry& m : menuTable()) {
            if (m.mode == Mode::none) continue;
            EXPECT_EQ(m.mode == Mode::info, isInfo(m.name)) << m.name;
            EXPECT_EQ(c(m.name).checked(), isInfo(m.name) || m.mode == Mode::kept) << m.name;
        }
        EXPECT_TRUE(c(info.panel).visible());

        ASSERT_TRUE(click("ImpApp"));
        EXPECT_FALSE(c(info.name).checked());
        EXPECT_FALSE(c(info.panel).visible());
    }
}

// "formatta frasi" stays checked after every click, until another mode
// command starts; that one's second click unchecks it, as a mode's does.
TEST_F(MenuModes, EveryClickLeavesFormattaFrasiChecked) {
    open();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(click("formFrasi"));
        EXPECT_TRUE(c("formFrasi").checked()) << "click " << i + 1;
    }
    ASSERT_TRUE(click("ImpApp"));
    EXPECT_FALSE(c("formFrasi").checked());
    ASSERT_TRUE(click("ImpApp"));
    EXPECT_FALSE(c("ImpApp").checked());
}
