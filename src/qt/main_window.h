#pragma once
// The main window: builds a widget for every control of the model, follows
// every change of the model at once and sends every user action to the
// window logic through the dispatcher.
#include <QMainWindow>
#include <QRectF>
#include <QString>
#include <memory>
#include <unordered_map>

#include "qt/dispatcher.h"
#include "shell/quenlor.h"

class QAction;
class QMenu;
class QTimer;

namespace quenlor::qt {

class QtPlatform;
class MenuStyle;
class TextBox;
class ListBox;
class CheckBox;

class MainWindow : public QMainWindow {
public:
    MainWindow(shell::Quenlor& logic, QtPlatform& platform);
    ~MainWindow() override;

    // Opens a vocabulary as if the user had chosen it in the open dialog.
    void openVocabulary(const QString& path);

    // Widgets by control name, for tests.
    QWidget* widgetOf(const std::string& name) const;
    QAction* actionOf(const std::string& name) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Bound {
        QWidget* widget = nullptr;
        TextBox* text = nullptr;
        ListBox* list = nullptr;
        CheckBox* check = nullptr;
        QAction* action = nullptr;
        QTimer* timer = nullptr;
    };

    void buildMenus();
    void buildControls();
    void stackGraphicalControls();
    void onMenu(QAction* action, const shell::Control& c);
    void changed(const shell::Control& c, shell::Prop p, int index);
    void showMenu(QAction* a, const shell::Control& c);
    void showCaption(const Bound& b, const shell::Control& c);
    void showScroll(QWidget* w, const shell::Control& c);
    void showTimer(QTimer* t, const shell::Control& c, shell::Prop p);
    void showColor(const Bound& b, const shell::Control& c);
    void place(const Bound& b, const shell::Control& c);
    void placeNeighbours(const shell::Control& c);
    QRectF shownRect(const shell::Control& c) const;
    double fontScale() const;
    void layoutControls();

    friend class FormArea;

    shell::Quenlor& logic_;
    QtPlatform& platform_;
    Dispatcher dispatcher_;
    QWidget* area_ = nullptr;
    std::unordered_map<const shell::Control*, Bound> bound_;
    std::unique_ptr<MenuStyle> menuStyle_;
    bool scrolling_ = false;
    double formWidth_ = 160, formHeight_ = 46;
};

}  // namespace quenlor::qt
