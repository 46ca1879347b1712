// The window as a user meets it: every control whole and apart at every
// size, searches that show their match, Italian dialogs, keys, safe closing.
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "gui_session.h"
#include "qt/qt_text.h"
#include "qt/translations.h"
#include "shell/control.h"
#include "shell/event_table.h"

using namespace quenlor;
using namespace quenlor::guitest;

namespace {

const QSize kSizes[] = {QSize(), QSize(1440, 900), QSize(2560, 1440)};  // () = the minimum

// What the window shows in each mode: the panels the mode's command shows.
struct Mode {
    const char* name;
    std::vector<const char*> panels;
};
const std::vector<Mode>& modes() {
    static const std::vector<Mode> all = {
        {"neutral", {}},
        {"line translation", {"RigaTrad"}},
        {"text translation", {"TradTesto"}},
        {"file translation", {"TestoTot"}},
        {"synonyms", {"TestoTot", "Text4"}},
        {"advanced panel", {"GestCont"}},
        {"advanced panel with character", {"GestCont", "CarIns"}},
        {"settings", {"Frame1"}},
        {"new vocabulary", {"CreaVoc"}},
        {"limits", {"LimitiTx"}},
        {"version", {"Logo"}},
        {"fragments", {"ListPron"}},
        {"fragment list", {"ListPron2", "RigaTrad"}},
        {"unknown words", {"ListaIgnote", "apriIgnote"}},
    };
    return all;
}

struct Shown {
    QString name;
    QWidget* widget;
    QRect rect;  // in the window's coordinates
    bool container;
};

std::vector<Shown> visibleControls(Session& s) {
    std::vector<Shown> shown;
    for (const shell::Control& c : s.logic->controls().all()) {
        QWidget* w = s.window->widgetOf(c.name());
        if (!w || !w->isVisible()) continue;
        shown.push_back({QString::fromStdString(c.name()), w,
                         QRect(w->mapTo(s.window.get(), QPoint(0, 0)), w->size()),
                         c.kind() == shell::Kind::Frame || c.kind() == shell::Kind::Shape});
    }
    return shown;
}

bool isAncestor(QWidget* a, QWidget* b) {
    for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a) return true;
    return false;
}

// Pairs of visible controls that cover one another. A control may lie
// wholly inside a frame or a box drawn around it (a panel within a panel).
QStringList overlaps(Session& s) {
    const auto shown = visibleControls(s);
    QStringList found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (isAncestor(a.widget, b.widget) || isAncestor(b.widget, a.widget)) continue;
            if ((a.container && a.rect.contains(b.rect)) ||
                (b.container && b.rect.contains(a.rect)))
                continue;
            if (a.rect.intersects(b.rect)) found << a.name + QLatin1Char('/') + b.name;
        }
    return found;
}

// Visible captions that do not fit their control, and fonts below the floor.
QStringList unreadable(Session& s) {
    QStringList found;
    for (const Shown& c : visibleControls(s)) {
        QWidget* w = c.widget;
        int needed = 0;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            needed = label->sizeHint().width();
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            needed = check->sizeHint().width();
        else if (auto* tool = qobject_cast<QToolButton*>(w))
            needed = tool->sizeHint().width();
        else if (auto* push = qobject_cast<QPushButton*>(w))
            needed = push->fontMetrics().horizontalAdvance(push->text()) + 12;
        else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
            needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
        if (needed > w->width())
            found << QStringLiteral("%1 needs %2 of %3").arg(c.name).arg(needed).arg(w->width());
        if (qobject_cast<QToolButton*>(w) && w->sizeHint().height() > w->height())
            found << c.name + QStringLiteral(" too low");
        if (!qobject_cast<QFrame*>(w) || qobject_cast<QLabel*>(w) ||
            qobject_cast<QAbstractScrollArea*>(w))
            if (QFontInfo(w->font()).pixelSize() < 11)
                found << QStringLiteral("%1 font %2 px")
                             .arg(c.name)
                             .arg(QFontInfo(w->font()).pixelSize());
    }
    return found;
}

