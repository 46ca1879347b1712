#include "script/script_runner.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "script/headless_platform.h"
#include "script/properties.h"
#include "script/script_words.h"
#include "shell/quenlor.h"
#include "shell/variables.h"
#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::script {
namespace {

namespace fs = std::filesystem;
using shell::Quenlor;

struct Failed {
    std::string message;
};

class Runner {
public:
    Runner(std::ostream& out, std::ostream& err)
        : out_(out), err_(err), platform_(out), q_(platform_), pwd_(fs::current_path().string()) {}

    // `source` names the script in messages.
    int run(std::istream& in, const std::string& source) {
        std::string line, problem;
        for (int number = 1;; ++number) {
            try {
                const ScriptLine read = readScriptLine(in, line, problem);
                if (read == ScriptLine::End) break;
                if (read == ScriptLine::TooLong)
                    error("line longer than " + std::to_string(kMaxScriptLine) + " bytes");
                if (read == ScriptLine::Unreadable)
                    error("cannot read script " + (source.empty() ? "" : source + ": ") + problem);
                if (!execute(line)) break;
            } catch (const ScriptError& e) {
                return report("ERROR", number, e.message, 2);
            } catch (const Failed& f) {
                return report("FAIL", number, f.message, 1);
            } catch (const std::bad_alloc&) {
                // Outside the command routines, which report it themselves.
                return report("ERROR", number, "out of memory", 2);
            } catch (const std::exception& e) {
                return report("ERROR", number, e.what(), 2);
            }
            if (q_.ended()) break;
        }
        out_.flush();
        return 0;
    }

private:
    [[noreturn]] static void error(const std::string& m) { throw ScriptError{m}; }

    int report(const char* kind, int number, const std::string& message, int status) {
        try {
            out_.flush();
        } catch (...) {
            // What could not be printed is lost; the message still goes out.
        }
        err_ << kind << " line " << number << ": " << message << '\n';
        return status;
    }

    void need(size_t min, size_t max, const char* usage) const {
        if (words_.size() < min || words_.size() > max) error(std::string("usage: ") + usage);
    }

    const std::string& w(size_t i) const { return words_[i].text; }
    std::string cp(size_t i) const { return text::fromUtf8(w(i)); }

    static long number(const std::string& s, const char* what) {
        long v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty())
            error(std::string("not a number for ") + what + ": " + s);
        return v;
    }

    shell::Control& control(const std::string& name) {
        auto* c = q_.controls().find(name);
        if (!c) error("unknown control " + name);
        return *c;
    }

    std::string absolute(const std::string& path) const {
        fs::path p(path);
        if (p.is_relative()) p = fs::path(pwd_) / p;
        return p.lexically_normal().string();
    }

    // The value of a variable of the logic as `var` prints it, and plain.
    std::pair<std::string, std::string> variable(const std::string& name) {
        if (const shell::WindowVariable* v = shell::findVariable(name)) {
            std::string value = v->value(q_);
            if (v->number) return {value, value};
            return {quote(value), text::toUtf8(value)};
        }
        error("unknown variable " + name);
    }

    int32_t slot(const std::string& s) const {
        long i = number(s, "slot");
        if (i < 0 || i >= Quenlor::kSlots) error("slot out of range: " + s);
        return static_cast<int32_t>(i);
    }

    // Whole file read as Windows-1252, or nothing when it does not exist.
    // The optional last word "utf8" of the file commands.
    bool utf8Word(size_t i) const {
        if (words_.size() <= i) return false;
        if (words_[i].quoted || w(i) != "utf8") error("expected utf8, got " + w(i));
        return true;
    }

