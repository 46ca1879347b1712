#include "qt/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <climits>

#include "qt/print_text.h"
#include "qt/qt_text.h"
#include "qt/view_font.h"

namespace quenlor::qt {
namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

const char* const kProgramName = "Quenlor";

QString titleOrName(const std::string& title) {
    return title.empty() ? QString::fromLatin1(kProgramName) : toQt(title);
}

QMessageBox::Icon iconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The file dialog's columns in Italian: Qt's own translations leave the
// type "Folder" as it is, and its dates follow the system's locale, English
// when that is C or unset.
class ItalianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 2 && files->isDir(source)) return QStringLiteral("Cartella");
        if (index.column() == 3 && QLocale::system().language() == QLocale::C)
            return QLocale(QLocale::Italian, QLocale::Italy)
                .toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// The columns of the file dialog's detail view are at least as wide as
// their headers.
void widenColumns(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setMinimumSectionSize(0);
        for (int i = 0; i < header->count(); ++i) {
            const QString title = header->model()
                                      ? header->model()->headerData(i, Qt::Horizontal).toString()
                                      : QString();
            const int need = header->fontMetrics().horizontalAdvance(title) + 28;
            if (header->sectionSize(i) < need) header->resizeSection(i, need);
        }
    }
}

// The argument names a file to open (not a URL) that does not exist.
bool missingFile(const QString& arg) {
    if (arg.contains(QStringLiteral("://"))) return false;
    return !QFileInfo::exists(arg);
}

// The desktop's default application for a type of file, as its desktop
// entry describes it.
struct DesktopApp {
    bool known = false;     // the desktop could be asked at all
    QStringList command;    // without its field codes; empty when none is set
    bool terminal = false;  // the application runs in a terminal
};

DesktopApp desktopDefault(const QString& mimeType) {
    DesktopApp app;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) return app;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!p.waitForFinished(3000)) return app;
    app.known = true;
    const QString id = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (p.exitCode() != 0 || id.isEmpty() || id.contains(QLatin1Char('/'))) return app;
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile desktop(file);
    if (file.isEmpty() || !desktop.open(QIODevice::ReadOnly | QIODevice::Text)) return app;
    bool inEntry = false;
    while (!desktop.atEnd()) {
        const QString line = QString::fromUtf8(desktop.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            for (const QString& word : QProcess::splitCommand(line.mid(5)))
                if (!(word.size() == 2 && word[0] == QLatin1Char('%'))) app.command << word;
        } else if (inEntry && line.startsWith(QLatin1String("Terminal="))) {
            app.terminal = line.mid(9).trimmed() == QLatin1String("true");
        }
    }
    return app;
}

// The type the desktop would open a document as; a text file whose name
// says otherwise (a vocabulary's ".voc" names a sound format) is text.
QString documentType(const QString& document) {
    QMimeDatabase types;
    const QMimeType byName = types.mimeTypeForFile(document, QMimeDatabase::MatchExtension);
    const QMimeType byContent = types.mimeTypeForFile(document, QMimeDatabase::MatchContent);
    if (byContent.inherits(QStringLiteral("text/plain")) &&
        !byName.inherits(QStringLiteral("text/plain")))
        return QStringLiteral("text/plain");
    return types.mimeTypeForFile(document).name();
}

}  // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

int QtPlatform::exec(QDialog& dialog) {
    // The busy cursor of a running command must not cover its own dialog.
    if (busyDepth_ > 0) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    if (hook_) {
        auto hook = hook_;
        QPointer<QDialog> d(&dialog);
        QTimer::singleShot(0, &dialog, [hook, d] {
            if (d) hook(d);
        });
    }
    int result = dialog.exec();
    if (busyDepth_ > 0) QGuiApplication::restoreOverrideCursor();
    return result;
}

void QtPlatform::message(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProgramName), text,
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    exec(box);
}