void resizeTo(Session& s, QSize size) {
    s.window->resize(size.isValid() ? size : s.window->minimumSize());
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// A vocabulary of `n` numbered entries and its empty fragment file.
QString writeVocabulary(QTemporaryDir& dir, int n, const QString& extra = {}) {
    const QString voc = dir.filePath(QStringLiteral("numeri.voc"));
    QFile f(voc);
    f.open(QIODevice::WriteOnly);
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("voce%1=entry %1").arg(i, 4, 10, QLatin1Char('0'));
    if (!extra.isEmpty()) lines << extra;
    lines.sort();
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    f.close();
    QFile pron(dir.filePath(QStringLiteral("numeri.PRC")));
    pron.open(QIODevice::WriteOnly);
    return voc;
}

QStringList pushButtonTexts(QDialog* d) {
    QStringList texts;
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible()) texts << b->text();
    return texts;
}

}  // namespace

class WindowUseTest : public QObject {
    Q_OBJECT

private slots:
    void nothingOverlapsInAnyModeOrSize();
    void readableAtEverySize();
    void informationPanelsGiveWayToModes();
    void typeAheadStartsAfreshWithTheFocus();
    void foundRowIsScrolledIntoView();
    void longEntriesShowWholeInATooltip();
    void qtDialogsSpeakItalian();
    void inputBoxesShowTheirWholeTitle();
    void printerSetUpButtonSaysWhatItDoes();
    void closeButtonAsksBeforeLosingWork();
    void unknownWordAddedByAClickOnItsRow();
    void shortcutsOfTheMainCommands();
    void undoAndRedoByTheirKeys();
    void programsRunDetached();
};

void WindowUseTest::nothingOverlapsInAnyModeOrSize() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    for (const QSize& size : kSizes) {
        resizeTo(s, size);
        for (int expanded = 0; expanded < 2; ++expanded) {
            s.logic->applyColumnLayout(expanded == 1);
            for (const Mode& m : modes()) {
                for (int notice = 0; notice < 2; ++notice) {
                    for (const Mode& other : modes())
                        for (const char* p : other.panels) s.c(p).hide();
                    for (const char* p : m.panels) s.c(p).show();
                    s.c("Etichet").setCaption(notice ? "Attendere ordinamento totale !!" : "");
                    s.c("Etichet").setVisible(notice == 1);
                    QCoreApplication::processEvents();
                    const QStringList found = overlaps(s);
                    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1x%2 %3 %4: %5")
                                                             .arg(s.window->width())
                                                             .arg(s.window->height())
                                                             .arg(expanded ? "expanded" : "normal")
                                                             .arg(m.name)
                                                             .arg(found.join(", "))));
                }
            }
        }
    }
}

void WindowUseTest::readableAtEverySize() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    // A window no smaller than a 1024 x 768 screen holds.
    QVERIFY(s.window->minimumWidth() <= 1024 && s.window->minimumHeight() <= 700);
    s.window->resize(400, 300);
    QCOMPARE(s.window->size(), s.window->minimumSize());

    int menuPixels[3], iconSide[3];
    for (int k = 0; k < 3; ++k) {
        resizeTo(s, kSizes[k]);
        for (int expanded = 0; expanded < 2; ++expanded) {
            s.logic->applyColumnLayout(expanded == 1);
            for (const Mode& m : modes()) {
                for (const Mode& other : modes())
                    for (const char* p : other.panels) s.c(p).hide();
                for (const char* p : m.panels) s.c(p).show();
                QCoreApplication::processEvents();
                const QStringList found = unreadable(s);
                QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1x%2 %3: %4")
                                                         .arg(s.window->width())
                                                         .arg(s.window->height())
                                                         .arg(m.name)
                                                         .arg(found.join(", "))));
            }
        }
        // Every menu of the bar is whole, none behind its overflow button.
        QMenuBar* bar = s.window->menuBar();
        for (QAction* a : bar->actions()) {
            const QRect r = bar->actionGeometry(a);
            QVERIFY2(!r.isEmpty() && bar->rect().contains(r), qPrintable(a->text()));
        }
        for (QToolButton* ext : bar->findChildren<QToolButton*>()) QVERIFY(!ext->isVisible());
        menuPixels[k] = QFontInfo(bar->font()).pixelSize();
        iconSide[k] = s.widget<QToolButton>("Espandi")->iconSize().height();
    }
    // Large windows have a larger menu bar and larger pictures.
    QVERIFY(menuPixels[2] > menuPixels[0]);
    QVERIFY(iconSide[2] > iconSide[1] && iconSide[1] >= iconSide[0]);
}

