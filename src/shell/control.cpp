#include "shell/control.h"

#include <algorithm>

#include "shell/control_model.h"
#include "text/cp1252.h"

namespace quenlor::shell {

Control::Control(ControlModel* model, std::string name, Kind kind, std::string parent)
    : model_(model), name_(std::move(name)), kind_(kind), parent_(std::move(parent)) {
    if (kind_ == Kind::ScrollBar) position_ = 1;
}

void Control::notify(Prop p, int index) {
    if (model_) model_->notify(*this, p, index);
}

#define QUENLOR_SETTER(field, prop) \
    if (field == v) return;         \
    field = std::move(v);           \
    notify(prop)

void Control::setCaption(std::string v) {
    QUENLOR_SETTER(caption_, Prop::Caption);
}
void Control::setText(std::string v) {
    QUENLOR_SETTER(text_, Prop::Text);
}
void Control::setVisible(bool v) {
    QUENLOR_SETTER(visible_, Prop::Visible);
}
void Control::setEnabled(bool v) {
    QUENLOR_SETTER(enabled_, Prop::Enabled);
}
void Control::setChecked(bool v) {
    QUENLOR_SETTER(checked_, Prop::Checked);
}
void Control::setValue(int v) {
    QUENLOR_SETTER(value_, Prop::Value);
}
void Control::setMax(int v) {
    QUENLOR_SETTER(max_, Prop::Max);
}
void Control::setInterval(int v) {
    QUENLOR_SETTER(interval_, Prop::Interval);
}
void Control::setBackColor(uint32_t v) {
    QUENLOR_SETTER(backColor_, Prop::BackColor);
}
void Control::setFont(FontSpec v) {
    QUENLOR_SETTER(font_, Prop::Font);
}
void Control::setTop(double v) {
    QUENLOR_SETTER(top_, Prop::Geometry);
}
void Control::setLeft(double v) {
    QUENLOR_SETTER(left_, Prop::Geometry);
}
void Control::setWidth(double v) {
    QUENLOR_SETTER(width_, Prop::Geometry);
}
void Control::setHeight(double v) {
    QUENLOR_SETTER(height_, Prop::Geometry);
}
#undef QUENLOR_SETTER

void Control::setGeometry(double top, double left, double width, double height) {
    if (top_ == top && left_ == left && width_ == width && height_ == height) return;
    top_ = top;
    left_ = left;
    width_ = width;
    height_ = height;
    notify(Prop::Geometry);
}

void Control::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
    notify(Prop::Selection);
}

void Control::setPosition(int v) {
    v = std::clamp(v, 1, std::max(1, max_));
    if (position_ == v) return;
    position_ = v;
    notify(Prop::Position);
}

int Control::sortedPosition(const std::string& item) const {
    // Ascending, ignoring case; equal items keep their order of arrival.
    std::string key = text::toLower(item);
    auto it = std::upper_bound(items_.begin(), items_.end(), key,
                               [](const std::string& k, const std::string& x) {
                                   return text::compareEntries(k, text::toLower(x)) < 0;
                               });
    return static_cast<int>(it - items_.begin());
}

void Control::showRow(int row, RowPlace place) {
    shownRow_ = row;
    shownPlace_ = place;
    notify(Prop::ShownRow);
}

void Control::clear() {
    if (items_.empty() && listIndex_ == -1) return;
    items_.clear();
    selected_.clear();
    listIndex_ = -1;
    notify(Prop::ItemsReset);
}

void Control::addItem(std::string item) {
    int at = sortedNoCase ? sortedPosition(item) : count();
    insertItem(at, std::move(item));
}

void Control::insertItem(int index, std::string item) {
    index = std::clamp(index, 0, count());
    items_.insert(items_.begin() + index, std::move(item));
    selected_.insert(selected_.begin() + index, 0);
    if (listIndex_ >= index) ++listIndex_;
    notify(Prop::ItemAdded, index);
}

void Control::removeItem(int index) {
    if (index < 0 || index >= count()) return;
    items_.erase(items_.begin() + index);
    selected_.erase(selected_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    notify(Prop::ItemRemoved, index);
}

void Control::setItem(int index, std::string item) {
    if (index < 0 || index >= count() || items_[index] == item) return;
    items_[index] = std::move(item);
    notify(Prop::ItemChanged, index);
}

void Control::setItems(std::vector<std::string> items) {
    if (sortedNoCase) {
        clear();
        for (auto& s : items) addItem(std::move(s));
        return;
    }
    items_ = std::move(items);
    selected_.assign(items_.size(), 0);
    listIndex_ = -1;
    notify(Prop::ItemsReset);
}

void Control::setItems(int count, const std::function<std::string_view(int)>& row) {
    count = std::max(count, 0);
    if (sortedNoCase) {
        std::vector<std::string> items;
        items.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) items.emplace_back(row(k));
        setItems(std::move(items));
        return;
    }
    items_.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) items_[static_cast<size_t>(k)].assign(row(k));
    selected_.assign(items_.size(), 0);
    listIndex_ = -1;
    notify(Prop::ItemsReset);
}

bool Control::isSelected(int index) const {
    return index >= 0 && index < count() && selected_[index];
}

void Control::setSelected(int index, bool selected) {
    if (index < 0 || index >= count() || bool(selected_[index]) == selected) return;
    if (selected && !multiSelect) std::fill(selected_.begin(), selected_.end(), 0);
    selected_[index] = selected;
    notify(Prop::Selected, index);
}

void Control::clearSelection() {
    if (std::find(selected_.begin(), selected_.end(), 1) == selected_.end()) return;
    std::fill(selected_.begin(), selected_.end(), 0);
    notify(Prop::Selected);
}

std::vector<int> Control::selectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (selected_[i]) rows.push_back(i);
    return rows;
}

void Control::setListIndex(int v) {
    if (v < -1 || v >= count()) v = -1;
    std::fill(selected_.begin(), selected_.end(), 0);
    if (v >= 0) selected_[v] = 1;
    listIndex_ = v;
    notify(Prop::ListIndex);
    notify(Prop::Selected);
}

}  // namespace quenlor::shell
