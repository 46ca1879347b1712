#pragma once
// What the GUI tests share: a window over its own logic and platform, a copy
// of the sample vocabulary, and the user's hands on menus and keys.
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "shell/quenlor.h"

namespace quenlor::guitest {

using namespace quenlor;

// One window over its own logic and platform. Dialogs take the queued
// answers in turn; one with no answer left is cancelled and counted.
struct Session {
    qt::QtPlatform platform;
    std::unique_ptr<shell::Quenlor> logic = std::make_unique<shell::Quenlor>(platform);
    std::unique_ptr<qt::MainWindow> window = std::make_unique<qt::MainWindow>(*logic, platform);
    std::deque<std::function<void(QDialog*)>> answers;
    int unanswered = 0;

    Session() {
        platform.setDialogHook([this](QDialog* d) {
            if (answers.empty()) {
                ++unanswered;
                d->reject();
                return;
            }
            auto answer = std::move(answers.front());
            answers.pop_front();
            answer(d);
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* widget(const char* name) {
        return qobject_cast<T*>(window->widgetOf(name));
    }
    shell::Control& c(const char* name) { return logic->c(name); }
    bool shown(const char* name) { return window->widgetOf(name)->isVisible(); }
};

// A copy of the sample vocabulary in a scratch folder.
struct SampleCopy {
    QTemporaryDir dir;
    QString voc;
    SampleCopy() {
        for (const char* ext : {".voc", ".PRC", ".PRA"})
            QFile::copy(QStringLiteral(QUENLOR_SAMPLES "/itaing") + QLatin1String(ext),
                        dir.filePath(QStringLiteral("itaing") + QLatin1String(ext)));
        voc = dir.filePath(QStringLiteral("itaing.voc"));
    }
};

// Opens a menu of the menu bar and clicks one of its entries with the mouse.
inline bool clickMenu(Session& s, const char* top, const char* entry) {
    QMenuBar* bar = s.window->menuBar();
    QAction* topAction = s.window->actionOf(top);
    if (!topAction || !topAction->menu()) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(topAction).center());
    QMenu* menu = topAction->menu();
    if (!QTest::qWaitFor([&] { return menu->isVisible(); })) return false;
    QAction* a = s.window->actionOf(entry);
    if (!a || !menu->actions().contains(a)) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    return QTest::qWaitFor([&] { return !menu->isVisible(); });
}

// Clicks row `row` of `list` with the mouse, answering the input box that
// the click opens with `text`.
inline void clickRowAnswering(Session& s, QListWidget* list, int row, const QString& text) {
    s.answers.push_back([text](QDialog* d) {
        auto* in = qobject_cast<QInputDialog*>(d);
        in->setTextValue(text);
        in->accept();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Types text key by key, as a keyboard does (characters beyond ASCII too).
inline void type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

}  // namespace quenlor::guitest