void WindowUseTest::informationPanelsGiveWayToModes() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QVERIFY(clickMenu(s, "inf", "limiti"));
    QVERIFY(clickMenu(s, "inf", "versione"));
    QVERIFY(s.shown("Logo"));
    QVERIFY(!s.shown("LimitiTx"));
    QVERIFY(!s.window->actionOf("limiti")->isChecked());
    QVERIFY(clickMenu(s, "traduz", "tradImm"));
    QVERIFY(s.shown("RigaTrad"));
    QVERIFY(!s.shown("Logo"));
    QVERIFY(overlaps(s).isEmpty());
}

void WindowUseTest::typeAheadStartsAfreshWithTheFocus() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    auto* other = s.window->widgetOf("TestoIn");
    s.c("RigaTrad").show();
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("xyz"));  // begun, then left
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(s.logic->listTypeAhead(), std::string());
    QTest::keyClicks(list, QStringLiteral("gatto"));
    QTest::keyClick(list, Qt::Key_Return);
    QStringList selected;
    for (QListWidgetItem* it : list->selectedItems()) selected << it->text();
    selected.sort();
    QCOMPARE(selected, QStringList({"gatto nero=black cat", "gatto(sm)=cat"}));
}

void WindowUseTest::foundRowIsScrolledIntoView() {
    QTemporaryDir dir;
    const QString voc = writeVocabulary(dir, 1800);
    Session s;
    s.window->openVocabulary(voc);
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    list->setFocus();
    const struct {
        const char* word;
        int position;
        const char* row;
    } cases[] = {{"voce0249", 1, "voce0249=entry 0249"},
                 {"voce1500", 2, "voce1500=entry 1500"},
                 {"voce0999", 1, "voce0999=entry 0999"},
                 {"voce0002", 1, "voce0002=entry 0002"}};
    for (const auto& c : cases) {
        QTest::keyClicks(list, QString::fromLatin1(c.word));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(s.c("VScroll1").position(), c.position);
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        if (chosen.isEmpty()) continue;  // nothing begins with the word
        QListWidgetItem* first = chosen.first();
        for (QListWidgetItem* it : chosen)
            if (list->row(it) < list->row(first)) first = it;
        QCOMPARE(first->text(), QString::fromLatin1(c.row));
        QTRY_VERIFY2(list->viewport()->rect().contains(list->visualItemRect(first)), c.word);
    }
}

