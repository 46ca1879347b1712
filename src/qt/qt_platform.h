#pragma once
// The desktop platform: Qt dialogs, the printer and launching programs.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "shell/platform.h"

class QDialog;
class QProgressDialog;
class QWidget;

namespace quenlor::qt {

class QtPlatform : public shell::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    // Dialogs are centred on this window and block it.
    void setWindow(QWidget* window) { window_ = window; }

    // The next open or save dialog returns this answer without showing
    // itself (the vocabulary named on the command line; tests).
    void queueFileAnswer(std::optional<std::string> path) {
        fileAnswers_.push_back(std::move(path));
    }
    void clearFileAnswers() { fileAnswers_.clear(); }
    // Called with every modal dialog as soon as its event loop runs: lets a
    // test look at the dialog and answer it.
    void setDialogHook(std::function<void(QDialog*)> hook) { hook_ = std::move(hook); }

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
    bool openDocument(const std::string& path, std::string& error) override;
    std::string installedGuide() override;
    void setDialogFolder(const std::string& folder) override;
    void busy(bool on) override;
    bool progress(const std::string& caption, int64_t done, int64_t total) override;
    void progressEnd() override;

    // How long a command runs before its progress shows (tests set 0), and a
    // hook called with the progress dialog once it shows.
    void setProgressDelay(int ms) { progressDelayMs_ = ms; }
    void setProgressHook(std::function<void(QProgressDialog*)> hook) {
        progressHook_ = std::move(hook);
    }

    // The command a launch request starts, before the documents: the
    // program with the options a setting gave it; xdg-open gives way to the
    // desktop's text editor for a text file that the desktop would take for
    // something else by its name.
    static QStringList resolveProgram(const QString& program, const QStringList& documents);

private:
    int exec(QDialog& dialog);
    void message(const QString& text);

    QPointer<QWidget> window_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::function<void(QDialog*)> hook_;
    QString printerName_;  // as chosen in the set-up dialog
    QString printFile_;
    // Where a dialog that remembers no file starts: the folder of the
    // vocabulary opened, or the folder last chosen in a dialog.
    QString dialogFolder_;
    int busyDepth_ = 0;
    QPointer<QProgressDialog> progress_;
    QElapsedTimer progressClock_;
    int progressDelayMs_ = 1000;
    std::function<void(QProgressDialog*)> progressHook_;
};

}  // namespace quenlor::qt
