// The window as a newcomer meets it: the guide, hints in the empty boxes,
// notices by the control used, the list in view, file dialogs where the
// vocabulary is, and a large screen used to the full.
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

#include "gui_session.h"
#include "qt/qt_text.h"
#include "qt/translations.h"

using namespace quenlor;
using namespace quenlor::guitest;

namespace {

// A vocabulary of `n` entries "voceNNNN=entry NNNN" and its fragment file.
QString numbered(const QString& folder, const QString& name, int n) {
    const QString voc = QDir(folder).filePath(name + QStringLiteral(".voc"));
    QFile f(voc);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= n; ++i)
        f.write(QStringLiteral("voce%1=entry %1\r\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1());
    f.close();
    QFile pron(QDir(folder).filePath(name + QStringLiteral(".PRC")));
    pron.open(QIODevice::WriteOnly);
    return voc;
}

QRect inWindow(Session& s, const char* name) {
    QWidget* w = s.window->widgetOf(name);
    return QRect(w->mapTo(s.window.get(), QPoint(0, 0)), w->size());
}

// Columns of background before `x` in the band `row` of `image`.
int blankColumnsBefore(const QImage& image, const QRect& row, int x) {
    const QRgb background = image.pixel(row.right() - 2, row.center().y());
    int blank = 0;
    for (int col = x - 1; col > row.left(); --col, ++blank)
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
            if (qAbs(qGray(image.pixel(col, y)) - qGray(background)) > 40) return blank;
    return blank;
}

// The first column of `row` that is not background.
int firstInk(const QImage& image, const QRect& row) {
    const QRgb background = image.pixel(row.right() - 2, row.center().y());
    for (int col = row.left() + 1; col < row.right(); ++col)
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
            if (qAbs(qGray(image.pixel(col, y)) - qGray(background)) > 40) return col;
    return -1;
}

}  // namespace

class FirstUseTest : public QObject {
    Q_OBJECT
public slots:
    void openUrl(const QUrl& url) { opened << url; }

private slots:
    void guideOpensThroughTheDesktop();
    void emptyBoxesShowWhatGoesInThem();
    void noticeStandsByTheControlUsed();
    void listShowsItsFirstRowAfterOpeningAndPaging();
    void typeAheadIsShownAndItsRowCentred();
    void fileDialogsStartInTheVocabularyFolder();
    void largeScreenIsUsedToTheFull();

private:
    QList<QUrl> opened;
};

void FirstUseTest::guideOpensThroughTheDesktop() {
    qunsetenv("QUENLOR_GUIDE");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    opened.clear();
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QTest::keyClick(s.window.get(), Qt::Key_F1);
    // Run from its build, the program finds the guide of its sources.
    QTRY_COMPARE(opened.size(), 1);
    QVERIFY(opened.first().toLocalFile().endsWith(QStringLiteral("docs/guida.html")));
    QCOMPARE(s.unanswered, 0);  // no message

    // A setting names another guide; one that names no file gives way to
    // the guide found.
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("mia guida.html"));
    QFile(own).open(QIODevice::WriteOnly);
    qputenv("QUENLOR_GUIDE", own.toUtf8());
    QCOMPARE(QString::fromStdString(s.platform.installedGuide()), own);
    qputenv("QUENLOR_GUIDE", "/nonexistent/guida.html");
    QCOMPARE(QString::fromStdString(s.platform.installedGuide()),
             QFileInfo(QStringLiteral(QUENLOR_SAMPLES "/../docs/guida.html")).canonicalFilePath());
    qunsetenv("QUENLOR_GUIDE");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void FirstUseTest::emptyBoxesShowWhatGoesInThem() {
    Session s;
    for (const char* name :
         {"TestoIn", "TestoOut", "TestoPron", "TradTesto", "TestoGest1", "TestoGest2", "Text4"}) {
        QWidget* w = s.window->widgetOf(name);
        QString hint;
        if (auto* line = qobject_cast<QLineEdit*>(w)) hint = line->placeholderText();
        if (auto* area = qobject_cast<QPlainTextEdit*>(w)) hint = area->placeholderText();
        QVERIFY2(hint.size() > 5, name);
    }
    // Texts the boxes hold by default stay.
    QCOMPARE(s.widget<QPlainTextEdit>("TradTesto")->toPlainText(),
             QStringLiteral("incolla il testo e batti invio"));
    QCOMPARE(s.widget<QPlainTextEdit>("TestoGest1")->toPlainText(),
             QStringLiteral("Lingua madre!"));
    QCOMPARE(s.widget<QPlainTextEdit>("TestoGest2")->toPlainText(),
             QStringLiteral("Testo tradotto"));
}

void FirstUseTest::noticeStandsByTheControlUsed() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    auto check = [&](const char* command, const char* near, const QString& file) {
        s.logic->click(command);
        auto* notice = s.widget<QLabel>("Esito");
        QTRY_VERIFY2(notice->isVisible(), command);
        QVERIFY2(notice->text().endsWith(file), qPrintable(notice->text()));
        const QRect at = inWindow(s, "Esito");
        const QRect control = inWindow(s, near);
        // Just below the control, from its left edge, and on top of what it lies on.
        QVERIFY2(at.top() >= control.bottom() && at.top() - control.bottom() < at.height(),
                 command);
        QVERIFY2(qAbs(at.left() - control.left()) <= 2, command);
        QVERIFY2(at.width() >= notice->sizeHint().width(), command);
        QCOMPARE(s.window->childAt(at.center()), notice);
    };
    check("copiaVoc", "Selezion", sample.dir.filePath(QStringLiteral("itaing.COP")));

