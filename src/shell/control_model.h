#pragma once
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/control.h"

namespace quenlor::shell {

// All controls of the main window, in the order they were declared (menus in
// tree order). Addresses are stable for the life of the model.
class ControlModel {
public:
    using Observer = std::function<void(const Control&, Prop, int index)>;

    ControlModel() = default;
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;

    Control& add(std::string name, Kind kind, std::string parent = {});
    // Throws std::out_of_range for an unknown name: a programming error.
    Control& operator[](const std::string& name);
    const Control& operator[](const std::string& name) const;
    Control* find(const std::string& name);
    const Control* find(const std::string& name) const;

    const std::deque<Control>& all() const { return controls_; }
    std::vector<const Control*> children(const std::string& parent) const;

    // A menu entry the user can reach: it and every menu above it are enabled
    // and visible.
    bool reachable(const Control& c) const;

    void setObserver(Observer o) { observer_ = std::move(o); }
    void notify(const Control& c, Prop p, int index) const {
        if (observer_) observer_(c, p, index);
    }

private:
    std::deque<Control> controls_;
    std::unordered_map<std::string, Control*> byName_;
    Observer observer_;
};

}  // namespace quenlor::shell
