// A long file translation in the real window: its progress shows with a
// cancel button, and cancelling keeps what was written and says so.
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "shell/quenlor.h"

using namespace quenlor;

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void cancellingAFileTranslation();
};

void ProgressTest::cancellingAFileTranslation() {
    QTemporaryDir dir;
    for (const char* ext : {".voc", ".PRC", ".PRA"})
        QVERIFY(QFile::copy(QStringLiteral(QUENLOR_SAMPLES "/itaing") + QLatin1String(ext),
                            dir.filePath(QStringLiteral("itaing") + QLatin1String(ext))));
    const QString input = dir.filePath(QStringLiteral("lungo.txt"));
    {
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 40000; ++i) f.write("il gatto nero mangia la pasta\r\n");
    }

    qt::QtPlatform platform;
    shell::Quenlor logic(platform);
    qt::MainWindow window(logic, platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform.queueFileAnswer(qt::fromQt(dir.filePath(QStringLiteral("itaing.voc"))));
    logic.aprifile_Click();
    QCOMPARE(logic.vocabulary().count() > 0, true);

    // The progress shows at once here; once it has passed 30 % the user
    // presses its cancel button.
    QString label;
    bool shown = false;
    platform.setProgressDelay(0);
    QTimer watcher;
    platform.setProgressHook([&](QProgressDialog* d) {
        label = d->labelText();
        shown = d->isVisible();
        QObject::connect(&watcher, &QTimer::timeout, d, [d] {
            if (d->value() >= 300) QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watcher.start(0);
    });
    QString message;
    platform.setDialogHook([&](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) message = box->text();
        d->accept();
    });
    platform.queueFileAnswer(qt::fromQt(input));
    logic.tradFil_Click();

    watcher.stop();
    QVERIFY(shown);
    QVERIFY(label.contains(QStringLiteral("lungo.txt")));
    QVERIFY(message.contains(QStringLiteral("interrotta")));
    QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
    // What was translated stays, in the file and in TestoTot, line for line.
    QFile out(dir.filePath(QStringLiteral("lungo.ASC")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    const qsizetype lines = written.count("\r\n");
    QVERIFY(lines >= 3000);  // 40,000 lines make 10,000 groups
    QVERIFY(lines < 3100);
    QCOMPARE(QByteArray::fromStdString(logic.c("TestoTot").text()), written);
}

QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