    QFile text(sample.dir.filePath(QStringLiteral("lettera.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Il gatto nero.\r\n");
    text.close();
    s.platform.queueFileAnswer(qt::fromQt(text.fileName()));
    check("tradFil", "TestoTot", sample.dir.filePath(QStringLiteral("lettera.ASC")));
}

void FirstUseTest::listShowsItsFirstRowAfterOpeningAndPaging() {
    QTemporaryDir dir;
    const QString big = numbered(dir.path(), QStringLiteral("grande"), 2500);
    const QString small = numbered(dir.path(), QStringLiteral("piccolo"), 900);
    Session s;
    s.window->openVocabulary(big);
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    QScrollBar* rows = list->verticalScrollBar();
    auto firstRowInView = [&] {
        return rows->value() == 0 &&
               list->viewport()->rect().contains(list->visualItemRect(list->item(0)));
    };
    QTRY_VERIFY(firstRowInView());

    // Scrolled down in page 2, then another vocabulary: page 1, first row.
    s.logic->scrollTo(2);
    rows->setValue(rows->maximum());
    s.window->openVocabulary(small);
    QCOMPARE(s.c("VScroll1").position(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("voce0001=entry 0001"));
    QTRY_VERIFY(firstRowInView());

    // Another page of the same vocabulary starts at its row 0 as well.
    s.window->openVocabulary(big);
    rows->setValue(rows->maximum());
    s.logic->scrollTo(3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("voce2001=entry 2001"));
    QTRY_VERIFY(firstRowInView());
}

void FirstUseTest::typeAheadIsShownAndItsRowCentred() {
    QTemporaryDir dir;
    Session s;
    s.window->openVocabulary(numbered(dir.path(), QStringLiteral("numeri"), 1500));
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    auto* typed = s.widget<QLabel>("LabelLista");
    list->setFocus();
    QVERIFY(!typed->isVisible());

    QTest::keyClicks(list, QStringLiteral("voce06"));
    QTRY_VERIFY(typed->isVisible());
    QVERIFY(typed->text().endsWith(QStringLiteral("voce06")));
    // By the list, above it.
    QVERIFY(inWindow(s, "LabelLista").bottom() <= inWindow(s, "ListaVocaboli").top());
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!typed->isVisible());
    QVERIFY(s.logic->listTypeAhead().empty());

    QTest::keyClicks(list, QStringLiteral("voce0600"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!typed->isVisible());
    const QList<QListWidgetItem*> matches =
        list->findItems(QStringLiteral("voce0600=entry 0600"), Qt::MatchExactly);
    QCOMPARE(matches.size(), 1);
    QListWidgetItem* found = matches.first();
    QVERIFY(found->isSelected());
    // The row found stands in the middle of the list, not on an edge.
    QTRY_VERIFY(
        qAbs(list->visualItemRect(found).center().y() - list->viewport()->rect().center().y()) <=
        list->visualItemRect(found).height());
}

void FirstUseTest::fileDialogsStartInTheVocabularyFolder() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sotto"));
    QTemporaryDir other;
    QFile text(QDir(other.path()).filePath(QStringLiteral("testo.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("gatto\r\n");
    text.close();
    Session s;
    s.window->openVocabulary(numbered(dir.path(), QStringLiteral("numeri"), 3));

    QString startedIn, folderType, modified;
    QStringList narrow;
    s.answers.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        QVERIFY(dialog);
        startedIn = QDir(dialog->directory()).canonicalPath();
        auto* files = dialog->findChild<QFileSystemModel*>();
        QVERIFY(files);
        const QModelIndex source = files->index(QDir(dir.path()).filePath(QStringLiteral("sotto")));
        QVERIFY(QTest::qWaitFor([&] { return files->fileInfo(source).exists(); }));
        // As the detail view shows them.
        QAbstractItemModel* shown = dialog->proxyModel();
        QVERIFY(shown);
        const QModelIndex sub = dialog->proxyModel()->mapFromSource(source);
        folderType = shown->data(sub.siblingAtColumn(2)).toString();
        modified = shown->data(sub.siblingAtColumn(3)).toString();
        const QList<QTreeView*> views = dialog->findChildren<QTreeView*>();
        QVERIFY(!views.isEmpty());
        for (QTreeView* view : views) {
            QHeaderView* header = view->header();
            for (int i = 0; i < header->count(); ++i) {
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                if (header->sectionSize(i) < header->fontMetrics().horizontalAdvance(title) + 12)
                    narrow << title;
            }
        }
        dialog->selectFile(text.fileName());
        static_cast<QDialog*>(dialog)->accept();
    });
    s.logic->click("tradFil");
    QTRY_VERIFY(s.answers.empty());
    QCOMPARE(startedIn, QDir(dir.path()).canonicalPath());
    QCOMPARE(folderType, QStringLiteral("Cartella"));
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(", ")));
    const QDateTime when =
        QFileInfo(QDir(dir.path()).filePath(QStringLiteral("sotto"))).lastModified();
    // Italian dates where the system's locale is C or unset.
    const QLocale dates = QLocale::system().language() == QLocale::C
                              ? QLocale(QLocale::Italian, QLocale::Italy)
                              : QLocale::system();
    if (dates.language() == QLocale::Italian)
        QCOMPARE(modified, dates.toString(when, QLocale::ShortFormat));

    // One that remembers a file starts in its folder with the file chosen.
    QStringList chosen;
    s.answers.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        (void)QTest::qWaitFor([&] { return !dialog->selectedFiles().isEmpty(); });
        chosen = dialog->selectedFiles();
        d->reject();
    });
    s.logic->click("tradFil");  // off
    s.logic->click("tradFil");  // on again
    QTRY_VERIFY(s.answers.empty());
    QCOMPARE(chosen, QStringList{QFileInfo(text.fileName()).canonicalFilePath()});

    // A dialog that remembers no file starts in the folder last used.
    s.answers.push_back([&](QDialog* d) {
        startedIn = QDir(qobject_cast<QFileDialog*>(d)->directory()).canonicalPath();
        d->reject();
    });
    s.logic->click("VocCorrLin");
    QTRY_VERIFY(s.answers.empty());
    QCOMPARE(startedIn, QDir(other.path()).canonicalPath());
}

