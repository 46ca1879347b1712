#include "script/headless_platform.h"

#include <charconv>
#include <cstdlib>

#include "text/cp1252.h"

namespace quenlor::script {
namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

const char* iconName(MsgIcon i) {
    switch (i) {
        case MsgIcon::None:
            return "none";
        case MsgIcon::Critical:
            return "critical";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
    }
    return "none";
}

const char* buttonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
            return "ok";
        case MsgButtons::YesNo:
            return "yesno";
        case MsgButtons::YesNoCancel:
            return "yesnocancel";
    }
    return "ok";
}

const char* answerName(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::Ok:
            return "ok";
        case MsgAnswer::Yes:
            return "yes";
        case MsgAnswer::No:
            return "no";
        case MsgAnswer::Cancel:
            return "cancel";
    }
    return "ok";
}

std::string number(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string quote(const std::string& cp1252) {
    return quoteUtf8(text::toUtf8(cp1252));
}

std::string quoteUtf8(const std::string& utf8) {
    std::string out = "\"";
    for (char ch : utf8) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += ch;
        }
    }
    out += '"';
    return out;
}

template <typename T>
T HeadlessPlatform::take(const std::string& dialog) {
    if (answers_.empty())
        throw ScriptError{std::string("no answer queued for the ") + std::string(dialog)};
    if (!std::holds_alternative<T>(answers_.front()))
        throw ScriptError{std::string("the next answer does not fit the ") + std::string(dialog)};
    T a = std::get<T>(answers_.front());
    answers_.pop_front();
    return a;
}

MsgAnswer HeadlessPlatform::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
    MsgAnswer a = MsgAnswer::Ok;
    bool next = !answers_.empty() && std::holds_alternative<MsgAnswer>(answers_.front());
    if (buttons != MsgButtons::Ok || next) a = take<MsgAnswer>("message box");
    bool fits = buttons == MsgButtons::Ok      ? a == MsgAnswer::Ok
                : buttons == MsgButtons::YesNo ? (a == MsgAnswer::Yes || a == MsgAnswer::No)
                                               : a != MsgAnswer::Ok;
    if (!fits)
        throw ScriptError{std::string("answer ") + answerName(a) +
                          " does not fit a message box with buttons " + buttonsName(buttons) +
                          ": " + text::toUtf8(text)};
    out_ << "msgbox icon=" << iconName(icon) << " buttons=" << buttonsName(buttons)
         << " title=" << quote(title) << " text=" << quote(text) << " -> " << answerName(a) << '\n';
    return a;
}

std::string HeadlessPlatform::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText,
                                       std::optional<shell::ScreenPos> at) {
    return inputBoxOrCancel(prompt, title, defaultText, at).value_or(std::string());
}

std::optional<std::string> HeadlessPlatform::inputBoxOrCancel(const std::string& prompt,
                                                              const std::string& title,
                                                              const std::string& defaultText,
                                                              std::optional<shell::ScreenPos> at) {
    auto a = take<InputAnswer>("input box \"" + text::toUtf8(prompt) + "\"");
    out_ << "inputbox title=" << quote(title) << " prompt=" << quote(prompt)
         << " default=" << quote(defaultText);
    if (at) out_ << " at=" << at->x << ',' << at->y;
    out_ << " -> " << (a.text ? quote(*a.text) : "cancel") << '\n';
    return a.text;
}

std::optional<std::string> HeadlessPlatform::fileDialog(shell::FileDialogKind kind,
                                                        const std::string& filter,
                                                        const std::string& remembered) {
    auto a = take<FileAnswer>("file dialog");
    out_ << "filedialog " << (kind == shell::FileDialogKind::Open ? "open" : "save")
         << " filter=" << quote(filter);
    if (!remembered.empty()) out_ << " file=" << quote(remembered);
    out_ << " -> " << (a.path ? quote(*a.path) : "cancel") << '\n';
    return a.path;
}

std::optional<shell::PrinterSetup> HeadlessPlatform::printerDialog(const shell::PrinterSetup&) {
    auto a = take<PrinterAnswer>("printer dialog");
    out_ << "printerdialog -> ";
    if (a.setup)
        out_ << a.setup->copies << ' ' << (a.setup->landscape ? "landscape" : "portrait");
    else
        out_ << "cancel";
    out_ << '\n';
    return a.setup;
}

std::optional<shell::FontSpec> HeadlessPlatform::fontDialog(const shell::FontSpec&) {
    auto a = take<FontAnswer>("font dialog");
    out_ << "fontdialog -> ";
    if (a.font)
        out_ << quote(a.font->name) << ' ' << number(a.font->size) << " bold=" << a.font->bold
             << " italic=" << a.font->italic;
    else
        out_ << "cancel";
    out_ << '\n';
    return a.font;
}

void HeadlessPlatform::printJob(const shell::PrinterSetup& setup, const shell::FontSpec&,
                                const std::vector<std::string>& lines) {
    out_ << "print job copies=" << setup.copies
         << " orientation=" << (setup.landscape ? "landscape" : "portrait") << '\n';
    for (const auto& l : lines) out_ << "print line " << quote(l) << '\n';
    out_ << "print end\n";
}

std::string HeadlessPlatform::installedGuide() {
    const char* guide = std::getenv("QUENLOR_GUIDE");
    return guide ? guide : "";
}

bool HeadlessPlatform::launch(const std::string& program, const std::vector<std::string>& args,
                              std::string&) {
    out_ << "launch program=" << quote(program) << " args=[";
    for (size_t i = 0; i < args.size(); ++i) out_ << (i ? ", " : "") << quote(args[i]);
    out_ << "]\n";
    return true;
}

}  // namespace quenlor::script
