#pragma once
// A platform for tests that only need one to exist: every message box is
// answered No (Ok where Ok is the only button), every other dialog is
// cancelled or answered empty, nothing is printed and no program is started.
// A test that wants other answers derives from it and overrides those.
#include "shell/platform.h"

namespace quenlor_test {

class NullPlatform : public quenlor::shell::Platform {
public:
    quenlor::shell::MsgAnswer messageBox(const std::string&, quenlor::shell::MsgButtons b,
                                         quenlor::shell::MsgIcon, const std::string&) override {
        return b == quenlor::shell::MsgButtons::Ok ? quenlor::shell::MsgAnswer::Ok
                                                   : quenlor::shell::MsgAnswer::No;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         std::optional<quenlor::shell::ScreenPos>) override {
        return {};
    }
    std::optional<std::string> fileDialog(quenlor::shell::FileDialogKind, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    std::optional<quenlor::shell::PrinterSetup> printerDialog(
        const quenlor::shell::PrinterSetup&) override {
        return std::nullopt;
    }
    std::optional<quenlor::shell::FontSpec> fontDialog(const quenlor::shell::FontSpec&) override {
        return std::nullopt;
    }
    void printJob(const quenlor::shell::PrinterSetup&, const quenlor::shell::FontSpec&,
                  const std::vector<std::string>&) override {}
    bool launch(const std::string&, const std::vector<std::string>&, std::string& error) override {
        error = "no program is started in a test";
        return false;
    }
};

}  // namespace quenlor_test