MsgAnswer QtPlatform::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
    QMessageBox box(iconOf(icon), titleOrName(title), toQtLines(text), QMessageBox::NoButton,
                    window_);
    box.setTextFormat(Qt::PlainText);  // texts like "< casa > già esiste" are no markup
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    if (buttons == MsgButtons::Ok) {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(QString::fromUtf8("Sì"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        if (buttons == MsgButtons::YesNoCancel) {
            cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
        } else {
            box.setEscapeButton(no);
        }
        box.setDefaultButton(yes);
    }
    exec(box);
    QAbstractButton* chosen = box.clickedButton();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (chosen == yes) return MsgAnswer::Yes;
    if (chosen == cancel || (!chosen && cancel)) return MsgAnswer::Cancel;
    return MsgAnswer::No;
}

std::string QtPlatform::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText,
                                 std::optional<shell::ScreenPos> at) {
    return inputBoxOrCancel(prompt, title, defaultText, at).value_or(std::string());
}

std::optional<std::string> QtPlatform::inputBoxOrCancel(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string& defaultText,
                                                        std::optional<shell::ScreenPos> at) {
    QInputDialog dialog(window_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrName(title));
    dialog.setLabelText(toQtLines(prompt));
    dialog.setTextValue(toQt(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    // Wide enough for the whole title (with room for the title bar's
    // buttons) and the whole prompt, within the screen.
    {
        const QFontMetrics fm(dialog.font());
        int wanted = fm.horizontalAdvance(dialog.windowTitle()) + 160;
        for (const QString& line : dialog.labelText().split(QLatin1Char('\n')))
            wanted = std::max(wanted, fm.horizontalAdvance(line) + 40);
        QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
        if (screen) wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
        dialog.setMinimumWidth(std::max(dialog.minimumSizeHint().width(), wanted));
        dialog.resize(dialog.minimumWidth(), dialog.sizeHint().height());
    }
    if (at) {
        // Twips from the screen's edges, at the screen's resolution.
        QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            QPoint p(area.left() + qRound(at->x * screen->logicalDotsPerInchX() / 1440.0),
                     area.top() + qRound(at->y * screen->logicalDotsPerInchY() / 1440.0));
            const QSize size = dialog.sizeHint();
            p.setX(std::max(area.left(), std::min(p.x(), area.right() - size.width())));
            p.setY(std::max(area.top(), std::min(p.y(), area.bottom() - size.height())));
            dialog.move(p);
        }
    }
    if (exec(dialog) != QDialog::Accepted) return std::nullopt;
    return fromQt(dialog.textValue());
}

std::optional<std::string> QtPlatform::fileDialog(shell::FileDialogKind kind,
                                                  const std::string& filter,
                                                  const std::string& remembered) {
    if (!fileAnswers_.empty()) {
        auto answer = std::move(fileAnswers_.front());
        fileAnswers_.pop_front();
        return answer;
    }
    const bool open = kind == shell::FileDialogKind::Open;
    for (;;) {
        QFileDialog dialog(window_,
                           open ? QStringLiteral("Apri") : QStringLiteral("Salva con nome"));
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Extensions match in any letter case: "NAME.VOC" shows under "*.voc".
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        const QStringList filters = nameFilters(filter);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        dialog.setProxyModel(new ItalianColumns(&dialog));
        // Never the program's working folder: the folder of the file
        // remembered, else that of the vocabulary or of the last choice.
        dialog.setDirectory(dialogFolder_.isEmpty() ? QDir::homePath() : dialogFolder_);
        if (!remembered.empty()) {
            const QFileInfo last(toQt(remembered));
            if (last.isAbsolute()) dialog.setDirectory(last.absolutePath());
            dialog.selectFile(last.fileName());
        }
        widenColumns(dialog);
        if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path =
            QDir::cleanPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
        dialogFolder_ = QFileInfo(path).absolutePath();
        std::string chosen = fromQt(path);
        if (toQt(chosen) == path) return chosen;
        // The files of the program are named in Windows-1252.
        message(QString::fromUtf8(
                    "Il nome del file contiene caratteri che il programma non può usare:\n") +
                path + QString::fromUtf8("\nScegliere un file il cui percorso non li contenga."));
    }
}

std::optional<shell::PrinterSetup> QtPlatform::printerDialog(const shell::PrinterSetup& current) {
    QPrinter printer;
    if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
    printer.setCopyCount(current.copies);
    printer.setPageOrientation(current.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("Imposta stampante"));
    // The dialog stores the settings for the next "stampa": its button says so.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Imposta"));
    if (exec(dialog) != QDialog::Accepted) return std::nullopt;
    printerName_ = printer.printerName();
    printFile_ =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    shell::PrinterSetup chosen;
    chosen.copies = std::max(1, printer.copyCount());
    chosen.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return chosen;
}

std::optional<shell::FontSpec> QtPlatform::fontDialog(const shell::FontSpec& current) {
    QFontDialog dialog(pointFont(current), window_);
    dialog.setWindowTitle(QStringLiteral("Carattere"));
    if (exec(dialog) != QDialog::Accepted) return std::nullopt;
    const QFont f = dialog.selectedFont();
    shell::FontSpec chosen;
    chosen.name = fromQt(f.family());
    chosen.size = f.pointSizeF() > 0 ? f.pointSizeF() : current.size;
    chosen.bold = f.bold();
    chosen.italic = f.italic();
    return chosen;
}

void QtPlatform::printJob(const shell::PrinterSetup& setup, const shell::FontSpec& font,
                          const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kProgramName));
    const QString pdf = qEnvironmentVariable("QUENLOR_PRINT_PDF");
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else if (!printFile_.isEmpty()) {  // "print to file" chosen in the set-up dialog
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile_);
    } else {
        if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        if (printer.printerName().isEmpty() && !installed.isEmpty()) {
            const QString preferred = QPrinterInfo::defaultPrinterName();
            printer.setPrinterName(preferred.isEmpty() ? installed.first() : preferred);
        }
        if (printer.printerName().isEmpty()) {
            // No printer is installed: offer a PDF file instead.
            QMessageBox ask(
                QMessageBox::Question, QString::fromLatin1(kProgramName),
                QString::fromUtf8("Nessuna stampante disponibile. Salvo la stampa in un file PDF?"),
                QMessageBox::NoButton, window_);
            ask.setTextFormat(Qt::PlainText);
            QPushButton* yes = ask.addButton(QString::fromUtf8("Sì"), QMessageBox::YesRole);
            ask.addButton(QStringLiteral("No"), QMessageBox::NoRole);
            exec(ask);
            if (ask.clickedButton() != yes) return;
            QFileDialog save(window_, QStringLiteral("Salva con nome"));
            save.setAcceptMode(QFileDialog::AcceptSave);
            save.setNameFilters({QStringLiteral("Documento PDF (*.pdf)")});
            save.setDefaultSuffix(QStringLiteral("pdf"));
            save.setDirectory(dialogFolder_.isEmpty() ? QDir::homePath() : dialogFolder_);
            save.selectFile(QStringLiteral("stampa.pdf"));
            if (exec(save) != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(save.selectedFiles().first());
        }
    }
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QString error;
    if (!printText(printer, pointFont(font, true), printedLines(lines), std::max(1, setup.copies),
                   error))
        message(QStringLiteral("Errore!! stampa non riuscita: ") + error);
}

