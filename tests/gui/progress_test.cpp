// Long commands in the real window: their progress shows with a cancel
// button while the window goes on painting, and cancelling keeps what was
// translated, the vocabulary as it was and an earlier file whole, and says so.
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

#include "gui_session.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "shell/quenlor.h"

using namespace quenlor;
using namespace quenlor::guitest;

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void cancellingAFileTranslation();
    void cancellingATextTranslation();
    void cancellingAVocabularyChange();
    void cancellingACopy();
};

namespace {

// Shows the progress at once and presses its cancel button once it has
// passed `share` thousandths; records what the dialog said, whether it was
// shown, the window's paints while it was, and the text of the message that
// followed.
struct Canceller {
    QString label, message;
    bool shown = false;
    int paints = 0;
    QTimer watcher;
    std::unique_ptr<QObject> paintCounter;

    Canceller(qt::QtPlatform& platform, QWidget* window, int share) {
        platform.setProgressDelay(0);
        struct Counter : QObject {
            int& n;
            Counter(int& count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        };
        paintCounter = std::make_unique<Counter>(paints);
        platform.setProgressHook([this, window, share](QProgressDialog* d) {
            label = d->labelText();
            shown = d->isVisible();
            // The window asks to be painted again while the command runs.
            window->installEventFilter(paintCounter.get());
            window->update();
            QObject::connect(&watcher, &QTimer::timeout, d, [this, d, share] {
                if (d->value() >= share && paints > 0)
                    QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
            });
            watcher.start(0);
        });
        platform.setDialogHook([this](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) message = box->text();
            d->accept();
        });
    }
    void check(QWidget* window, const char* labelPart, const char* messagePart) {
        watcher.stop();
        QVERIFY(shown);
        QVERIFY2(label.contains(QString::fromUtf8(labelPart)), qPrintable(label));
        QVERIFY2(message.contains(QString::fromUtf8(messagePart)), qPrintable(message));
        QVERIFY(paints > 0);
        QVERIFY(window->findChildren<QProgressDialog*>().isEmpty());
    }
};

// A vocabulary of `count` entries not in form ("Voce7 = Word7"), in a
// scratch folder, with its fragment file.
QString largeVocabulary(QTemporaryDir& dir, int count) {
    const QString voc = dir.filePath(QStringLiteral("grande.voc"));
    QFile f(voc);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= count; ++i)
        f.write(QStringLiteral("Voce%1 = Word%1\r\n").arg(i).toLatin1());
    QFile(dir.filePath(QStringLiteral("grande.PRC"))).open(QIODevice::WriteOnly);
    return voc;
}

std::vector<std::string> entries(const shell::Quenlor& q) {
    std::vector<std::string> all;
    for (int32_t i = 1; i <= q.vocabulary().count(); ++i) all.emplace_back(q.vocabulary()[i]);
    return all;
}

}  // namespace

void ProgressTest::cancellingAFileTranslation() {
    SampleCopy sample;
    const QString input = sample.dir.filePath(QStringLiteral("lungo.txt"));
    {
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 40000; ++i) f.write("il gatto nero mangia la pasta\r\n");
    }
    Session s;
    s.platform.queueFileAnswer(qt::fromQt(sample.voc));
    s.logic->aprifile_Click();
    QVERIFY(s.logic->vocabulary().count() > 0);

    Canceller cancel(s.platform, s.window.get(), 300);
    s.platform.queueFileAnswer(qt::fromQt(input));
    s.logic->tradFil_Click();
    cancel.check(s.window.get(), "lungo.txt", "interrotta");
    // What was translated stays, in the file and in TestoTot, line for line.
    QFile out(sample.dir.filePath(QStringLiteral("lungo.ASC")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    const qsizetype lines = written.count("\r\n");
    QVERIFY(lines >= 3000);  // 40,000 lines make 10,000 groups
    QVERIFY(lines < 3100);
    QCOMPARE(QByteArray::fromStdString(s.c("TestoTot").text()), written);
}

void ProgressTest::cancellingATextTranslation() {
    SampleCopy sample;
    Session s;
    s.platform.queueFileAnswer(qt::fromQt(sample.voc));
    s.logic->aprifile_Click();
    QVERIFY(clickMenu(s, "traduz", "tradTest"));
    auto* box = s.widget<QPlainTextEdit>("TradTesto");
    QString text;
    for (int i = 0; i < 20000; ++i) text += QStringLiteral("Il gatto nero mangia la pasta.\n");

    // A command that ends within the delay shows no progress.
    int dialogs = 0;
    s.platform.setProgressDelay(std::numeric_limits<int>::max());
    s.platform.setProgressHook([&](QProgressDialog*) { ++dialogs; });
    box->setPlainText(text.left(3100));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialogs, 0);
    QVERIFY(s.window->findChildren<QProgressDialog*>().isEmpty());
    const std::string earlier = s.c("TestoTot").text();
    QCOMPARE(std::count(earlier.begin(), earlier.end(), '\n'), 101);  // 100 lines and the end

    QVERIFY(clickMenu(s, "traduz", "tradTest"));
    QVERIFY(clickMenu(s, "traduz", "tradTest"));
    box->setPlainText(text);
    box->setFocus();
    Canceller cancel(s.platform, s.window.get(), 300);
    QTest::keyClick(box, Qt::Key_Return);
    cancel.check(s.window.get(), "Traduzione del testo", "Traduzione interrotta");
    std::string shown = s.c("TestoTot").text();
    if (shown.starts_with(earlier)) shown.erase(0, earlier.size());
    const size_t rows = size_t(std::count(shown.begin(), shown.end(), '\n'));
    QVERIFY2(rows >= 6000 && rows < 6500, qPrintable(QString::number(rows)));
}

void ProgressTest::cancellingAVocabularyChange() {
    QTemporaryDir dir;
    const QString voc = largeVocabulary(dir, 50000);
    Session s;
    s.platform.queueFileAnswer(qt::fromQt(voc));
    s.logic->aprifile_Click();
    QCOMPARE(s.logic->vocabulary().count(), 50000);
    const std::vector<std::string> before = entries(*s.logic);

    Canceller cancel(s.platform, s.window.get(), 300);
    QVERIFY(clickMenu(s, "utilita", "formFrasi"));
    QTRY_VERIFY(!cancel.message.isEmpty());
    cancel.check(s.window.get(), "Formattazione", "il vocabolario è rimasto com'era");
    QVERIFY(entries(*s.logic) == before);
    QCOMPARE(s.logic->modifiedMark(), 0);
    QVERIFY(!s.logic->vocabulary().modified());
}

void ProgressTest::cancellingACopy() {
    QTemporaryDir dir;
    const QString voc = largeVocabulary(dir, 200000);
    const QString copy = dir.filePath(QStringLiteral("grande.COP"));
    {
        QFile f(copy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    Session s;
    s.platform.queueFileAnswer(qt::fromQt(voc));
    s.logic->aprifile_Click();

    Canceller cancel(s.platform, s.window.get(), 300);
    QVERIFY(clickMenu(s, "utilita", "copiaVoc"));
    QTRY_VERIFY(!cancel.message.isEmpty());
    cancel.check(s.window.get(), "grande.COP", "è rimasto com'era");
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("earlier\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no scratch file left
}

QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
