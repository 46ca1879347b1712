#include "shell/control_model.h"

#include <stdexcept>

namespace quenlor::shell {

Control& ControlModel::add(std::string name, Kind kind, std::string parent) {
    auto& c = controls_.emplace_back(this, name, kind, std::move(parent));
    byName_.emplace(std::move(name), &c);
    return c;
}

Control* ControlModel::find(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Control* ControlModel::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Control& ControlModel::operator[](const std::string& name) {
    if (auto* c = find(name)) return *c;
    throw std::out_of_range("unknown control " + name);
}

const Control& ControlModel::operator[](const std::string& name) const {
    if (auto* c = find(name)) return *c;
    throw std::out_of_range("unknown control " + name);
}

std::vector<const Control*> ControlModel::children(const std::string& parent) const {
    std::vector<const Control*> out;
    for (const auto& c : controls_)
        if (c.parent() == parent) out.push_back(&c);
    return out;
}

bool ControlModel::reachable(const Control& c) const {
    const Control* p = &c;
    while (p) {
        if (!p->enabled() || !p->visible()) return false;
        if (p->parent().empty() || p->kind() != Kind::Menu) break;
        p = find(p->parent());
    }
    return true;
}

}  // namespace quenlor::shell