QStringList QtPlatform::resolveProgram(const QString& program, const QStringList& documents) {
    QStringList command{program};
    // A setting such as QUENLOR_EDITOR may hold a program with its options.
    if (program.contains(QLatin1Char(' ')) && !QFileInfo::exists(program))
        command = QProcess::splitCommand(program);
    if (command.isEmpty() || QFileInfo(command.first()).fileName() != QLatin1String("xdg-open"))
        return command;
    // The desktop chooses the application by the file's extension; a
    // vocabulary's ".voc" names a sound format there. A text file whose name
    // says otherwise goes to the desktop's text editor.
    QMimeDatabase types;
    for (const QString& d : documents) {
        if (!QFileInfo(d).isFile()) continue;
        if (documentType(d) == QLatin1String("text/plain") &&
            !types.mimeTypeForFile(d, QMimeDatabase::MatchExtension)
                 .inherits(QStringLiteral("text/plain"))) {
            const DesktopApp editor = desktopDefault(QStringLiteral("text/plain"));
            if (!editor.command.isEmpty() && !editor.terminal) return editor.command;
        }
    }
    return command;
}

bool QtPlatform::launch(const std::string& program, const std::vector<std::string>& args,
                        std::string& error) {
    QStringList documents;
    for (const auto& a : args) documents << toQt(a);
    const QStringList command = resolveProgram(toQt(program), documents);
    if (command.isEmpty() || command.first().isEmpty()) {
        error = fromQt(QStringLiteral("nessun programma indicato"));
        return false;
    }
    const QString exe = command.first();
    if (QFileInfo(exe).fileName() == QLatin1String("xdg-open")) {
        // xdg-open opens one existing document and reports nothing itself.
        documents.removeAll(QString());
        if (documents.isEmpty()) {
            error = fromQt(QStringLiteral("nessun documento da aprire"));
            return false;
        }
        for (const QString& d : documents) {
            if (missingFile(d)) {
                // The message's prefix says "manca file": the path completes it.
                error = fromQt(d);
                return false;
            }
            // Without a graphical application xdg-open falls back on a
            // terminal program, which would have no terminal to run in.
            if (d.contains(QStringLiteral("://"))) continue;
            const DesktopApp app = desktopDefault(documentType(d));
            if (app.known && (app.command.isEmpty() || app.terminal)) {
                error = fromQt(QString::fromUtf8("nessun programma grafico per aprire ") + d);
                return false;
            }
        }
    }
    const QString found =
        exe.contains(QLatin1Char('/'))
            ? (QFileInfo(exe).isExecutable() && QFileInfo(exe).isFile() ? exe : QString())
            : QStandardPaths::findExecutable(exe);
    if (found.isEmpty()) {
        error = fromQt(QString::fromUtf8("programma non trovato: ") + exe);
        return false;
    }
    // The program runs on its own: in a session of its own, away from this
    // program's terminal, its input and its output.
    QProcess process;
    QStringList arguments = command.mid(1) + documents;
    const QString newSession = QStandardPaths::findExecutable(QStringLiteral("setsid"));
    if (newSession.isEmpty()) {
        process.setProgram(found);
    } else {
        process.setProgram(newSession);
        arguments.prepend(found);
    }
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        error = fromQt(process.errorString());
        return false;
    }
    return true;
}

