#include "qt/widgets.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include "qt/qt_text.h"

namespace quenlor::qt {
namespace {

enum class KeyAction { Pass, Drop, Replace };
struct KeyRoute {
    KeyAction action = KeyAction::Pass;
    QString text;  // what is typed instead, for Replace
};

bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The character code a key types, -1 for keys that type nothing (arrows,
// function keys, Tab, Delete).
int typedCode(const QKeyEvent* e) {
    if (isEnter(e)) return 13;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Delete)
        return -1;
    const QString t = e->text();
    if (t.isEmpty() || t[0] == QChar(0x7f)) return -1;
    return characterCode(t[0]);
}

// The key routine of the control sees the character before it is typed and
// may drop or change it. TradTesto has a KeyDown routine for Enter instead;
// Shift+Enter starts a new line there.
KeyRoute routeKey(Dispatcher& d, const std::string& name, const QKeyEvent* e) {
    if (!d.logic().hasKeyEvent(name)) return {};
    if (d.logic().hasKeyDownEvent(name)) {
        if (!isEnter(e) || (e->modifiers() & Qt::ShiftModifier)) return {};
        d.key(name, 13);
        return {KeyAction::Drop, {}};
    }
    const int code = typedCode(e);
    if (code < 0) return {};
    const int after = d.key(name, code);
    if (after == 0) return {KeyAction::Drop, {}};
    if (after == code) return {};
    return {KeyAction::Replace, characterOf(after)};
}

// Characters composed by an input method pass the key routine one by one.
QString routeCommit(Dispatcher& d, const std::string& name, const QString& commit) {
    if (!d.logic().hasKeyEvent(name) || d.logic().hasKeyDownEvent(name)) return commit;
    QString kept;
    for (QChar ch : commit) {
        if (ch.isLowSurrogate()) continue;
        const int after = d.key(name, characterCode(ch));
        if (after != 0) kept += characterOf(after);
    }
    return kept;
}

// True when the route has dealt with the key; `base` types a replacement.
template <typename F>
bool applyRoute(QKeyEvent* e, const KeyRoute& r, F&& base) {
    switch (r.action) {
        case KeyAction::Pass:
            return false;
        case KeyAction::Drop:
            e->accept();
            return true;
        case KeyAction::Replace: {
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, r.text);
            base(&typed);
            return true;
        }
    }
    return false;
}

// An input method's composed text goes through routeCommit, then to `base`.
template <typename F>
void routeInputMethod(Dispatcher& d, const std::string& name, QInputMethodEvent* e, F&& base) {
    if (e->commitString().isEmpty()) return base(e);
    QInputMethodEvent routed(e->preeditString(), e->attributes());
    routed.setCommitString(routeCommit(d, name, e->commitString()), e->replacementStart(),
                           e->replacementLength());
    base(&routed);
}

// A press on a box with a mouse routine runs it. True when the press is the
// logic's alone: the middle button pastes no selection there.
bool pressTaken(Dispatcher& d, const std::string& name, QMouseEvent* e) {
    if (!d.logic().hasMouseDownEvent(name)) return false;
    d.mouseDown(name, buttonCode(e->button()), -1);
    if (e->button() != Qt::MiddleButton) return false;
    e->accept();
    return true;
}

// The release of the logic's middle button is accepted and goes no further.
bool releaseTaken(Dispatcher& d, const std::string& name, QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton || !d.logic().hasMouseDownEvent(name)) return false;
    e->accept();
    return true;
}

// A left click released inside `area` runs the box's click routine.
void clickOnRelease(Dispatcher& d, const std::string& name, QMouseEvent* e, const QRect& area) {
    if (e->button() == Qt::LeftButton && area.contains(e->position().toPoint()) &&
        d.logic().clickRoutine(name))
        d.click(name);
}

}  // namespace

int buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// ---- TextLine

TextLine::TextLine(Dispatcher& d, const shell::Control& c, QWidget* parent)
    : QLineEdit(parent), d_(d), c_(c) {
    setPlaceholderText(toQt(c.placeholder));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        d_.edited(c_.name(), fromQt(t));
        showText();  // characters without a code now read '?'
    });
    showText();
}

