#include "qt/qt_main.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/translations.h"
#include "shell/quenlor.h"

namespace quenlor::qt {

int runWindow(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "quenlor: no display to open the window on; quenlor --script FILE runs without one\n",
            stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenlor"));
    QApplication::setApplicationVersion(QStringLiteral(QUENLOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quenlor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quenlor/quenlor.png")));
    // The program speaks Italian: so do the dialogs that Qt draws itself.
    QTranslator qtTexts;
    if (loadQtTranslations(qtTexts)) QApplication::installTranslator(&qtTexts);

    QStringList args = QApplication::arguments().mid(1);
    QString screenshot;
    QSize shotSize;
    QStringList clicks;  // controls clicked before the picture is taken
    if (!args.isEmpty() && args.first() == QLatin1String("--screenshot")) {
        if (args.size() < 2) {
            std::fputs("quenlor: --screenshot needs a file name\n", stderr);
            return 2;
        }
        screenshot = args.at(1);
        args = args.mid(2);
        for (;;) {
            if (args.size() >= 2 && args.first() == QLatin1String("--size")) {
                const QStringList wh = args.at(1).split(QLatin1Char('x'));
                if (wh.size() == 2) shotSize = QSize(wh[0].toInt(), wh[1].toInt());
            } else if (args.size() >= 2 && args.first() == QLatin1String("--click")) {
                clicks << args.at(1);
            } else {
                break;
            }
            args = args.mid(2);
        }
    }
    const QString vocabulary = args.isEmpty() ? QString() : args.first();
    // With --screenshot, a second word is a line (or text) to show translated.
    const QString sampleLine = !screenshot.isEmpty() && args.size() > 1 ? args.at(1) : QString();

    QtPlatform platform;
    auto logic = std::make_unique<shell::Quenlor>(platform);
    MainWindow window(*logic, platform);
    if (shotSize.isValid()) window.resize(shotSize.expandedTo(window.minimumSize()));
    window.show();
    if (!vocabulary.isEmpty())
        QTimer::singleShot(0, &window,
                           [&window, vocabulary] { window.openVocabulary(vocabulary); });
    if (!sampleLine.isEmpty() || !clicks.isEmpty())
        QTimer::singleShot(100, &window, [&logic, sampleLine, clicks] {
            for (const QString& name : clicks) logic->click(fromQt(name));
            if (sampleLine.isEmpty()) return;
            if (logic->c("TradTesto").visible()) {
                // "traduzione testo": the text is pasted and Enter pressed.
                logic->c("TradTesto").setText(fromQtLines(sampleLine));
                int enter = 13;
                logic->keyEvent("TradTesto", enter);
                return;
            }
            logic->click("inserPron");
            logic->click("tradImm");
            logic->c("TestoIn").setText(fromQt(sampleLine));
            int enter = 13;
            logic->keyEvent("TestoIn", enter);
        });
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(800, &window, [&window, screenshot] {
            const bool saved = window.grab().save(screenshot, "PNG");
            if (!saved)
                std::fprintf(stderr, "quenlor: cannot write %s\n",
                             screenshot.toLocal8Bit().constData());
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}

}  // namespace quenlor::qt