void WindowUseTest::longEntriesShowWholeInATooltip() {
    QTemporaryDir dir;
    const QString entry = QStringLiteral(
        "come ti chiami=what is your name, and where do you come from, and where are you going");
    const QString voc = writeVocabulary(dir, 3, entry);
    Session s;
    s.window->openVocabulary(voc);
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    auto tooltipAt = [&](int row) {
        QToolTip::hideText();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(list->item(0)->text(), entry);
    QCOMPARE(tooltipAt(1), QString());  // a row that fits needs none
    QCOMPARE(tooltipAt(0), entry);
}

void WindowUseTest::qtDialogsSpeakItalian() {
    QTranslator texts;
    QVERIFY2(qt::loadQtTranslations(texts), "qtbase Italian translations are not installed");
    QCoreApplication::installTranslator(&texts);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    QFileDialog files(nullptr, QStringLiteral("Apri"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (QLabel* l : files.findChildren<QLabel*>()) labels << l->text();
    QVERIFY2(labels.join(' ').contains(QStringLiteral("Cerca in")), qPrintable(labels.join('|')));
    QCoreApplication::removeTranslator(&texts);
}

void WindowUseTest::inputBoxesShowTheirWholeTitle() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    int titleRoom = 0, titleNeeded = 0, labelRoom = 0, labelNeeded = 0;
    s.answers.push_back([&](QDialog* d) {
        auto* in = qobject_cast<QInputDialog*>(d);
        QVERIFY(in);
        titleRoom = in->width();
        titleNeeded = in->fontMetrics().horizontalAdvance(in->windowTitle()) + 120;
        auto* label = in->findChild<QLabel*>();
        labelRoom = label->width();
        labelNeeded = label->sizeHint().width();
        in->reject();
    });
    QVERIFY(clickMenu(s, "Vocabolario", "aggVoc"));
    QVERIFY(titleNeeded > 120);
    QVERIFY2(titleRoom >= titleNeeded,
             qPrintable(QStringLiteral("%1 < %2").arg(titleRoom).arg(titleNeeded)));
    QVERIFY(labelRoom >= labelNeeded);
}

void WindowUseTest::unknownWordAddedByAClickOnItsRow() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QVERIFY(clickMenu(s, "traduz", "tradImm"));
    s.window->widgetOf("TestoIn")->setFocus();
    type(s.window->widgetOf("TestoIn"), QStringLiteral("il gatto mangia la zucchina"));
    QTest::keyClick(s.window->widgetOf("TestoIn"), Qt::Key_Return);
    QVERIFY(clickMenu(s, "Vocabolario", "paroleIgnote"));
    auto* list = s.widget<QListWidget>("ListaIgnote");
    QVERIFY(s.shown("ListaIgnote") && s.shown("apriIgnote"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("zucchina (1)"));
    QString prompt;
    s.answers.push_back([&](QDialog* d) {
        auto* in = qobject_cast<QInputDialog*>(d);
        QVERIFY(in);
        prompt = in->labelText();
        in->setTextValue(QStringLiteral("Courgette"));
        in->accept();
    });
    const int before = s.logic->vocabulary().count();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(prompt, QStringLiteral("traduzione di: zucchina"));
    QCOMPARE(s.logic->vocabulary().count(), before + 1);
    QCOMPARE(list->count(), 0);
    QVERIFY(s.window->actionOf("paroleIgnote")->isChecked());
}

void WindowUseTest::printerSetUpButtonSaysWhatItDoes() {
    QTranslator texts;
    const bool italian = qt::loadQtTranslations(texts);
    if (italian) QCoreApplication::installTranslator(&texts);
    Session s;
    QStringList texts1;
    s.answers.push_back([&](QDialog* d) {
        QVERIFY(qobject_cast<QPrintDialog*>(d));
        texts1 = pushButtonTexts(d);
        d->reject();
    });
    QVERIFY(clickMenu(s, "indice", "impoststamp"));
    QVERIFY(!texts1.isEmpty());
    for (const QString& t : texts1) {
        const QString plain = QString(t).remove(QLatin1Char('&'));
        QVERIFY2(plain != QLatin1String("Stampa") && plain != QLatin1String("Print"),
                 qPrintable(t));
    }
    QVERIFY(texts1.contains(QStringLiteral("Imposta")));
    if (italian) QCoreApplication::removeTranslator(&texts);
}

void WindowUseTest::closeButtonAsksBeforeLosingWork() {
    // Nothing changed: the window closes at once.
    {
        SampleCopy sample;
        Session s;
        s.window->openVocabulary(sample.voc);
        QVERIFY(s.window->close());
        QCOMPARE(s.unanswered, 0);
        QVERIFY(s.logic->ended());
    }
    // A vocabulary with a changed entry in a window of its own.
    auto change = [](SampleCopy& sample, Session& s) {
        s.window->openVocabulary(sample.voc);
        QVERIFY(clickMenu(s, "Vocabolario", "CanModVoc"));
        clickRowAnswering(s, s.widget<QListWidget>("ListaVocaboli"), 1, QStringLiteral("aaa=bbb"));
        QCOMPARE(s.logic->modifiedMark(), 1);
    };
    QString question;
    QStringList buttons;
    auto press = [&](const char* button) {
        return [&question, &buttons, button](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            QVERIFY(box);
            question = box->text();
            buttons.clear();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (*button && b->text() == QString::fromUtf8(button)) return b->click();
            box->reject();  // Escape, or a button the box lacks
        };
    };
    auto saved = [](const QString& voc) {
        QFile f(voc);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Annulla, and Escape, keep the window open with the change.
    SampleCopy sample;
    Session s;
    change(sample, s);
    s.answers.push_back(press("Annulla"));
    QVERIFY(!s.window->close());
    QCOMPARE(question, QStringLiteral("Attenzione!!...vocaboli in memoria modificati salvo?"));
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Annulla", "No", QString::fromUtf8("Sì")}));
    QVERIFY(s.window->isVisible());
    QVERIFY(!s.logic->ended());
    s.answers.push_back(press(""));
    QVERIFY(!s.window->close());
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.logic->modifiedMark(), 1);

    // Yes saves (after the save's own question) and closes.
    s.answers.push_back(press("Sì"));
    s.answers.push_back(press("Sì"));
    QVERIFY(s.window->close());
    QVERIFY(s.answers.empty());
    QVERIFY(s.logic->ended());
    QVERIFY(saved(sample.voc).contains("aaa=bbb\r\n"));

    // No closes without saving.
    SampleCopy other;
    const QByteArray before = saved(other.voc);
    Session t;
    change(other, t);
    t.answers.push_back(press("No"));
    QVERIFY(t.window->close());
    QVERIFY(t.answers.empty());
    QVERIFY(t.logic->ended());
    QCOMPARE(saved(other.voc), before);
}

void WindowUseTest::shortcutsOfTheMainCommands() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    qputenv("QUENLOR_PRINT_PDF", pdf.toLocal8Bit());
    qputenv("QUENLOR_WORDPROCESSOR", "quenlor-no-such-program");
    Session s;
    const struct {
        const char* name;
        const char* key;
    } keys[] = {{"aprifile", "Ctrl+O"}, {"riorVoc", "Ctrl+S"}, {"esci", "Ctrl+Q"}, {"note", "F1"}};
    for (const auto& k : keys) {
        QAction* a = s.window->actionOf(k.name);
        QCOMPARE(a->shortcut().toString(), QString::fromLatin1(k.key));  // shown in its menu
        QCOMPARE(a->text(), qt::toQt(s.c(k.name).caption()));            // caption unchanged
    }
    QCOMPARE(s.widget<QAbstractButton>("Stampa")->shortcut().toString(), QStringLiteral("Ctrl+P"));
    QVERIFY(s.widget<QAbstractButton>("Stampa")->toolTip().contains(QStringLiteral("Ctrl+P")));
    // Every key of the event table is on its menu entry or button, as written there.
    for (const shell::EventEntry& e : shell::allEvents()) {
        if (!e.shortcut) continue;
        QAction* a = s.window->actionOf(e.control);
        const QList<QKeySequence> keys =
            a ? a->shortcuts() : QList{s.widget<QAbstractButton>(e.control)->shortcut()};
        QVERIFY2(QKeySequence::listToString(keys) == QString::fromLatin1(e.shortcut), e.control);
    }
    QCOMPARE(s.window->actionOf("ripetiMod")->shortcuts().size(), 2);  // Ctrl+Y and Ctrl+Shift+Z

    auto active = [&] {
        s.window->activateWindow();
        return QTest::qWaitForWindowActive(s.window.get());
    };
    QVERIFY(active());
    QString seen;
    s.answers.push_back([&](QDialog* d) {
        seen = qobject_cast<QFileDialog*>(d) ? QStringLiteral("file") : QString();
        d->reject();
    });
    QTest::keyClick(s.window.get(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(seen, QStringLiteral("file"));
    s.answers.push_back([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        seen = box ? box->text() : QString();
        d->reject();
    });
    QVERIFY(active());
    QTest::keyClick(s.window.get(), Qt::Key_F1);
    QTRY_VERIFY(seen.startsWith(QStringLiteral("Errore!! manca file ")));
    QVERIFY(active());
    QTest::keyClick(s.window.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(pdf));
    QVERIFY(active());
    QTest::keyClick(s.window.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(s.logic->ended());
    QTRY_VERIFY(!s.window->isVisible());
    qunsetenv("QUENLOR_PRINT_PDF");
    qunsetenv("QUENLOR_WORDPROCESSOR");
}

// A change in the list taken back by Ctrl+Z and made again by Ctrl+Y and by
// Ctrl+Shift+Z; the menu entries follow, and the notice names the step.
void WindowUseTest::undoAndRedoByTheirKeys() {
    SampleCopy sample;
    Session s;
    s.window->openVocabulary(sample.voc);
    QAction* undo = s.window->actionOf("annullaMod");
    QAction* redo = s.window->actionOf("ripetiMod");
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QVERIFY(clickMenu(s, "Vocabolario", "CanModVoc"));
    auto* list = s.widget<QListWidget>("ListaVocaboli");
    const QString before = list->item(1)->text();
    clickRowAnswering(s, list, 1, QStringLiteral("aaa=bbb"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("aaa=bbb"));
    QVERIFY(undo->isEnabled());
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QTest::keyClick(s.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(list->item(1)->text(), before);
    QCOMPARE(s.logic->modifiedMark(), 0);
    QVERIFY(s.shown("Etichet"));
    QVERIFY(
        qt::toQt(s.c("Etichet").caption()).startsWith(QStringLiteral("annullato: modifica di")));
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QTest::keyClick(s.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(list->item(1)->text(), QStringLiteral("aaa=bbb"));
    QTest::keyClick(s.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(list->item(1)->text(), before);
    QTest::keyClick(s.window.get(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(list->item(1)->text(), QStringLiteral("aaa=bbb"));
    QCOMPARE(s.logic->modifiedMark(), 1);
    QCOMPARE(s.unanswered, 0);
}

void WindowUseTest::programsRunDetached() {
    QTemporaryDir dir;
    qt::QtPlatform platform;
    // The program has neither this program's output nor its session.
    const QString report = dir.filePath(QStringLiteral("report"));
    const QString output = dir.filePath(QStringLiteral("output"));
    fflush(stdout);
    const int saved = ::dup(1);
    const int file = ::open(output.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 1);
    std::string error;
    const bool started = platform.launch(
        "/bin/sh",
        {"-c", "echo on-the-terminal; ps -o sid= -p $$ | tr -d ' ' > '" + qt::fromQt(report) +
                   ".part'; echo $$ >> '" + qt::fromQt(report) + ".part'; mv '" +
                   qt::fromQt(report) + ".part' '" + qt::fromQt(report) + "'"},
        error);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(file);
    QVERIFY2(started, error.c_str());
    QTRY_VERIFY(QFile::exists(report));
    QFile r(report);
    QVERIFY(r.open(QIODevice::ReadOnly));
    const QList<QByteArray> ids = r.readAll().trimmed().split('\n');
    QCOMPARE(ids.size(), 2);
    QCOMPARE(ids[0].trimmed(), ids[1].trimmed());  // the leader of a session of its own
    QFile out(output);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray());

    // A document that the desktop would open only in a terminal program is
    // refused with a message that says so.
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(data + QStringLiteral("/applications"));
    QDir().mkpath(config);
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (data + QStringLiteral(":/usr/share")).toLocal8Bit());  // mime types
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", config.toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    const QString doc = dir.filePath(QStringLiteral("testo.txt"));
    QFile d(doc);
    d.open(QIODevice::WriteOnly);
    d.write("casa=house\r\n");
    d.close();
    auto setDefault = [&](const char* terminal) {
        QFile entry(data + QStringLiteral("/applications/editor.desktop"));
        entry.open(QIODevice::WriteOnly);
        entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=Editor\nExec=true %f\n"
                               "Terminal=") +
                    terminal + "\n");
        QFile list(config + QStringLiteral("/mimeapps.list"));
        list.open(QIODevice::WriteOnly);
        list.write("[Default Applications]\ntext/plain=editor.desktop\n");
    };
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        QSKIP("xdg-mime is not installed");
    setDefault("true");
    error.clear();
    QVERIFY(!platform.launch("xdg-open", {qt::fromQt(doc)}, error));
    QCOMPARE(qt::toQt(error), QStringLiteral("nessun programma grafico per aprire ") + doc);
    QFile::remove(data + QStringLiteral("/applications/editor.desktop"));  // named, not there
    error.clear();
    QVERIFY(!platform.launch("xdg-open", {qt::fromQt(doc)}, error));
    QCOMPARE(qt::toQt(error), QStringLiteral("nessun programma grafico per aprire ") + doc);
    setDefault("false");
    error.clear();
    QVERIFY2(platform.launch("xdg-open", {qt::fromQt(doc)}, error), error.c_str());
}

QTEST_MAIN(WindowUseTest)
#include "window_use_test.moc"