void FirstUseTest::largeScreenIsUsedToTheFull() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    s.logic->click("unFram");
    const char* const grow[] = {"TestoTot", "ListPron", "Selezion", "Vocab", "NumVoc"};
    std::map<std::string, int> before;
    int iconBefore = 0;
    for (QSize size : {QSize(1440, 900), QSize(2560, 1440)}) {
        s.window->resize(size);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        const bool large = size.width() == 2560;
        for (const char* name : grow) {
            const int px = QFontInfo(s.window->widgetOf(name)->font()).pixelSize();
            if (large)
                QVERIFY2(px >= before[name] * 3 / 2, name);
            else
                before[name] = px;
        }
        // The pictures are drawn as large as their buttons make room for.
        auto* tool = s.widget<QToolButton>("Espandi");
        QCOMPARE(tool->icon().actualSize(tool->iconSize()), tool->iconSize());
        if (large) QVERIFY(tool->iconSize().height() >= iconBefore * 3 / 2);
        iconBefore = tool->iconSize().height();
        // The panel's two buttons on one line, as high, in both layouts.
        for (int expanded = 0; expanded < 2; ++expanded) {
            s.logic->applyColumnLayout(expanded == 1);
            QCoreApplication::processEvents();
            const QRect merge = inWindow(s, "ComGest"), cut = inWindow(s, "ComAnalisi");
            QCOMPARE(cut.top(), merge.top());
            QCOMPARE(cut.height(), merge.height());
        }
        s.logic->applyColumnLayout(false);
    }

    // A checked entry of a menu keeps a gap between its check and its caption.
    QMenu* menu = s.window->actionOf("traduz")->menu();
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage image = menu->grab().toImage();
    const int textStart = firstInk(image, menu->actionGeometry(s.window->actionOf("tradFil")));
    const QRect checked = menu->actionGeometry(s.window->actionOf("FilTest"));
    QVERIFY(textStart > 0);
    // Half a line of the caption: the check reads apart from the text.
    QVERIFY2(
        blankColumnsBefore(image, checked, textStart) >= QFontInfo(menu->font()).pixelSize() / 2,
        qPrintable(QString::number(blankColumnsBefore(image, checked, textStart))));
    menu->hide();
}

QTEST_MAIN(FirstUseTest)
#include "first_use_test.moc"
