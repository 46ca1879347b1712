// The real window under the offscreen platform: what a user sees and does.
#include <QAction>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "shell/menu_table.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"

using namespace quenlor;

namespace {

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
bool clickMenu(Session& s, const char* top, const char* entry) {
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

// Types text key by key, as a keyboard does (characters beyond ASCII too).
void type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QString captionOf(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    texts.sort();
    return texts;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuTreeAsShownAtStart();
    void modeCommandsThroughTheMenus();
    void keysAndMouseReachTheRoutines();
    void dialogsAnsweredInTheWindow();
    void printingToPdf();
    void launchingPrograms();
    void fileFilters_data();
    void fileFilters();
};

void WindowTest::menuTreeAsShownAtStart() {
    Session s;
    QStringList bar;
    for (QAction* a : s.window->menuBar()->actions()) bar << a->text();
    QCOMPARE(bar,
             QStringList({"  File", "Vocabolario", "Pronuncia", "Traduzione", captionOf("Utilità"),
                          "Nuovo Vocabolario", "Nascondi Oggetto", "Blocco Note", " ?"}));

    // Every entry of the tree, in its menu, in order, with its caption,
    // separator, check mark and enabled state.
    std::map<std::string, QStringList> order;
    for (const auto& m : shell::menuTable()) {
        QAction* a = s.window->actionOf(m.name);
        QVERIFY2(a, m.name);
        const bool separator = std::string_view(m.caption) == "-";
        QCOMPARE(a->isSeparator(), separator);
        if (!separator) QCOMPARE(a->text(), captionOf(m.caption));
        QCOMPARE(a->isChecked(), m.checked);
        QCOMPARE(a->isCheckable(), m.checked);  // an unchecked entry shows no box
        QCOMPARE(a->isEnabled(), m.enabled);
        order[m.parent] << QString::fromLatin1(m.name);
    }
    for (const auto& [parent, names] : order) {
        if (parent.empty()) continue;
        QStringList shown;
        for (QAction* a : s.window->actionOf(parent)->menu()->actions()) shown << a->objectName();
        QCOMPARE(shown, names);
    }

    // As the user finds them: the work menus are disabled until a
    // vocabulary is open, the option marks are set.
    for (const char* off : {"Vocabolario", "Pronuncia", "traduz", "utilita", "NuovoV", "NascOgg",
                            "verstrad", "formFram2", "UnDiv"})
        QVERIFY2(!s.window->actionOf(off)->isEnabled(), off);
    for (const char* on : {"FilTest", "fileFor", "SenTest", "avMa", "aCapoduep", "aCapoPu2"})
        QVERIFY2(s.window->actionOf(on)->isChecked(), on);
    QStringList file;
    for (QAction* a : s.window->actionOf("indice")->menu()->actions()) file << a->text();
    QCOMPARE(file, QStringList({"apri vocabolario", "imposta stampante", "font dei caratteri",
                                "verso traduzione", "esci"}));
    QVERIFY(clickMenu(s, "inf", "versione"));  // opens with the mouse, no vocabulary needed
    QVERIFY(s.shown("Logo"));
}

void WindowTest::modeCommandsThroughTheMenus() {
    SampleCopy sample;
    Session s;
    // An information entry works without a vocabulary.
    QVERIFY(clickMenu(s, "inf", "limiti"));
    QVERIFY(s.shown("LimitiTx"));
    QVERIFY(s.window->actionOf("limiti")->isChecked());
    QVERIFY(
        s.widget<QPlainTextEdit>("LimitiTx")->toPlainText().startsWith("Limiti del programma:\n"));
    QVERIFY(clickMenu(s, "inf", "limiti"));
    QVERIFY(!s.shown("LimitiTx"));
    QVERIFY(!s.window->actionOf("limiti")->isChecked());

    // The vocabulary named on the command line opens as if chosen in the dialog.
    s.window->openVocabulary(sample.voc);
    QCOMPARE(s.unanswered, 0);
    QCOMPARE(s.window->windowTitle(), QFileInfo(sample.voc).absoluteFilePath());
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 1001);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a casa=at home"));
    QCOMPARE(s.widget<QLabel>("NumVoc")->text(), QStringLiteral("372"));
    QVERIFY(s.window->actionOf("traduz")->isEnabled());
    // Opening the "gestione avanzata" submenu is its Click event.
    QMenu* advanced = s.window->actionOf("GestAv")->menu();
    QVERIFY(!s.window->actionOf("formFram2")->isEnabled());
    advanced->popup(QPoint(10, 10));
    QTRY_VERIFY(s.window->actionOf("formFram2")->isEnabled());
    advanced->hide();

    QVERIFY(clickMenu(s, "traduz", "ImpApp"));
    QVERIFY(s.shown("Frame1"));
    QVERIFY(s.window->actionOf("ImpApp")->isChecked());
    QCOMPARE(s.widget<QLabel>("Selezion")->text(), QStringLiteral("imposta applicazioni"));
    QCOMPARE(s.widget<QLineEdit>("Text3")->text(), QStringLiteral("5"));
    QVERIFY(clickMenu(s, "traduz", "ImpApp"));
    QVERIFY(!s.shown("Frame1"));
    QVERIFY(!s.window->actionOf("ImpApp")->isChecked());
    QCOMPARE(s.widget<QLabel>("Selezion")->text(), QStringLiteral("Selezione"));

    // The notice goes away on the first tick of the timer.
    s.logic->showNotice("Attendere!", 30);
    QVERIFY(s.shown("Etichet"));
    QTRY_VERIFY(!s.shown("Etichet"));

    // Layout values apply in proportion to the window, also after a resize.
    QWidget* area = list->parentWidget();
    auto heightShare = [&] { return double(list->height()) / area->height(); };
    QVERIFY(qAbs(heightShare() - 20.0 / 46) < 0.01);
    QTest::mouseClick(s.widget<QPushButton>("Espandi"), Qt::LeftButton);
    QVERIFY(qAbs(heightShare() - 39.0 / 46) < 0.01);
    s.window->resize(900, 640);
    QTRY_VERIFY(qAbs(double(list->width()) / area->width() - 32.0 / 160) < 0.01);
    QVERIFY(qAbs(heightShare() - 39.0 / 46) < 0.01);
    QVERIFY(qAbs(double(list->x()) / area->width() - 124.0 / 160) < 0.01);
}

void WindowTest::keysAndMouseReachTheRoutines() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);

    // Every edit of a settings box runs its Change routine.
    QVERIFY(clickMenu(s, "traduz", "ImpApp"));
    auto* text3 = s.widget<QLineEdit>("Text3");
    text3->setFocus();
    const struct {
        const char* typed;
        const char* kept;
    } edits[] = {{"9", ""}, {"8", "8"}, {"0", ""}, {"x", ""}};
    for (const auto& e : edits) {
        text3->selectAll();
        QTest::keyClicks(text3, QString::fromLatin1(e.typed));
        QCOMPARE(QString::fromStdString(s.c("Text3").text()), QString::fromLatin1(e.kept));
        QCOMPARE(text3->text(), QString::fromLatin1(e.kept));
    }

    // Type-ahead in the list: every key reaches the KeyPress routine with its
    // Windows-1252 code; Enter selects the rows that begin with the word.
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("ca"));
    type(list, QString::fromUtf8("€Ж"));
    QCOMPARE(s.logic->ParolaRic, std::string("ca\x80?"));
    s.logic->ParolaRic.clear();
    QTest::keyClicks(list, QStringLiteral("cas"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(s.logic->ParolaRic.empty());
    QList<int> want, got;
    for (int row = 1; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(QLatin1String("cas"))) want << row;
    for (QListWidgetItem* it : list->selectedItems()) got << list->row(it);
    std::sort(got.begin(), got.end());
    QVERIFY(!want.isEmpty());
    QCOMPARE(got, want);

    // A click chooses the row under the pointer, and only that row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(3)).center());
    QCOMPARE(s.c("ListaVocaboli").listIndex(), 3);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(3)});

    // The scroll bar pages through the vocabulary.
    auto* bar = s.widget<QScrollBar>("VScroll1");
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 500);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(s.c("VScroll1").position(), 2);
    QCOMPARE(list->item(0)->text(), QString());  // page 2 starts past the 372 entries
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a casa=at home"));

    // In the duplicate mode any press deletes the row under the pointer.
    s.c("RicDopCom").setChecked(true);
    QVERIFY(!s.logic->Vocaboli[6].empty());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualItemRect(list->item(5)).center());
    QCOMPARE(list->item(5)->text(), QString());
    QVERIFY(s.logic->Vocaboli[6].empty());  // row 5 of the first page
    QCOMPARE(list->item(4)->text(), qt::toQt(s.logic->Vocaboli[5]));
    s.c("RicDopCom").setChecked(false);

    // The text box of "traduzione testo": typed text is stored in Windows-1252
    // ('?' for what it cannot hold), Shift+Enter starts a line, Enter runs
    // the KeyDown routine.
    QVERIFY(clickMenu(s, "traduz", "tradTest"));
    auto* box = s.widget<QPlainTextEdit>("TradTesto");
    QVERIFY(box->isVisible());
    box->setFocus();
    type(box, QString::fromUtf8("cittàЖ"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("casa"));
    QCOMPARE(s.c("TradTesto").text(), std::string("citt\xE0?\r\ncasa"));
    QCOMPARE(box->toPlainText(), QString::fromUtf8("città?\ncasa"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QVERIFY(s.shown("TestoTot"));
}

void WindowTest::dialogsAnsweredInTheWindow() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QVERIFY(clickMenu(s, "Vocabolario", "CanModVoc"));
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    const QString row = list->item(1)->text();

    // Changing a row: the input box offers the row, an answer without "="
    // is refused with a message box, and the next answer replaces the row.
    QString title, label, offered;
    QPoint at;
    QStringList msgButtons;
    QString msgTitle, msgText;
    QMessageBox::Icon msgIcon = QMessageBox::NoIcon;
    Qt::CursorShape cursor = Qt::BusyCursor;
    s.answers.push_back([&](QDialog* d) {
        auto* in = qobject_cast<QInputDialog*>(d);
        QVERIFY(in);
        // The command is running, but its dialog has the normal pointer.
        cursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                   : Qt::BusyCursor;
        title = in->windowTitle();
        label = in->labelText();
        offered = in->textValue();
        at = in->pos();
        in->setTextValue(QStringLiteral("senza uguale"));
        in->accept();
    });
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        msgButtons = buttonTexts(box);
        msgTitle = box->windowTitle();
        msgText = box->text();
        msgIcon = box->icon();
        box->buttons().first()->click();
    });
    s.answers.push_back([&](QDialog* d) {
        auto* in = qobject_cast<QInputDialog*>(d);
        QVERIFY(in);
        in->setTextValue(QString::fromUtf8("città=city"));
        in->accept();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QVERIFY(s.answers.empty());
    QCOMPARE(s.unanswered, 0);
    QCOMPARE(cursor, Qt::ArrowCursor);
    QVERIFY(!QGuiApplication::overrideCursor());  // no busy cursor once the command has ended
    QCOMPARE(title, QStringLiteral("Modifica vocaboli"));
    QCOMPARE(label, row + QStringLiteral(" modificato in:"));
    QCOMPARE(offered, row);
    // Placed where the routine asks: left 5000, top 6000 twips.
    QScreen* screen = s.window->screen();
    QCOMPARE(at, screen->geometry().topLeft() +
                     QPoint(qRound(5000 * screen->logicalDotsPerInchX() / 1440),
                            qRound(6000 * screen->logicalDotsPerInchY() / 1440)));
    QCOMPARE(msgText, QStringLiteral("attenzione manca corrispondenza vocabolo !!"));
    QCOMPARE(msgTitle, QStringLiteral("Quenlor"));  // no title of its own
    QCOMPARE(msgIcon, QMessageBox::Critical);
    QCOMPARE(msgButtons, QStringList({"OK"}));
    QCOMPARE(list->item(1)->text(), QString::fromUtf8("città=city"));
    QCOMPARE(s.logic->Vocaboli[2], std::string("citt\xE0=city"));

    // Cancel (Annulla) keeps the entry; an empty answer with OK deletes it.
    for (bool cancel : {true, false}) {
        s.answers.push_back([&](QDialog* d) {
            auto* in = qobject_cast<QInputDialog*>(d);
            QVERIFY(in);
            in->setTextValue(QString());
            if (cancel)
                in->reject();
            else
                in->accept();
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(s.answers.empty());
        QCOMPARE(s.logic->Vocaboli[2], cancel ? std::string("citt\xE0=city") : std::string());
        QCOMPARE(list->item(1)->text(), cancel ? QString::fromUtf8("città=city") : QString());
    }

    // Leaving with changes asks Yes or No; No ends the program and the
    // window closes.
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        msgButtons = buttonTexts(box);
        msgIcon = box->icon();
        msgTitle = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String("No")) b->click();
    });
    QVERIFY(clickMenu(s, "indice", "esci"));
    QCOMPARE(msgButtons, QStringList({"No", QString::fromUtf8("Sì")}));
    QCOMPARE(msgIcon, QMessageBox::Warning);
    QCOMPARE(msgTitle, qt::toQt(s.logic->TradCorr + "   Attenzione !!"));
    QVERIFY(s.logic->ended());
    QTRY_VERIFY(!s.window->isVisible());
}

