#include "qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "qt/pictures.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/view_font.h"
#include "qt/widgets.h"
#include "text/cp1252.h"

namespace quenlor::qt {

using shell::Control;
using shell::Kind;
using shell::Prop;

namespace {

// Controls inside a frame are placed in twips; the window's own units are
// characters of 120 twips across and 240 down.
constexpr double kTwipsAcross = 120;
constexpr double kTwipsDown = 240;
// The window was laid out at 8 x 16 pixels a unit (1280 pixels across).
constexpr double kUnitWidth = 8;
constexpr double kUnitHeight = 16;

bool graphical(Kind k) {
    return k == Kind::Label || k == Kind::Image || k == Kind::Shape;
}

QColor colorOf(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

// The client area of the window: every resize lays the controls out anew.
class FormArea : public QWidget {
public:
    explicit FormArea(MainWindow* w) : QWidget(w), window_(w) {
        setObjectName(QStringLiteral("form"));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        window_->layoutControls();
    }

private:
    MainWindow* window_;
};

MainWindow::MainWindow(shell::Quenlor& logic, QtPlatform& platform)
    : logic_(logic), platform_(platform), dispatcher_(logic) {
    setObjectName(QStringLiteral("Quenlor"));
    const Control& form = logic_.controls()["Quenlor"];
    formWidth_ = form.width() > 0 ? form.width() : 160;
    formHeight_ = form.height() > 0 ? form.height() : 46;
    setWindowTitle(toQt(form.caption()));

    area_ = new FormArea(this);
    setCentralWidget(area_);
    buildMenus();
    buildControls();
    stackGraphicalControls();

    dispatcher_.onEnded = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
    dispatcher_.onFault = [this](const std::string& what) {
        platform_.messageBox("Errore!! " + what, shell::MsgButtons::Ok, shell::MsgIcon::Critical,
                             {});
    };
    logic_.controls().setObserver(
        [this](const Control& c, Prop p, int index) { changed(c, p, index); });
    platform_.setWindow(this);

    QSize size(1280, 800);
    if (QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() * 0.95);
    setMinimumSize(640, 400);
    resize(size);
}

MainWindow::~MainWindow() {
    logic_.controls().setObserver(nullptr);
    platform_.setWindow(nullptr);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The close button ends the program without the questions of "esci".
    for (auto& [c, b] : bound_)
        if (b.timer) b.timer->stop();
    e->accept();
}

QWidget* MainWindow::widgetOf(const std::string& name) const {
    const Control* c = logic_.controls().find(name);
    auto it = c ? bound_.find(c) : bound_.end();
    return it == bound_.end() ? nullptr : it->second.widget;
}

QAction* MainWindow::actionOf(const std::string& name) const {
    const Control* c = logic_.controls().find(name);
    auto it = c ? bound_.find(c) : bound_.end();
    return it == bound_.end() ? nullptr : it->second.action;
}

void MainWindow::openVocabulary(const QString& path) {
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const std::string chosen = fromQt(full);
    if (toQt(chosen) != full) {
        platform_.messageBox(
            fromQt(QString::fromUtf8("Il nome del file contiene caratteri che il programma non "
                                     "può usare:\n") +
                   full),
            shell::MsgButtons::Ok, shell::MsgIcon::Exclamation, {});
        return;
    }
    platform_.queueFileAnswer(chosen);
    dispatcher_.click("aprifile");
    platform_.clearFileAnswers();
}

// ---- Menus

void MainWindow::buildMenus() {
    std::unordered_map<std::string, QMenu*> menus;
    for (const Control& c : logic_.controls().all()) {
        if (c.kind() != Kind::Menu) continue;
        QMenu* parent = c.parent().empty() ? nullptr : menus.at(c.parent());
        QAction* action = nullptr;
        if (c.separator) {
            action = parent ? parent->addSeparator() : menuBar()->addSeparator();
        } else if (!logic_.controls().children(c.name()).empty()) {
            auto* menu = new QMenu(literalCaption(c.caption()),
                                   parent ? static_cast<QWidget*>(parent) : menuBar());
            menu->setObjectName(QString::fromStdString(c.name()));
            if (parent)
                parent->addMenu(menu);
            else
                menuBar()->addMenu(menu);
            menus[c.name()] = menu;
            action = menu->menuAction();
            // Opening a menu is its Click event.
            const std::string name = c.name();
            if (logic_.clickRoutine(name))
                connect(menu, &QMenu::aboutToShow, this, [this, name] { dispatcher_.click(name); });
        } else {
            action = new QAction(literalCaption(c.caption()), this);
            if (parent)
                parent->addAction(action);
            else
                menuBar()->addAction(action);
            connect(action, &QAction::triggered, this, [this, action, &c] { onMenu(action, c); });
        }
        action->setObjectName(QString::fromStdString(c.name()));
        bound_[&c].action = action;
        showMenu(action, c);
    }
}

void MainWindow::onMenu(QAction* action, const Control& c) {
    showMenu(action, c);  // the check mark is the logic's to change
    dispatcher_.click(c.name());
}

void MainWindow::showMenu(QAction* a, const Control& c) {
    if (!c.separator) a->setText(literalCaption(c.caption()));
    a->setEnabled(c.enabled());
    a->setVisible(c.visible());
    // Only checked entries are checkable, so that unchecked ones show no box.
    a->setCheckable(c.checked());
    a->setChecked(c.checked());
}

// ---- Controls

void MainWindow::buildControls() {
    for (const Control& c : logic_.controls().all()) {
        if (c.kind() == Kind::Menu || c.kind() == Kind::Form || c.kind() == Kind::Dialog) continue;
        QWidget* parent = area_;
        if (!c.parent().empty())
            if (QWidget* frame = widgetOf(c.parent())) parent = frame;
        Bound b;
        switch (c.kind()) {
            case Kind::Label: {
                auto* label = new QLabel(parent);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                b.widget = label;
                break;
            }
            case Kind::Frame:
                b.widget = new QGroupBox(parent);
                break;
            case Kind::TextBox: {
                const double rows = c.parent().empty() ? c.height() : c.height() / kTwipsDown;
                if (c.multiLine || rows > 2) {
                    auto* area = new TextArea(dispatcher_, c, parent);
                    b.widget = area;
                    b.text = area;
                } else {
                    auto* line = new TextLine(dispatcher_, c, parent);
                    b.widget = line;
                    b.text = line;
                }
                break;
            }
            case Kind::ListBox: {
                auto* list = new ListBox(dispatcher_, c, parent);
                b.widget = list;
                b.list = list;
                break;
            }
            case Kind::CheckBox: {
                auto* check = new CheckBox(dispatcher_, c, parent);
                b.widget = check;
                b.check = check;
                break;
            }
            case Kind::Button: {
                auto* button = new QPushButton(parent);
                button->setIcon(buttonPicture(c.name()));
                const std::string name = c.name();
                connect(button, &QPushButton::clicked, this,
                        [this, name] { dispatcher_.click(name); });
                b.widget = button;
                break;
            }
            case Kind::ScrollBar: {
                auto* bar = new QScrollBar(Qt::Vertical, parent);
                bar->setSingleStep(1);
                bar->setPageStep(1);
                connect(bar, &QScrollBar::valueChanged, this, [this](int v) {
                    if (!scrolling_) dispatcher_.scrollTo(v);
                });
                b.widget = bar;
                break;
            }
            case Kind::Timer: {
                b.timer = new QTimer(this);
                b.timer->setObjectName(QString::fromStdString(c.name()));
                connect(b.timer, &QTimer::timeout, this, [this] { dispatcher_.timerTick(); });
                showTimer(b.timer, c, Prop::Enabled);
                break;
            }
            case Kind::Image: {
                auto* picture = new QLabel(parent);
                picture->setPixmap(QPixmap(QStringLiteral(":/quenlor/quenlor.png")));
                picture->setScaledContents(true);
                b.widget = picture;
                break;
            }
            case Kind::Shape: {
                auto* shape = new QFrame(parent);
                shape->setFrameShape(QFrame::Box);
                b.widget = shape;
                break;
            }
            default:
                break;
        }
        if (b.widget) {
            b.widget->setObjectName(QString::fromStdString(c.name()));
            showCaption(b, c);
            showColor(b, c);
            if (c.kind() == Kind::ScrollBar) showScroll(b.widget, c);
            b.widget->setEnabled(c.enabled());
            b.widget->setVisible(c.visible());
        }
        bound_[&c] = b;
    }
}

// Labels, pictures and shapes lie beneath the other controls of their
// container, as windowless controls do.
void MainWindow::stackGraphicalControls() {
    const auto& all = logic_.controls().all();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (graphical(it->kind()))
            if (QWidget* w = bound_[&*it].widget) w->lower();
}

void MainWindow::showCaption(const Bound& b, const Control& c) {
    if (auto* label = qobject_cast<QLabel*>(b.widget)) {
        if (c.kind() == Kind::Label) label->setText(toQt(c.caption()));
    } else if (auto* group = qobject_cast<QGroupBox*>(b.widget)) {
        group->setTitle(literalCaption(c.caption()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(b.widget)) {
        button->setText(literalCaption(c.caption()));
    }
}

void MainWindow::showScroll(QWidget* w, const Control& c) {
    auto* bar = static_cast<QScrollBar*>(w);
    scrolling_ = true;
    bar->setRange(1, std::max(1, c.max()));
    bar->setValue(c.position());
    scrolling_ = false;
}

void MainWindow::showTimer(QTimer* t, const Control& c, Prop p) {
    if (c.enabled() && c.interval() > 0) {
        if (!t->isActive() || p == Prop::Interval) t->start(c.interval());
    } else {
        t->stop();
    }
}

void MainWindow::showColor(const Bound& b, const Control& c) {
    if (!b.widget) return;
    QPalette pal = b.widget->palette();
    if (b.text || b.list) {
        pal.setColor(QPalette::Base, colorOf(c.backColor()));
    } else if (c.backColor() != 0xFFFFFF) {
        pal.setColor(QPalette::Window, colorOf(c.backColor()));
        b.widget->setAutoFillBackground(true);
    }
    b.widget->setPalette(pal);
}

void MainWindow::place(const Bound& b, const Control& c) {
    if (!b.widget) return;
    const double uw = area_->width() / formWidth_;
    const double uh = area_->height() / formHeight_;
    const double sx = c.parent().empty() ? uw : uw / kTwipsAcross;
    const double sy = c.parent().empty() ? uh : uh / kTwipsDown;
    const int x0 = static_cast<int>(std::lround(c.left() * sx));
    const int y0 = static_cast<int>(std::lround(c.top() * sy));
    const int x1 = static_cast<int>(std::lround((c.left() + c.width()) * sx));
    const int y1 = static_cast<int>(std::lround((c.top() + c.height()) * sy));
    b.widget->setGeometry(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
    if (c.kind() != Kind::Shape && c.kind() != Kind::Image && c.kind() != Kind::ScrollBar) {
        const double scale = std::min(uw / kUnitWidth, uh / kUnitHeight);
        b.widget->setFont(screenFont(c.font(), c.fixedPitch, std::clamp(scale, 0.6, 3.0)));
    }
}

void MainWindow::layoutControls() {
    for (const auto& [c, b] : bound_) place(b, *c);
}

void MainWindow::changed(const Control& c, Prop p, int index) {
    if (c.kind() == Kind::Form) {
        if (p == Prop::Caption) setWindowTitle(toQt(c.caption()));
        return;
    }
    auto it = bound_.find(&c);
    if (it == bound_.end()) return;
    const Bound& b = it->second;
    if (b.action) return showMenu(b.action, c);
    if (b.timer) return showTimer(b.timer, c, p);
    if (!b.widget) return;
    switch (p) {
        case Prop::Caption:
            showCaption(b, c);
            break;
        case Prop::Text:
            if (b.text) b.text->showText();
            break;
        case Prop::Visible:
            b.widget->setVisible(c.visible());
            break;
        case Prop::Enabled:
            b.widget->setEnabled(c.enabled());
            break;
        case Prop::Value:
            if (b.check) b.check->showValue();
            break;
        case Prop::ItemsReset:
            if (b.list) b.list->showItems();
            break;
        case Prop::ItemAdded:
            if (b.list) b.list->showInserted(index);
            break;
        case Prop::ItemChanged:
            if (b.list) b.list->showChanged(index);
            break;
        case Prop::ItemRemoved:
            if (b.list) b.list->showRemoved(index);
            break;
        case Prop::Selected:
            if (b.list) b.list->showSelected(index);
            break;
        case Prop::ListIndex:
            if (b.list) b.list->showListIndex();
            break;
        case Prop::Max:
        case Prop::Position:
            if (c.kind() == Kind::ScrollBar) showScroll(b.widget, c);
            break;
        case Prop::Geometry:
        case Prop::Font:
            place(b, c);
            break;
        case Prop::BackColor:
            showColor(b, c);
            break;
        case Prop::Focus:
            b.widget->setFocus(Qt::OtherFocusReason);
            break;
        case Prop::Selection:
            if (b.text) b.text->showSelection();
            break;
        case Prop::Checked:
        case Prop::Interval:
            break;
    }
}

}  // namespace quenlor::qt
