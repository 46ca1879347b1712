// Every control of the declared event table has its widget in the window,
// found by its control name, so the view can raise each event.
#include <QAction>
#include <QtTest>

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "shell/event_table.h"
#include "shell/quenlor.h"

using namespace quenlor;

class EventWiringTest : public QObject {
    Q_OBJECT

private slots:
    void everyEventHasItsWidget() {
        qt::QtPlatform platform;
        shell::Quenlor logic(platform);
        qt::MainWindow window(logic, platform);
        for (const shell::EventEntry& e : shell::allEvents()) {
            const bool menu = logic.controls().find(e.control)->kind() == shell::Kind::Menu;
            const bool found = menu ? window.actionOf(e.control) != nullptr
                                    : window.widgetOf(e.control) != nullptr;
            QVERIFY2(found, e.control);
        }
    }
};

QTEST_MAIN(EventWiringTest)
#include "event_wiring_test.moc"