void TextLine::showText() {
    const QString s = toQt(c_.text());
    if (s == text()) return;
    const int caret = cursorPosition();
    setText(s);
    setCursorPosition(std::min<int>(caret, s.size()));
}

void TextLine::showSelection() {
    setSelection(c_.selStart(), c_.selLength());
    if (c_.selLength() == 0) setCursorPosition(c_.selStart());
}

void TextLine::keyPressEvent(QKeyEvent* e) {
    if (!applyRoute(e, routeKey(d_, c_.name(), e),
                    [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); }))
        QLineEdit::keyPressEvent(e);
}

void TextLine::inputMethodEvent(QInputMethodEvent* e) {
    routeInputMethod(d_, c_.name(), e,
                     [this](QInputMethodEvent* m) { QLineEdit::inputMethodEvent(m); });
}

void TextLine::mousePressEvent(QMouseEvent* e) {
    if (!pressTaken(d_, c_.name(), e)) QLineEdit::mousePressEvent(e);
}

void TextLine::mouseReleaseEvent(QMouseEvent* e) {
    if (releaseTaken(d_, c_.name(), e)) return;
    QLineEdit::mouseReleaseEvent(e);
    clickOnRelease(d_, c_.name(), e, rect());
}

// ---- TextArea

TextArea::TextArea(Dispatcher& d, const shell::Control& c, QWidget* parent)
    : QPlainTextEdit(parent), d_(d), c_(c) {
    setLineWrapMode(c.multiLine ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (c.multiLine) setWordWrapMode(QTextOption::NoWrap);
    setTabChangesFocus(!c.multiLine);
    setPlaceholderText(toQt(c.placeholder));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!fromModel_) userEdited();
    });
    showText();
}

QString TextArea::rawText() const {
    QString s = document()->toRawText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

void TextArea::userEdited() {
    shown_ = rawText();
    d_.edited(c_.name(), fromQtLines(shown_));
    showText();
}

void TextArea::showText() {
    const QString s = toQtLines(c_.text());
    if (s == shown_) return;
    fromModel_ = true;
    if (!shown_.isEmpty() && s.startsWith(shown_)) {
        // Routines build long results by appending: add only the new part.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(s.mid(shown_.size()));
    } else {
        const int caret = textCursor().position();
        setPlainText(s);
        QTextCursor cur = textCursor();
        cur.setPosition(std::min<int>(caret, s.size()));
        setTextCursor(cur);
    }
    shown_ = s;
    fromModel_ = false;
}

void TextArea::showSelection() {
    const int start = shownPosition(c_.text(), c_.selStart());
    const int end = shownPosition(c_.text(), c_.selStart() + c_.selLength());
    QTextCursor cur(document());
    cur.setPosition(std::min<int>(start, shown_.size()));
    cur.setPosition(std::min<int>(end, shown_.size()), QTextCursor::KeepAnchor);
    setTextCursor(cur);
    ensureCursorVisible();
}

void TextArea::keyPressEvent(QKeyEvent* e) {
    if (applyRoute(e, routeKey(d_, c_.name(), e),
                   [this](QKeyEvent* k) { QPlainTextEdit::keyPressEvent(k); }))
        return;
    if (isEnter(e) && !c_.multiLine) return e->accept();  // a one-line box gets no line break
    QPlainTextEdit::keyPressEvent(e);
}

void TextArea::inputMethodEvent(QInputMethodEvent* e) {
    routeInputMethod(d_, c_.name(), e,
                     [this](QInputMethodEvent* m) { QPlainTextEdit::inputMethodEvent(m); });
}

void TextArea::mousePressEvent(QMouseEvent* e) {
    if (!pressTaken(d_, c_.name(), e)) QPlainTextEdit::mousePressEvent(e);
}

void TextArea::mouseReleaseEvent(QMouseEvent* e) {
    if (releaseTaken(d_, c_.name(), e)) return;
    QPlainTextEdit::mouseReleaseEvent(e);
    clickOnRelease(d_, c_.name(), e, viewport()->rect());
}

// ---- ListBox

ListBox::ListBox(Dispatcher& d, const shell::Control& c, QWidget* parent)
    : QListWidget(parent), d_(d), c_(c) {
    setSelectionMode(QAbstractItemView::NoSelection);  // rows are selected by the logic alone
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed characters reach the type-ahead
    showItems();
}

void ListBox::showItems() {
    clear();
    QStringList rows;
    rows.reserve(c_.count());
    for (const auto& item : c_.items()) rows << toQt(item);
    addItems(rows);
    showSelected(-1);
    showListIndex();
}

void ListBox::showInserted(int row) {
    insertItem(row, toQt(c_.items().at(row)));
}

void ListBox::showChanged(int row) {
    if (QListWidgetItem* it = item(row)) it->setText(toQt(c_.items().at(row)));
}

void ListBox::showRemoved(int row) {
    delete takeItem(row);
}

void ListBox::showSelected(int row) {
    QItemSelectionModel* sm = selectionModel();
    if (row >= 0 && row < count()) {
        sm->select(model()->index(row, 0), c_.isSelected(row) ? QItemSelectionModel::Select
                                                              : QItemSelectionModel::Deselect);
        if (c_.isSelected(row)) revealSelection();
        return;
    }
    QItemSelection chosen;
    const std::vector<int> rows = c_.selectedRows();
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        chosen.select(model()->index(rows[i], 0), model()->index(rows[j], 0));
        i = j + 1;
    }
    sm->select(chosen, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) revealSelection();
}

