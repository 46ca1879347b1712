// The real window under the offscreen platform: what a user sees and does.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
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

#include "gui_session.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "shell/menu_table.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"

using namespace quenlor;
using namespace quenlor::guitest;

namespace {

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
    void advancedPanelLayouts();
    void openDialogIgnoresTheCaseOfExtensions();
    void createVocabularyThroughThePanel();
    void synonymSearchBox();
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
    // Expanded, the list runs down to the counters, which stand just above
    // the buttons.
    QTest::mouseClick(s.widget<QAbstractButton>("Espandi"), Qt::LeftButton);
    auto* frame4 = s.window->widgetOf("Frame4");
    auto* counter = s.window->widgetOf("Label7");
    QVERIFY(heightShare() > 33.0 / 46);
    QVERIFY(list->geometry().bottom() < s.window->widgetOf("NumVoc")->y());
    QVERIFY(counter->geometry().bottom() < frame4->y());
    s.window->resize(1100, 700);
    QTRY_VERIFY(qAbs(double(list->width()) / area->width() - 32.0 / 160) < 0.01);
    QVERIFY(heightShare() > 33.0 / 46);
    QVERIFY(counter->geometry().bottom() < frame4->y());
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
    QCOMPARE(s.logic->listTypeAhead(), std::string("ca\x80?"));
    quenlor::shell::Quenlor::Testing::ParolaLista(*s.logic).clear();
    QTest::keyClicks(list, QStringLiteral("cas"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(s.logic->listTypeAhead().empty());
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
    QVERIFY(!s.logic->vocabulary()[6].empty());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualItemRect(list->item(5)).center());
    QCOMPARE(list->item(5)->text(), QString());
    QVERIFY(s.logic->vocabulary()[6].empty());  // row 5 of the first page
    QCOMPARE(list->item(4)->text(), qt::toQt(std::string(s.logic->vocabulary()[5])));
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
    QCOMPARE(s.logic->vocabulary()[2], std::string("citt\xE0=city"));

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
        QCOMPARE(s.logic->vocabulary()[2], cancel ? std::string("citt\xE0=city") : std::string());
        QCOMPARE(list->item(1)->text(), cancel ? QString::fromUtf8("città=city") : QString());
    }

    // Leaving with changes asks Sì, No or Annulla; No ends the program and
    // the window closes.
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
    QCOMPARE(msgButtons, QStringList({"Annulla", "No", QString::fromUtf8("Sì")}));
    QCOMPARE(msgIcon, QMessageBox::Warning);
    QCOMPARE(msgTitle, qt::toQt(s.logic->lookup().TradCorr + "   Attenzione !!"));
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
        QTest::mouseClick(s.widget<QAbstractButton>("Stampa"), Qt::LeftButton);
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
        {"xdg-open", {"/nonexistent/QuenlorGuida.doc"}, false, "/nonexistent/QuenlorGuida.doc"},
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

void WindowTest::advancedPanelLayouts() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    auto* panel = s.widget<QGroupBox>("GestCont");
    auto* left = s.widget<QPlainTextEdit>("TestoGest1");
    auto* right = s.widget<QPlainTextEdit>("TestoGest2");
    auto* button = s.widget<QPushButton>("ComGest");
    QVERIFY(panel && left && right && button);
    QVERIFY(!panel->isVisible());
    QVERIFY(s.widget<QPushButton>("ComAnalisi"));

