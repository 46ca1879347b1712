#include "qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "qt/pictures.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/view_font.h"
#include "qt/widgets.h"
#include "shell/event_table.h"
#include "text/cp1252.h"

namespace quenlor::qt {

using shell::Control;
using shell::Kind;
using shell::Prop;

// The menus' style: the application's, with a check box as large as the
// captions and, in a menu that has check boxes, an en space before every
// caption, so that a caption stands clear of its box at any size.
class MenuStyle : public QProxyStyle {
public:
    int checkColumn = 0;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && element == CE_MenuItem) {
            const QStyleOptionMenuItem wide = widened(*item);
            return QProxyStyle::drawControl(element, &wide, painter, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && type == CT_MenuItem) {
            const QStyleOptionMenuItem wide = widened(*item);
            const int gap = wide.fontMetrics.horizontalAdvance(wide.text) -
                            item->fontMetrics.horizontalAdvance(item->text);
            return QProxyStyle::sizeFromContents(type, &wide, size + QSize(gap, 0), widget);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    QStyleOptionMenuItem widened(const QStyleOptionMenuItem& item) const {
        QStyleOptionMenuItem wide(item);
        wide.maxIconWidth = std::max(item.maxIconWidth, checkColumn);
        if (item.menuHasCheckableItems && item.menuItemType != QStyleOptionMenuItem::Separator)
            wide.text.prepend(QChar(0x2002));
        return wide;
    }
};

namespace {

// Controls inside a frame are placed in twips; the window's own units are
// characters of 120 twips across and 240 down.
constexpr double kTwipsAcross = 120;
constexpr double kTwipsDown = 240;
// The window was laid out at 8 x 16 pixels a unit (1280 pixels across).
constexpr double kUnitWidth = 8;
constexpr double kUnitHeight = 16;

// Scaled fonts never shrink below this many pixels: smaller is not read
// comfortably.
constexpr int kFontFloorPixels = 11;
// The smallest window in which every caption, menu and control is whole.
constexpr int kMinimumWidth = 1000;
constexpr int kMinimumHeight = 660;

// The keys of a menu entry's or button's Click, from the event table (the
// first one is shown).
QList<QKeySequence> shortcutsOf(const std::string& name) {
    const shell::EventEntry* e = shell::findEvent(name, shell::Event::Click);
    if (!e || !e->shortcut) return {};
    return QKeySequence::listFromString(QString::fromLatin1(e->shortcut),
                                        QKeySequence::PortableText);
}

QKeySequence shortcutOf(const std::string& name) {
    const QList<QKeySequence> keys = shortcutsOf(name);
    return keys.isEmpty() ? QKeySequence() : keys.front();
}

// The controls of the right-hand column, which the view keeps apart: the
// list gives up rows to whatever must show below it.
constexpr const char* kCounterLabels[] = {"NumVoc", "Label10", "Label7", "Label8"};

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

    menuStyle_ = std::make_unique<MenuStyle>();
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
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(size.expandedTo(minimumSize()));
}

MainWindow::~MainWindow() {
    // The menus give up their style before it goes.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setStyle(nullptr);
    logic_.controls().setObserver(nullptr);
    platform_.setWindow(nullptr);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The close button asks what "esci" asks; the logic may keep the window.
    if (!logic_.ended() && !dispatcher_.closeButton()) return e->ignore();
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
            if (const QList<QKeySequence> keys = shortcutsOf(c.name()); !keys.isEmpty()) {
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
                addAction(action);  // the key works while the menu is closed
            }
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
                const std::string name = c.name();
                const QIcon picture = buttonPicture(name);
                QAbstractButton* button = nullptr;
                if (picture.isNull()) {
                    button = new QPushButton(parent);
                } else {
                    // A picture button shows its caption under the picture,
                    // so that both fit a narrow button.
                    auto* tool = new QToolButton(parent);
                    tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                    tool->setIcon(picture);
                    button = tool;
                }
                if (QKeySequence key = shortcutOf(name); !key.isEmpty()) {
                    button->setShortcut(key);
                    button->setToolTip(literalCaption(c.caption()) + QStringLiteral(" (") +
                                       key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
                }
                connect(button, &QAbstractButton::clicked, this,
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
    // The notices stand above whatever they are placed on.
    for (const char* notice : {"Esito", "LabelLista"})
        if (QWidget* w = widgetOf(notice)) w->raise();
}

void MainWindow::showCaption(const Bound& b, const Control& c) {
    if (auto* label = qobject_cast<QLabel*>(b.widget)) {
        if (c.kind() == Kind::Label) label->setText(toQt(c.caption()));
    } else if (auto* group = qobject_cast<QGroupBox*>(b.widget)) {
        group->setTitle(literalCaption(c.caption()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(b.widget)) {
        button->setText(literalCaption(c.caption()));
        // A new caption brings its own mnemonic: the command's key stays.
        if (QKeySequence key = shortcutOf(c.name()); !key.isEmpty()) button->setShortcut(key);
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

// Where the view shows a control, in its container's units: the model's
// place, except in the right-hand column, where the list stops above the
// counters, the fragment list and the buttons instead of running under them,
// and for CarIns, which stays below the texts of the advanced panel.
QRectF MainWindow::shownRect(const Control& c) const {
    QRectF r(c.left(), c.top(), c.width(), c.height());
    const shell::ControlModel& m = logic_.controls();
    const std::string& name = c.name();
    // "Crea Frammenti" stands on the line of the panel's other button, as high.
    if (name == "ComAnalisi") {
        const Control& other = m["ComGest"];
        r.moveTop(other.top());
        r.setHeight(other.height());
    }
    if (!c.parent().empty()) return r;
    const bool inColumn = name == "ListaVocaboli" || name == "VScroll1" ||
                          std::find(std::begin(kCounterLabels), std::end(kCounterLabels), name) !=
                              std::end(kCounterLabels);
    if (inColumn) {
        const Control& list = m["ListaVocaboli"];
        if (!list.visible()) return r;
        constexpr double gap = 0.3;
        double countersTop = m["NumVoc"].top();
        double countersBottom = countersTop;
        for (const char* label : kCounterLabels)
            countersBottom = std::max(countersBottom, m[label].top() + m[label].height());
        // What must stay in view below the counters.
        double below = m["Frame4"].visible() ? m["Frame4"].top() : formHeight_;
        for (const char* pron : {"ListPron", "ListPron2"})
            if (m[pron].visible()) below = std::min(below, m[pron].top());
        const double listBottom = std::min(list.top() + list.height(),
                                           below - gap - (countersBottom - countersTop) - gap);
        if (name == "ListaVocaboli" || name == "VScroll1") {
            r.setBottom(std::min(r.bottom(), listBottom));
        } else {
            r.translate(0, std::max(0.0, listBottom + gap - countersTop));
        }
        return r;
    }
    if (name == "CarIns" && m["GestCont"].visible()) {
        const Control& frame = m["GestCont"];
        double textsBottom = 0;
        for (const char* box : {"TestoGest1", "TestoGest2"})
            if (m[box].visible())
                textsBottom = std::max(textsBottom, (m[box].top() + m[box].height()) / kTwipsDown);
        r.moveTop(std::max(r.top(), frame.top() + textsBottom + 0.2));
    }
    return r;
}

double MainWindow::fontScale() const {
    const double uw = area_->width() / formWidth_;
    const double uh = area_->height() / formHeight_;
    return std::min(uw / kUnitWidth, uh / kUnitHeight);
}

void MainWindow::place(const Bound& b, const Control& c) {
    if (!b.widget) return;
    const double uw = area_->width() / formWidth_;
    const double uh = area_->height() / formHeight_;
    const double sx = c.parent().empty() ? uw : uw / kTwipsAcross;
    const double sy = c.parent().empty() ? uh : uh / kTwipsDown;
    const QRectF r = shownRect(c);
    const int x0 = static_cast<int>(std::lround(r.left() * sx));
    const int y0 = static_cast<int>(std::lround(r.top() * sy));
    const int x1 = static_cast<int>(std::lround(r.right() * sx));
    const int y1 = static_cast<int>(std::lround(r.bottom() * sy));
    b.widget->setGeometry(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
    if (c.kind() != Kind::Shape && c.kind() != Kind::Image && c.kind() != Kind::ScrollBar) {
        const QFont f =
            screenFont(c.font(), c.fixedPitch, std::clamp(fontScale(), 0.5, 3.0), kFontFloorPixels);
        if (b.widget->font() != f) b.widget->setFont(f);
    }
    if (auto* tool = qobject_cast<QToolButton*>(b.widget)) {
        // The picture fills what the caption leaves of the button; a button
        // too low for both shows its caption alone.
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        int side = std::min(tool->width() - 8, tool->height() - tool->fontMetrics().height());
        for (; side >= 10; --side) {
            tool->setIconSize(QSize(side, side));
            if (tool->sizeHint().height() <= tool->height()) break;
        }
        if (side < 10) tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

void MainWindow::layoutControls() {
    for (const auto& [c, b] : bound_) place(b, *c);
    // The menus grow with the window, and never shrink below the desktop's size.
    QFont menuFont = QApplication::font(menuBar());
    const double scale = fontScale();
    if (scale > 1.0) {
        const double base =
            menuFont.pointSizeF() > 0 ? menuFont.pointSizeF() * 96.0 / 72.0 : menuFont.pixelSize();
        menuFont.setPixelSize(static_cast<int>(base * std::min(scale, 3.0) + 0.5));
    }
    if (menuBar()->font() != menuFont) menuBar()->setFont(menuFont);
    // The check column grows with the captions: a check box keeps a gap
    // before its caption however large the font.
    menuStyle_->checkColumn = QFontInfo(menuFont).pixelSize() * 5 / 4;
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        if (menu->style() != menuStyle_.get()) menu->setStyle(menuStyle_.get());
        if (menu->font() != menuFont) menu->setFont(menuFont);
    }
}

// A change of place or visibility in the right-hand column, or of the
// advanced panel, moves its neighbours.
void MainWindow::placeNeighbours(const Control& c) {
    static const char* const kColumn[] = {"ListaVocaboli", "VScroll1", "NumVoc", "Label10",
                                          "Label7",        "Label8",   "CarIns", "ComAnalisi"};
    const std::string& n = c.name();
    const bool relevant = n == "ListaVocaboli" || n == "ListPron" || n == "ListPron2" ||
                          n == "Frame4" || n == "GestCont" || n == "TestoGest1" ||
                          n == "TestoGest2" || n == "ComGest" ||
                          std::find(std::begin(kCounterLabels), std::end(kCounterLabels), n) !=
                              std::end(kCounterLabels);
    if (!relevant) return;
    for (const char* name : kColumn)
        if (const Control* other = logic_.controls().find(name)) {
            auto it = bound_.find(other);
            if (it != bound_.end()) place(it->second, *other);
        }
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
            placeNeighbours(c);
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
            place(b, c);
            placeNeighbours(c);
            break;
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
        case Prop::ShownRow:
            if (b.list) b.list->showRow();
            break;
        case Prop::Checked:
        case Prop::Interval:
            break;
    }
}

}  // namespace quenlor::qt