void ListBox::revealSelection() {
    if (revealPending_) return;
    revealPending_ = true;
    QTimer::singleShot(0, this, [this] {
        revealPending_ = false;
        const std::vector<int> rows = c_.selectedRows();
        if (!rows.empty() && rows.front() < count()) scrollTo(model()->index(rows.front(), 0));
    });
}

void ListBox::showListIndex() {
    const int row = c_.listIndex();
    if (row >= 0 && row < count()) {
        const QModelIndex at = model()->index(row, 0);
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        scrollTo(at);
    } else {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void ListBox::showRow() {
    const int row = c_.shownRow();
    if (row < 0 || row >= count()) return;
    scrollTo(model()->index(row, 0), c_.shownPlace() == shell::RowPlace::Middle
                                         ? QAbstractItemView::PositionAtCenter
                                         : QAbstractItemView::PositionAtTop);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (d_.logic().hasKeyEvent(c_.name()) && typedCode(e) >= 0) {
        routeKey(d_, c_.name(), e);  // a list takes no text: the routine has the key
        return e->accept();
    }
    QListWidget::keyPressEvent(e);
}

void ListBox::inputMethodEvent(QInputMethodEvent* e) {
    if (!e->commitString().isEmpty()) routeCommit(d_, c_.name(), e->commitString());
    e->accept();
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(e->position().toPoint());
    const int row = at.isValid() ? at.row() : -1;
    if (d_.logic().hasMouseDownEvent(c_.name()))
        d_.mouseDown(c_.name(), buttonCode(e->button()), row);
    if (e->button() == Qt::LeftButton && row >= 0) d_.listClick(c_.name(), row);
    e->accept();
}

void ListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    d_.gotFocus(c_.name());
}

// A row wider than the list shows whole in its tooltip.
bool ListBox::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QListWidget::viewportEvent(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex at = indexAt(help->pos());
    const QString text = at.isValid() ? at.data().toString() : QString();
    const int room = viewport()->width() - 2 * frameWidth();
    if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) + 8 > room)
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(at));
    else
        QToolTip::hideText();
    return true;
}

// Dragging, releasing and double clicks select nothing by themselves.
void ListBox::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

// ---- CheckBox

CheckBox::CheckBox(Dispatcher& d, const shell::Control& c, QWidget* parent)
    : QCheckBox(parent), d_(d), c_(c) {
    showValue();
}

void CheckBox::showValue() {
    setCheckState(c_.value() == 0   ? Qt::Unchecked
                  : c_.value() == 1 ? Qt::Checked
                                    : Qt::PartiallyChecked);
}

void CheckBox::nextCheckState() {
    d_.click(c_.name());
    showValue();
}

}  // namespace quenlor::qt
