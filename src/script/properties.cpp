#include "script/properties.h"

#include <charconv>
#include <cstdio>

#include "script/headless_platform.h"
#include "text/cp1252.h"

namespace quenlor::script {
namespace {

using shell::Control;
using shell::Kind;

const std::vector<std::string> kGeometry = {"top", "left", "width", "height"};
const std::vector<std::string> kFont = {"fontname", "fontsize", "fontbold", "fontitalic"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool isText(const std::string& prop) {
    return prop == "text" || prop == "caption" || prop == "fontname" ||
           prop.rfind("items[", 0) == 0;
}

// Raw value: Windows-1252 for texts, digits for numbers.
std::optional<std::string> raw(const Control& c, const std::string& prop) {
    auto has = [&](const std::string& p) {
        for (const auto& n : propertyNames(c))
            if (n == p) return true;
        return false;
    };
    if (prop.rfind("items[", 0) == 0 && prop.back() == ']' && has("items")) {
        int k = -1;
        auto r = std::from_chars(prop.data() + 6, prop.data() + prop.size() - 1, k);
        if (r.ec != std::errc() || r.ptr != prop.data() + prop.size() - 1 || k < 0 ||
            k >= c.count())
            return std::nullopt;
        return c.items()[k];
    }
    if (!has(prop)) return std::nullopt;
    if (prop == "caption") return c.caption();
    if (prop == "text") return c.text();
    if (prop == "visible") return std::to_string(c.visible());
    if (prop == "enabled") return std::to_string(c.enabled());
    if (prop == "checked") return std::to_string(c.checked());
    if (prop == "value") return std::to_string(c.value());
    if (prop == "count") return std::to_string(c.count());
    if (prop == "listindex") return std::to_string(c.listIndex());
    if (prop == "max") return std::to_string(c.max());
    if (prop == "position") return std::to_string(c.position());
    if (prop == "interval") return std::to_string(c.interval());
    if (prop == "top") return formatNumber(c.top());
    if (prop == "left") return formatNumber(c.left());
    if (prop == "width") return formatNumber(c.width());
    if (prop == "height") return formatNumber(c.height());
    if (prop == "fontname") return c.font().name;
    if (prop == "fontsize") return formatNumber(c.font().size);
    if (prop == "fontbold") return std::to_string(c.font().bold);
    if (prop == "fontitalic") return std::to_string(c.font().italic);
    if (prop == "backcolor") {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06X", c.backColor());
        return std::string(buf);
    }
    if (prop == "selected") {
        std::string s;
        for (int r : c.selectedRows()) s += (s.empty() ? "" : ",") + std::to_string(r);
        return s;
    }
    if (prop == "items") {
        std::string s;
        for (int i = 0; i < c.count(); ++i) s += (i ? "\n" : "") + c.items()[i];
        return s;
    }
    return std::nullopt;
}

}  // namespace

std::string formatNumber(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::vector<std::string> propertyNames(const Control& c) {
    switch (c.kind()) {
        case Kind::Form:
            return {"caption", "width", "height"};
        case Kind::Menu:
            return {"caption", "visible", "enabled", "checked"};
        case Kind::TextBox:
            return join({{"text", "visible", "enabled"}, kGeometry, {"backcolor"}, kFont});
        case Kind::ListBox:
            return join({{"visible", "enabled", "count", "items", "selected", "listindex"},
                         kGeometry,
                         {"backcolor"},
                         kFont});
        case Kind::Label:
            return join({{"caption", "visible"}, kGeometry});
        case Kind::Frame:
        case Kind::Button:
            return join({{"caption", "visible", "enabled"}, kGeometry});
        case Kind::CheckBox:
            return join({{"caption", "visible", "enabled", "value"}, kGeometry});
        case Kind::ScrollBar:
            return join({{"visible", "enabled", "max", "position"}, kGeometry});
        case Kind::Timer:
            return {"enabled", "interval"};
        case Kind::Image:
        case Kind::Shape:
            return join({{"visible"}, kGeometry});
        case Kind::Dialog:
            return kFont;
    }
    return {};
}

std::optional<std::string> propertyValue(const Control& c, const std::string& prop) {
    auto v = raw(c, prop);
    if (v && isText(prop)) return quote(*v);
    return v;
}

std::optional<std::string> propertyPlain(const Control& c, const std::string& prop) {
    auto v = raw(c, prop);
    if (v && (isText(prop) || prop == "items")) return text::toUtf8(*v);
    return v;
}

}  // namespace quenlor::script