bool QtPlatform::openDocument(const std::string& path, std::string& error) {
    const QString document = toQt(path);
    if (!QFileInfo(document).isFile()) {
        error = path;
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(document))) {
        error = fromQt(QString::fromUtf8("nessun programma per aprire ") + document);
        return false;
    }
    return true;
}

std::string QtPlatform::installedGuide() {
    // A setting first; then the guide installed beside the program; then,
    // for a program run from its build folder, the guide in the sources.
    QStringList places{qEnvironmentVariable("QUENLOR_GUIDE")};
    places << QDir(QCoreApplication::applicationDirPath())
                  .filePath(QStringLiteral(QUENLOR_GUIDE_FROM_PROGRAM));
    places << QStringLiteral(QUENLOR_GUIDE_SOURCE);
    for (const QString& place : places) {
        if (place.isEmpty() || !QFileInfo(place).isFile()) continue;
        const QString full = QDir::cleanPath(QFileInfo(place).absoluteFilePath());
        const std::string path = fromQt(full);
        if (toQt(path) == full) return path;
    }
    return {};
}

void QtPlatform::setDialogFolder(const std::string& folder) {
    dialogFolder_ = toQt(folder);
}

bool QtPlatform::progress(const std::string& caption, int64_t done, int64_t total) {
    if (!progress_) {
        progress_ = new QProgressDialog(toQt(caption), QStringLiteral("Annulla"), 0, 1000, window_);
        progress_->setWindowTitle(QString::fromLatin1(kProgramName));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setMinimumDuration(INT_MAX);  // shown below, after the delay
        progress_->hide();
        progressClock_.start();
    }
    const int value = total > 0 ? int(std::clamp<int64_t>(done * 1000 / total, 0, 1000)) : 0;
    progress_->setValue(value);
    if (!progress_->isVisible() && progressClock_.elapsed() >= progressDelayMs_) {
        progress_->show();
        if (progressHook_) {
            auto hook = progressHook_;
            QPointer<QProgressDialog> d(progress_);
            QTimer::singleShot(0, progress_, [hook, d] {
                if (d) hook(d);
            });
        }
    }
    // The window and the dialog handle their events meanwhile: they are
    // repainted, and the cancel button answers.
    QCoreApplication::processEvents();
    return progress_->wasCanceled();
}

void QtPlatform::progressEnd() {
    if (progress_) delete progress_.data();
}

void QtPlatform::busy(bool on) {
    if (on) {
        if (busyDepth_++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace quenlor::qt