    // The four modes: caption, areas, labels, width of the first area (13200
    // or 6615 twips inside the frame) and its background.
    const struct {
        const char* mode;
        const char* caption;
        bool twoAreas;
        QColor background;
    } layouts[] = {
        {"unFram", "Unione Frammenti", true, QColor(0xFF, 0xE0, 0xC0)},
        {"CorLin", "Sost/agg Framm.lin.", false, QColor(0xFF, 0xE0, 0xC0)},
        {"CorSov", "Sost/agg Framm.sovrapp.", false, QColor(0xFF, 0xE0, 0xC0)},
        {"canFram", "Cancella Frammenti", false, QColor(0xC0, 0xFF, 0xFF)},
    };
    for (const auto& l : layouts) {
        QAction* entry = s.window->actionOf(l.mode);
        QVERIFY(entry);
        entry->trigger();
        QVERIFY2(panel->isVisible(), l.mode);
        QVERIFY(entry->isChecked());
        QCOMPARE(panel->title(), QString::fromLatin1(l.caption));
        QCOMPARE(button->text(), QString::fromLatin1(l.caption));
        QCOMPARE(s.widget<QLabel>("Selezion")->text(), QString::fromLatin1(l.caption));
        QCOMPARE(right->isVisible(), l.twoAreas);
        QVERIFY(s.shown("LabelSx"));
        QCOMPARE(s.shown("LabelDx"), l.twoAreas);
        QCOMPARE(s.window->actionOf("UnDiv")->isEnabled(), l.twoAreas);
        QCOMPARE(left->palette().color(QPalette::Base), l.background);
        const double ratio = double(left->width()) / button->width();
        QVERIFY2(qAbs(ratio - (l.twoAreas ? 6615.0 : 13200.0) / 2400) < 0.1, l.mode);
        QVERIFY(left->x() < button->x() + 2 && left->y() < button->y());
        // The other modes are not checked.
        for (const auto& other : layouts)
            if (other.mode != l.mode) QVERIFY(!s.window->actionOf(other.mode)->isChecked());
    }

    // Switched off, the panel goes and its normal layout comes back.
    s.window->actionOf("canFram")->trigger();
    QVERIFY(!panel->isVisible());
    QVERIFY(!s.window->actionOf("canFram")->isChecked());
    QCOMPARE(panel->title(), QStringLiteral("Gestione Avanzata"));
    QCOMPARE(left->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));

    // A switch shows its check mark; aCapoIns also shows the frame of Car.
    s.window->actionOf("unFram")->trigger();
    QAction* cut = s.window->actionOf("aCapoIns");
    QVERIFY(!cut->isChecked());
    cut->trigger();
    QVERIFY(cut->isChecked());
    QVERIFY(s.shown("CarIns"));
    QVERIFY(s.widget<QLineEdit>("Car"));
    cut->trigger();
    QVERIFY(!cut->isChecked());
    QVERIFY(!s.shown("CarIns"));
    QAction* warn = s.window->actionOf("avMa");
    QVERIFY(warn->isChecked());
    warn->trigger();
    QVERIFY(!warn->isChecked());

    // The middle button compacts an area and shows the count under it.
    left->setPlainText(QStringLiteral(" a \n\nb"));
    QCOMPARE(s.c("TestoGest1").text(), std::string(" a \r\n\r\nb"));
    QTest::mouseClick(left->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QCOMPARE(left->toPlainText(), QStringLiteral("a\nb\n"));
    QCOMPARE(s.widget<QLabel>("LabelSx")->text(), QStringLiteral(" 2"));
    right->setPlainText(QStringLiteral("x\n\n"));
    QTest::mouseClick(right->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QCOMPARE(s.widget<QLabel>("LabelDx")->text(), QStringLiteral(" 1"));

    // The button merges the two areas after its question.
    right->setPlainText(QStringLiteral("ape"));
    left->setPlainText(QStringLiteral("zanzara"));
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Modifica Vocabolario....continuo?"));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QString::fromUtf8("Sì")) b->click();
    });
    const int32_t before = s.logic->vocabulary().count();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(s.answers.empty());
    QCOMPARE(s.logic->vocabulary().count(), before + 1);
    QVERIFY(left->toPlainText().isEmpty());
    QVERIFY(right->toPlainText().isEmpty());
}

void WindowTest::openDialogIgnoresTheCaseOfExtensions() {
    QTemporaryDir dir;
    for (const char* name : {"minuscolo.voc", "MAIUSC.VOC", "misto.Voc", "testo.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Session s;
    QStringList listed;
    s.answers.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        QVERIFY(dialog);
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex folder = model->index(dir.path());
        QTRY_COMPARE(model->rowCount(folder), 3);
        for (int r = 0; r < model->rowCount(folder); ++r)
            listed << model->index(r, 0, folder).data().toString();
        dialog->reject();
    });
    auto chosen =
        s.platform.fileDialog(shell::FileDialogKind::Open, " File dati vocabolario (*.voc) |*.voc",
                              qt::fromQt(dir.filePath(QStringLiteral("x.voc"))));
    QVERIFY(!chosen);
    listed.sort();
    QCOMPARE(listed, QStringList({"MAIUSC.VOC", "minuscolo.voc", "misto.Voc"}));
}