    std::optional<std::string> fileContent(const std::string& path) const {
        std::error_code ec;
        if (!fs::exists(path, ec) || fs::is_directory(path, ec)) return std::nullopt;
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    void check(const std::string& what, const std::string& expected, const std::string& got) {
        if (expected != got) throw Failed{"expected " + what + " " + expected + " got " + got};
    }

    // Runs one line; false when the script ends here.
    bool execute(const std::string& line) {
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') return true;
        std::string problem;
        if (!splitWords(line, pwd_, words_, problem)) error(problem);
        const std::string& cmd = w(0);
        if (cmd == "click") return click();
        if (cmd == "mousedown") {
            need(3, 4, "mousedown NAME BUTTON [ROW]");
            auto& c = control(w(1));
            int button = int(number(w(2), "button"));
            int row = words_.size() == 4 ? int(number(w(3), "row")) : -1;
            if (row >= 0 && (c.kind() != shell::Kind::ListBox || row >= c.count()))
                error("no row " + w(3));
            q_.mouseDown(w(1), button, row);
        } else if (cmd == "key") {
            need(3, 3, "key NAME CODE");
            control(w(1));
            int code = int(number(w(2), "key code"));
            if (!q_.hasKeyEvent(w(1))) error(w(1) + " has no key event");
            q_.keyEvent(w(1), code);
        } else if (cmd == "type") {
            need(3, 3, "type NAME TEXT");
            typeText(control(w(1)), cp(2));
        } else if (cmd == "set") {
            need(3, 3, "set NAME TEXT");
            auto& c = control(w(1));
            if (c.kind() != shell::Kind::TextBox) error(w(1) + " is not a text box");
            c.setText(cp(2));
            q_.change(w(1));
        } else if (cmd == "scroll") {
            need(2, 2, "scroll POS");
            q_.scrollTo(int(number(w(1), "position")));
        } else if (cmd == "tick") {
            need(1, 1, "tick");
            q_.timerTick();
        } else if (cmd == "close") {
            need(1, 1, "close");
            q_.closeButton();
        } else if (cmd == "quit") {
            return false;
        } else if (cmd == "answer") {
            answer();
        } else if (cmd == "show") {
            need(2, 3, "show NAME [PROP]");
            show(control(w(1)));
        } else if (cmd == "var") {
            need(2, 2, "var VARIABLE");
            out_ << w(1) << '=' << variable(w(1)).first << '\n';
        } else if (cmd == "voc") {
            need(2, 3, "voc I [J]");
            int32_t i = slot(w(1)), j = words_.size() == 3 ? slot(w(2)) : i;
            for (int32_t k = i; k <= j; ++k)
                out_ << "Vocaboli(" << k << ")=" << quote(std::string(q_.vocabulary()[k])) << '\n';
        } else if (cmd == "file") {
            file();
        } else if (cmd == "expect") {
            expect();
        } else {
            error("unknown command " + cmd);
        }
        return true;
    }

    bool click() {
        need(2, 3, "click NAME [ROW]");
        auto& c = control(w(1));
        if (words_.size() == 3) {
            if (c.kind() != shell::Kind::ListBox) error(w(1) + " is not a list box");
            long row = number(w(2), "row");
            if (row < 0 || row >= c.count()) error("no row " + w(2) + " in " + w(1));
            q_.listClick(w(1), int(row));
        } else {
            q_.click(w(1));
        }
        return true;
    }

    void typeText(shell::Control& c, const std::string& chars) {
        const std::string& name = c.name();
        bool keyPress = q_.hasKeyEvent(name) && !q_.hasKeyDownEvent(name);
        for (char ch : chars) {
            int code = static_cast<unsigned char>(ch);
            if (keyPress) q_.keyEvent(name, code);
            if (q_.ended()) return;
            if (c.kind() != shell::Kind::ListBox && code != 0 && (code != 13 || c.multiLine))
                c.setText(c.text() + static_cast<char>(code));
            q_.change(name);
            if (q_.ended()) return;
        }
    }

    void answer() {
        if (words_.size() < 2) error("usage: answer KIND ...");
        const std::string& kind = w(1);
        using shell::MsgAnswer;
        const std::map<std::string, MsgAnswer> msgs = {{"yes", MsgAnswer::Yes},
                                                       {"no", MsgAnswer::No},
                                                       {"ok", MsgAnswer::Ok},
                                                       {"cancel", MsgAnswer::Cancel}};
        if (auto it = msgs.find(kind); it != msgs.end()) {
            need(2, 2, "answer yes|no|ok|cancel");
            platform_.queue(it->second);
        } else if (kind == "input") {
            need(3, 3, "answer input TEXT|cancel");
            if (!words_[2].quoted && w(2) == "cancel")
                platform_.queue(InputAnswer{});
            else
                platform_.queue(InputAnswer{cp(2)});
        } else if (kind == "file") {
            need(3, 3, "answer file PATH|cancel");
            if (!words_[2].quoted && w(2) == "cancel")
                platform_.queue(FileAnswer{});
            else
                platform_.queue(FileAnswer{text::fromUtf8(absolute(w(2)))});
        } else if (kind == "printer") {
            if (words_.size() == 3 && w(2) == "cancel") {
                platform_.queue(PrinterAnswer{});
                return;
            }
            need(4, 4, "answer printer COPIES ORIENTATION");
            if (w(3) != "portrait" && w(3) != "landscape")
                error("orientation must be portrait or landscape");
            platform_.queue(PrinterAnswer{
                shell::PrinterSetup{int(number(w(2), "copies")), w(3) == "landscape"}});
        } else if (kind == "font") {
            if (words_.size() == 3 && !words_[2].quoted && w(2) == "cancel") {
                platform_.queue(FontAnswer{});
                return;
            }
            need(4, 6, "answer font \"NAME\" SIZE [bold] [italic]");
            shell::FontSpec f{cp(2), 0, false, false};
            try {
                f.size = std::stod(w(3));
            } catch (...) {
                error("not a font size: " + w(3));
            }
            for (size_t i = 4; i < words_.size(); ++i) {
                if (w(i) == "bold")
                    f.bold = true;
                else if (w(i) == "italic")
                    f.italic = true;
                else
                    error("unknown font style " + w(i));
            }
            platform_.queue(FontAnswer{f});
        } else {
            error("unknown answer " + kind);
        }
    }

    void showOne(const shell::Control& c, const std::string& prop) {
        if (prop == "items") {
            for (int k = 0; k < c.count(); ++k)
                out_ << c.name() << ".items[" << k << "]=" << quote(c.items()[k]) << '\n';
            return;
        }
        auto v = propertyValue(c, prop);
        if (!v) error(c.name() + " has no property " + prop);
        out_ << c.name() << '.' << prop << '=' << *v << '\n';
    }

    void show(const shell::Control& c) {
        if (words_.size() == 3) {
            showOne(c, w(2));
            return;
        }
        for (const auto& p : propertyNames(c)) showOne(c, p);
    }

    void file() {
        if (words_.size() < 3) error("usage: file show|write|delete PATH ...");
        const std::string& verb = w(1);
        const std::string& path = w(2);
        if (verb == "show") {
            need(3, 4, "file show PATH [utf8]");
            const bool utf8 = utf8Word(3);
            auto content = fileContent(path);
            if (content)
                out_ << "file " << path << '=' << (utf8 ? quoteUtf8(*content) : quote(*content))
                     << '\n';
            else
                out_ << "file " << path << " missing\n";
        } else if (verb == "write") {
            need(4, 5, "file write PATH TEXT [utf8]");
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            std::string data = utf8Word(4) ? w(3) : cp(3);
            f.write(data.data(), std::streamsize(data.size()));
            if (!f) error("cannot write " + path);
        } else if (verb == "delete") {
            need(3, 3, "file delete PATH");
            std::error_code ec;
            fs::remove(path, ec);
        } else {
            error("unknown file command " + verb);
        }
    }

    void expect() {
        if (words_.size() < 3) error("usage: expect ...");
        const std::string& what = w(1);
        if (what == "var") {
            need(4, 4, "expect var VARIABLE VALUE");
            check("var " + w(2), w(3), variable(w(2)).second);
        } else if (what == "voc") {
            need(4, 4, "expect voc I VALUE");
            check("voc " + w(2), w(3), text::toUtf8(q_.vocabulary()[slot(w(2))]));
        } else if (what == "file") {
            need(4, 5, "expect file PATH VALUE|missing [utf8]");
            auto content = fileContent(w(2));
            std::string got =
                content ? (utf8Word(4) ? *content : text::toUtf8(*content)) : "missing";
            bool wantMissing = !words_[3].quoted && w(3) == "missing";
            if (wantMissing)
                check("file " + w(2), "missing", content ? quote(*content) : "missing");
            else
                check("file " + w(2), w(3), content ? got : "missing");
        } else {
            need(4, 4, "expect NAME PROP VALUE");
            auto& c = control(what);
            auto v = propertyPlain(c, w(2));
            if (!v) error(what + " has no property " + w(2));
            check(what + "." + w(2), w(3), *v);
        }
    }

    std::ostream& out_;
    std::ostream& err_;
    HeadlessPlatform platform_;
    Quenlor q_;
    std::string pwd_;
    std::vector<Word> words_;
};

int runNamed(std::istream& in, const std::string& source, std::ostream& out, std::ostream& err) {
    try {
        Runner runner(out, err);
        return runner.run(in, source);
    } catch (const std::bad_alloc&) {
        err << "ERROR line 0: out of memory\n";
    } catch (const std::exception& e) {
        // The current folder is gone, say.
        err << "ERROR line 0: " << e.what() << '\n';
    }
    return 2;
}

}  // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    return runNamed(in, "", out, err);
}

int runScriptFile(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path == "-") return runNamed(std::cin, "standard input", out, err);
    // A folder would open as a stream that reads nothing.
    std::error_code ec;
    const bool folder = fs::is_directory(path, ec);
    std::ifstream in;
    errno = 0;
    if (!folder) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        const int e = folder ? EISDIR : errno ? errno : EIO;
        err << "ERROR line 0: cannot read script " << path << ": " << std::strerror(e) << '\n';
        return 2;
    }
    return runNamed(in, path, out, err);
}

}  // namespace quenlor::script
