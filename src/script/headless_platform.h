#pragma once
// The platform of `quenlor --script`: dialogs take queued answers, and what
// the program shows or prints is written as lines of text.
#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "shell/platform.h"

namespace quenlor::script {

// A dialog the script did not answer, or answered with the wrong kind.
struct ScriptError {
    std::string message;
};

struct InputAnswer {
    std::optional<std::string> text;  // Windows-1252; empty = cancel
};
struct FileAnswer {
    std::optional<std::string> path;  // absolute, Windows-1252; empty = cancel
};
struct PrinterAnswer {
    std::optional<shell::PrinterSetup> setup;
};
struct FontAnswer {
    std::optional<shell::FontSpec> font;
};
using Answer = std::variant<shell::MsgAnswer, InputAnswer, FileAnswer, PrinterAnswer, FontAnswer>;

// Quoting of texts in the run's output: Windows-1252 shown as UTF-8, with the
// escapes \" \\ \r \n \t.
std::string quote(const std::string& cp1252);
// The same for a text already in UTF-8 (a file's bytes shown as UTF-8).
std::string quoteUtf8(const std::string& utf8);

class HeadlessPlatform : public shell::Platform {
public:
    explicit HeadlessPlatform(std::ostream& out) : out_(out) {}

    // Built in place from the alternative given: moving a whole Answer makes
    // GCC 12 at -O2 warn, wrongly, that its idle alternatives may be read
    // uninitialised.
    template <typename A>
    void queue(A&& a) {
        answers_.emplace_back(std::forward<A>(a));
    }
    size_t pending() const { return answers_.size(); }

    shell::MsgAnswer messageBox(const std::string& text, shell::MsgButtons buttons,
                                shell::MsgIcon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText,
                         std::optional<shell::ScreenPos> at) override;
    std::optional<std::string> inputBoxOrCancel(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText,
                                                std::optional<shell::ScreenPos> at) override;
    std::optional<std::string> fileDialog(shell::FileDialogKind kind, const std::string& filter,
                                          const std::string& remembered) override;
    std::optional<shell::PrinterSetup> printerDialog(const shell::PrinterSetup& current) override;
    std::optional<shell::FontSpec> fontDialog(const shell::FontSpec& current) override;
    void printJob(const shell::PrinterSetup& setup, const shell::FontSpec& font,
                  const std::vector<std::string>& lines) override;
    bool launch(const std::string& program, const std::vector<std::string>& args,
                std::string& error) override;
    // The guide a script's session opens: QUENLOR_GUIDE, when it is set.
    std::string installedGuide() override;

private:
    template <typename T>
    T take(const std::string& dialog);

    std::ostream& out_;
    std::deque<Answer> answers_;
};

}  // namespace quenlor::script