void WindowTest::createVocabularyThroughThePanel() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QVERIFY(clickMenu(s, "NuovoV", "NuovoVoc"));
    QVERIFY(s.shown("CreaVoc"));
    QCOMPARE(s.widget<QGroupBox>("CreaVoc")->title(),
             QStringLiteral("Creazione Nuovo Vocabolario"));
    QVERIFY(!s.shown("Check8"));  // the direction is normal
    for (const char* box : {"Check0", "Check1", "Check2", "Check7", "Check9"})
        QVERIFY(s.shown(box));
    QCOMPARE(s.widget<QCheckBox>("Check7")->text(), QStringLiteral("> 6 voc."));

    auto* name = s.widget<QLineEdit>("Text1");
    QVERIFY(name && name->isVisible());
    QTest::mouseClick(name, Qt::LeftButton);
    type(name, QStringLiteral("parole"));
    auto* one = s.widget<QCheckBox>("Check0");
    QTest::mouseClick(one, Qt::LeftButton, {}, one->rect().center());
    QVERIFY(one->isChecked());
    QCOMPARE(s.c("Check0").value(), 1);
    auto* forbidden = s.widget<QLineEdit>("Text6");
    QTest::mouseClick(forbidden, Qt::LeftButton);
    type(forbidden, QStringLiteral("alla"));

    auto* create = s.widget<QPushButton>("Command1");
    QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    QCOMPARE(s.unanswered, 0);
    QVERIFY(!s.shown("CreaVoc"));
    QVERIFY(!s.window->actionOf("NuovoVoc")->isChecked());
    QCOMPARE(s.widget<QLineEdit>("Text6")->text(), QString());

    QFile voc(sample.dir.filePath(QStringLiteral("parole.VOC")));
    QVERIFY(voc.open(QIODevice::ReadOnly));
    const QByteArray written = voc.readAll();
    QVERIFY(written.startsWith("ai=to the\r\nal=to the\r\nall'=to the\r\n"));
    QVERIFY(!written.contains("alla=to the"));     // holds the forbidden text
    QVERIFY(!written.contains("a casa=at home"));  // two words
    QVERIFY(!written.contains("("));               // notations are not chosen
    for (const char* ext : {".PRC", ".PRA"}) {
        QFileInfo companion(sample.dir.filePath(QStringLiteral("parole") + QLatin1String(ext)));
        QVERIFY(companion.exists());
        QCOMPARE(companion.size(), 0);
    }

    // The same name again: refused with the message, the files untouched.
    QVERIFY(clickMenu(s, "NuovoV", "NuovoVoc"));
    QTest::mouseClick(name, Qt::LeftButton);
    type(name, QStringLiteral("parole"));
    QString text;
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        text = box->text();
        box->buttons().first()->click();
    });
    QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    QCOMPARE(text, QStringLiteral("Attenzione!!.. vocabolario esistente"));
    QCOMPARE(name->text(), QString());
    QVERIFY(s.shown("CreaVoc"));
}

void WindowTest::synonymSearchBox() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QVERIFY(clickMenu(s, "utilita", "cercSin"));
    auto* box = s.widget<QLineEdit>("Text4");
    QVERIFY(box && box->isVisible());
    QTRY_VERIFY(box->hasFocus());
    type(box, QStringLiteral("Al"));
    QTest::keyClick(box, Qt::Key_Return);
    auto* out = s.widget<QPlainTextEdit>("TestoTot");
    QVERIFY(out && out->isVisible());
    QCOMPARE(out->toPlainText(),
             QStringLiteral("al=to the\nai=to the\nall'=to the\nalla=to the\n\n"));
    QCOMPARE(box->text(), QString());
    // A word with no entry stays in the box.
    type(box, QStringLiteral("nessuna"));
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(box->text(), QStringLiteral("nessuna"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