void WindowTest::printingToPdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    qputenv("QUENLOR_PRINT_PDF", pdf.toLocal8Bit());
    Session s;
    auto& testoTot = s.c("TestoTot");
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "riga " + std::to_string(i) + "\r\n";
    testoTot.setText(text);
    testoTot.show();

    // Pages and the first page's size of the PDF written by one click on "stampa".
    auto print = [&](QSizeF* pageSize = nullptr) {
        QFile::remove(pdf);
        QTest::mouseClick(s.widget<QPushButton>("Stampa"), Qt::LeftButton);
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray data = f.readAll();
        if (!data.startsWith("%PDF")) return -1;
        const auto box = QRegularExpression(
                             QStringLiteral("/MediaBox \\[([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)"))
                             .match(QString::fromLatin1(data));
        if (pageSize && box.hasMatch())
            *pageSize = QSizeF(box.captured(3).toDouble(), box.captured(4).toDouble());
        return int(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                   data.count("/Type /Page "));
    };
    QSizeF size;
    const int portrait = print(&size);
    QVERIFY(portrait >= 2);  // 150 lines and the three line areas do not fit one page
    QVERIFY(size.height() > size.width());

    auto& dialog = s.c("CommonDialog");
    dialog.copies = 2;
    QCOMPARE(print(), 2 * portrait);

    dialog.copies = 1;
    dialog.landscape = true;
    QVERIFY(print(&size) > portrait);
    QVERIFY(size.width() > size.height());

    testoTot.hide();
    QCOMPARE(print(), 1);  // the three empty line areas
    qunsetenv("QUENLOR_PRINT_PDF");
}

