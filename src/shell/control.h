#pragma once
// Toolkit-neutral model of the main window's controls. The logic reads and
// writes these; a view (Qt, or none when headless) follows the changes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::shell {

enum class Kind {
    Form,
    Menu,
    TextBox,
    ListBox,
    Label,
    Frame,
    CheckBox,
    Button,
    ScrollBar,
    Timer,
    Image,
    Shape,
    Dialog
};

enum class Prop {
    Caption,
    Text,
    Visible,
    Enabled,
    Checked,
    Value,
    ItemsReset,   // the whole item list changed
    ItemAdded,    // index = position of the new row
    ItemChanged,  // index = row
    ItemRemoved,  // index = row
    Selected,
    ListIndex,
    Max,
    Position,
    Interval,
    Geometry,
    BackColor,
    Font,
    Focus,      // the routine gives the control the keyboard focus
    Selection,  // text boxes: selStart/selLength set by a routine
    ShownRow,   // list boxes: the row a routine brings into view
};

// Where a list shows the row a routine brings into view.
enum class RowPlace { Top, Middle };

struct FontSpec {
    std::string name = "Courier new";
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

class ControlModel;

class Control {
public:
    Control(ControlModel* model, std::string name, Kind kind, std::string parent);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Menu parent or containing frame; empty for top-level controls.
    const std::string& parent() const { return parent_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    const std::string& text() const { return text_; }
    void setText(std::string v);
    // Text boxes: the selected part of the text (start 0-based, in characters);
    // length 0 puts the caret at `start`. A view shows it; nothing reads it back.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    // Moves the keyboard focus to the control (a view does it; headless, nothing).
    void setFocus() { notify(Prop::Focus); }
    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool checked() const { return checked_; }
    void setChecked(bool v);
    int value() const { return value_; }
    void setValue(int v);

    // List boxes.
    const std::vector<std::string>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    void clear();
    void addItem(std::string item);
    void insertItem(int index, std::string item);
    void removeItem(int index);
    void setItem(int index, std::string item);
    void setItems(std::vector<std::string> items);
    // The same with `count` items, item k read from row(k): copied into the
    // strings the list already holds, so that a list refilled again and
    // again (a page of the vocabulary) does not allocate them anew.
    void setItems(int count, const std::function<std::string_view(int)>& row);
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    void clearSelection();
    std::vector<int> selectedRows() const;
    int listIndex() const { return listIndex_; }
    void setListIndex(int v);  // -1 = none; also selects that row alone
    // Brings `row` into view, at the top of the list or in its middle (a
    // view scrolls to it; headless, nothing).
    void showRow(int row, RowPlace place);
    int shownRow() const { return shownRow_; }
    RowPlace shownPlace() const { return shownPlace_; }

    // Scroll bar.
    int max() const { return max_; }
    void setMax(int v);
    int position() const { return position_; }
    void setPosition(int v);  // clamped to 1..max; no event: the caller raises it

    // Timer: `enabled` starts and stops it.
    int interval() const { return interval_; }
    void setInterval(int v);

    double top() const { return top_; }
    double left() const { return left_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setTop(double v);
    void setLeft(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setGeometry(double top, double left, double width, double height);
    // Blue-green-red, as the window stores colours.
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t v);
    const FontSpec& font() const { return font_; }
    void setFont(FontSpec f);

    // Fixed traits, set once when the window is built.
    bool separator = false;     // menu separator line
    bool multiLine = false;     // text boxes
    bool multiSelect = false;   // list boxes
    bool sortedNoCase = false;  // list box that keeps its items sorted ignoring case
    bool fixedPitch = false;    // text and list boxes shown in a fixed-pitch font
    // Text boxes: the grey hint of what goes in the box, shown while it is empty.
    std::string placeholder;
    // Dialog components: the file name the open dialog offers next time, and
    // the printer set-up choices.
    std::string fileName;
    int copies = 1;
    bool landscape = false;

private:
    void notify(Prop p, int index = -1);
    int sortedPosition(const std::string& item) const;

    ControlModel* model_;
    std::string name_;
    Kind kind_;
    std::string parent_;
    std::string caption_, text_;
    int selStart_ = 0, selLength_ = 0;
    bool visible_ = true, enabled_ = true, checked_ = false;
    int value_ = 0;
    std::vector<std::string> items_;
    std::vector<char> selected_;
    int listIndex_ = -1;
    int shownRow_ = 0;
    RowPlace shownPlace_ = RowPlace::Top;
    int max_ = 32767, position_ = 0;
    int interval_ = 0;
    double top_ = 0, left_ = 0, width_ = 0, height_ = 0;
    uint32_t backColor_ = 0xFFFFFF;
    FontSpec font_;
};

}  // namespace quenlor::shell
