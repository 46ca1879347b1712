#pragma once
// What the window logic needs of the desktop: modal dialogs, the printer and
// launching programs. Texts are Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/control.h"

namespace quenlor::shell {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct ScreenPos {  // twips from the screen's left and top edges
    int x = 0;
    int y = 0;
};

struct PrinterSetup {
    int copies = 1;
    bool landscape = false;
};

enum class FileDialogKind { Open, Save };

class Platform {
public:
    virtual ~Platform() = default;

    // An empty title means the program's own name.
    virtual MsgAnswer messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;
    // Empty text both for an empty answer and for a cancelled box.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText, std::optional<ScreenPos> at) = 0;
    // The same box, with a cancel reported as nothing, apart from an empty
    // answer given with OK. A platform that cannot tell the two apart
    // reports every answer as given.
    virtual std::optional<std::string> inputBoxOrCancel(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string& defaultText,
                                                        std::optional<ScreenPos> at) {
        return inputBox(prompt, title, defaultText, at);
    }
    // The chosen full path, or nothing when cancelled. `filter` is the
    // routine's filter string as it stands; `remembered` the file name that
    // the dialog offers.
    virtual std::optional<std::string> fileDialog(FileDialogKind kind, const std::string& filter,
                                                  const std::string& remembered) = 0;
    virtual std::optional<PrinterSetup> printerDialog(const PrinterSetup& current) = 0;
    virtual std::optional<FontSpec> fontDialog(const FontSpec& current) = 0;

    // One print job: its items are texts whose line breaks start new lines.
    virtual void printJob(const PrinterSetup& setup, const FontSpec& font,
                          const std::vector<std::string>& lines) = 0;

    // Starts a program with an argument list, never through a shell; false
    // with `error` set when it cannot be started.
    virtual bool launch(const std::string& program, const std::vector<std::string>& args,
                        std::string& error) = 0;

    // Opens a document with the desktop's own program for its type (an
    // argument list, never a shell); false with `error` set when it cannot.
    virtual bool openDocument(const std::string& path, std::string& error) {
        return launch("xdg-open", {path}, error);
    }
    // The user guide installed with the program, or empty when there is none.
    virtual std::string installedGuide() { return {}; }
    // The folder the next file dialog starts in when it remembers no file
    // (the folder of the vocabulary just opened); a platform that shows no
    // dialogs ignores it.
    virtual void setDialogFolder(const std::string& /*folder*/) {}

    // A long command is running (busy cursor) or has ended.
    virtual void busy(bool /*on*/) {}

    // The progress of a long command, `done` of `total`: a platform shows it
    // with a cancel button once the command has lasted about a second, and
    // keeps the window painted. True when the user has asked to cancel.
    virtual bool progress(const std::string& /*caption*/, int64_t /*done*/, int64_t /*total*/) {
        return false;
    }
    // The command has ended: the progress goes away.
    virtual void progressEnd() {}
};

}  // namespace quenlor::shell