void WindowTest::launchingPrograms() {
    qunsetenv("QUENLOR_EDITOR");
    qt::QtPlatform platform;
    const struct {
        const char* program;
        std::vector<std::string> args;
        bool started;
        const char* error;
    } cases[] = {
        {"true", {"uno", "due"}, true, ""},
        {"quenlor-no-such-program",
         {"a.txt"},
         false,
         "programma non trovato: quenlor-no-such-program"},
        {"xdg-open", {""}, false, "nessun documento da aprire"},
        {"xdg-open",
         {"/nonexistent/QuenlorGuida.doc"},
         false,
         "File non trovato: /nonexistent/QuenlorGuida.doc"},
    };
    for (const auto& c : cases) {
        std::string error;
        QCOMPARE(platform.launch(c.program, c.args, error), c.started);
        QCOMPARE(QString::fromStdString(error), QString::fromLatin1(c.error));
    }

    // Through the window: "Blocco Note" with no vocabulary open tells why
    // nothing opens.
    Session s;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        text = box->text();
        icon = box->icon();
        box->buttons().first()->click();
    });
    QMenuBar* bar = s.window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(s.window->actionOf("notepad")).center());
    QTRY_COMPARE(text, QStringLiteral("Errore!! manca file nessun documento da aprire"));
    QCOMPARE(icon, QMessageBox::Critical);
}

void WindowTest::fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("vocabulary") << " File dati vocabolario (*.voc) |*.voc"
                                << QStringList{"File dati vocabolario (*.voc *.VOC)"};
    QTest::newRow("two kinds") << "File testo (*.txt)|*.txt|Dizionari (*.dic;*.voc)|*.dic;*.voc"
                               << QStringList{"File testo (*.txt *.TXT)",
                                              "Dizionari (*.dic *.DIC *.voc *.VOC)"};
    QTest::newRow("no description") << "|*.txt" << QStringList{"*.txt *.TXT"};
    QTest::newRow("empty") << "" << QStringList{};
}

void WindowTest::fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QCOMPARE(qt::nameFilters(qt::fromQt(filter)), shown);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
