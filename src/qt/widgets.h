#pragma once
// Widgets of the window's controls. Each one reports what the user does to
// the dispatcher and shows what the model holds; none decides anything.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <string>

#include "qt/dispatcher.h"
#include "shell/control.h"

namespace quenlor::qt {

// A text box as the model sees it.
class TextBox {
public:
    virtual ~TextBox() = default;
    virtual void showText() = 0;
    virtual void showSelection() = 0;
};

// One-line box of ordinary height.
class TextLine : public QLineEdit, public TextBox {
public:
    TextLine(Dispatcher& d, const shell::Control& c, QWidget* parent);
    void showText() override;
    void showSelection() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Dispatcher& d_;
    const shell::Control& c_;
};

// Multi-line box, or a one-line box tall enough to wrap its text (Enter
// never starts a new line there).
class TextArea : public QPlainTextEdit, public TextBox {
public:
    TextArea(Dispatcher& d, const shell::Control& c, QWidget* parent);
    void showText() override;
    void showSelection() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void userEdited();
    QString rawText() const;

    Dispatcher& d_;
    const shell::Control& c_;
    QString shown_;  // the text as last set or typed
    bool fromModel_ = false;
};

// List box: the model owns the rows and which of them are selected.
class ListBox : public QListWidget {
public:
    ListBox(Dispatcher& d, const shell::Control& c, QWidget* parent);
    void showItems();
    void showInserted(int row);
    void showChanged(int row);
    void showRemoved(int row);
    void showSelected(int row);  // -1: every row
    void showListIndex();
    void showRow();  // the row a routine brings into view

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    // Once the rows just selected are all in, the first of them is scrolled
    // into view.
    void revealSelection();

    Dispatcher& d_;
    const shell::Control& c_;
    bool revealPending_ = false;
};

// Check box: a click is the logic's, which flips the value.
class CheckBox : public QCheckBox {
public:
    CheckBox(Dispatcher& d, const shell::Control& c, QWidget* parent);
    void showValue();

protected:
    void nextCheckState() override;

private:
    Dispatcher& d_;
    const shell::Control& c_;
};

// The mouse button codes of the logic: 1 left, 2 right, 4 middle; 0 other.
int buttonCode(Qt::MouseButton b);

}  // namespace quenlor::qt
