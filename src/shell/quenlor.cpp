#include "shell/quenlor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>

#include "shell/event_table.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/line_limit.h"

namespace quenlor::shell {
namespace {

// Runs one event routine to its end; `esci` ends the program from inside.
template <typename F>
void runEvent(Quenlor& q, bool& ended, F&& f) {
    if (ended) return;
    q.platform().busy(true);
    try {
        f();
    } catch (const ProgramExit&) {
        ended = true;
    } catch (const std::bad_alloc&) {
        // Memory ran out: the command ends, the program and its data stay.
        q.memoryExhausted();
    } catch (...) {
        q.platform().busy(false);
        throw;
    }
    q.showHistoryState();
    q.platform().busy(false);
}

}  // namespace

Quenlor::Quenlor(Platform& platform) : platform_(platform) {
    Vocaboli.setHistory(&Storia);
    buildControls();
    Form_Load();
}

void Quenlor::Form_Load() {
    c("VScroll1").setMax(kScrollMax);
    DimPagina = 1000;
    int j = 0;
    for (int k = 1; k <= 500000; k += DimPagina) {
        ++j;
        InizioPag[j] = k;
        FinePag[j] = k + DimPagina;
    }
}

Quenlor::Routine Quenlor::clickRoutine(const std::string& name) const {
    const EventEntry* e = findEvent(name, Event::Click);
    return e ? e->routine : nullptr;
}

bool Quenlor::click(const std::string& name) {
    Control* ctl = ui_.find(name);
    if (!ctl) return false;
    switch (ctl->kind()) {
        case Kind::Menu:
            if (!ui_.reachable(*ctl)) return true;
            break;
        case Kind::Button:
            if (!ctl->enabled()) return true;
            break;
        case Kind::CheckBox:
            if (!ctl->enabled()) return true;
            ctl->setValue(ctl->value() ? 0 : 1);
            break;
        default:
            break;
    }
    if (Routine r = clickRoutine(name)) runEvent(*this, ended_, [&] { (this->*r)(); });
    return true;
}

bool Quenlor::listClick(const std::string& name, int row) {
    Control* ctl = ui_.find(name);
    if (!ctl || ctl->kind() != Kind::ListBox) return false;
    ctl->setListIndex(row);
    if (const EventEntry* e = findEvent(name, Event::ListClick))
        runEvent(*this, ended_, [&] { (this->*(e->routine))(); });
    return true;
}

bool Quenlor::mouseDown(const std::string& name, int button, int row) {
    Control* ctl = ui_.find(name);
    if (!ctl) return false;
    if (ctl->kind() == Kind::ListBox && row >= 0) ctl->setListIndex(row);
    if (const EventEntry* e = findEvent(name, Event::MouseDown))
        runEvent(*this, ended_,
                 [&] { (this->*(e->mouseDown))(button, 0, 0.0, row < 0 ? 0.0 : row); });
    return true;
}

bool Quenlor::hasMouseDownEvent(const std::string& name) const {
    return findEvent(name, Event::MouseDown) != nullptr;
}

bool Quenlor::hasKeyEvent(const std::string& name) const {
    return findEvent(name, Event::KeyPress) || findEvent(name, Event::KeyDown);
}

bool Quenlor::hasKeyDownEvent(const std::string& name) const {
    return findEvent(name, Event::KeyDown) != nullptr;
}

bool Quenlor::keyEvent(const std::string& name, int& keyAscii) {
    if (const EventEntry* e = findEvent(name, Event::KeyDown)) {
        runEvent(*this, ended_, [&] { (this->*(e->keyDown))(keyAscii, 0); });
        return true;
    }
    const EventEntry* e = findEvent(name, Event::KeyPress);
    if (!e) return false;
    runEvent(*this, ended_, [&] { (this->*(e->keyPress))(keyAscii); });
    return true;
}

bool Quenlor::hasChangeEvent(const std::string& name) const {
    return findEvent(name, Event::Change) != nullptr;
}

bool Quenlor::change(const std::string& name) {
    const EventEntry* e = findEvent(name, Event::Change);
    if (!e) return false;
    runEvent(*this, ended_, [&] { (this->*(e->routine))(); });
    return true;
}

void Quenlor::scrollTo(int position) {
    c("VScroll1").setPosition(position);
    change("VScroll1");
}

void Quenlor::timerTick() {
    if (!c("Timer1").enabled()) return;
    runEvent(*this, ended_, [&] { Timer1_Timer(); });
}

void Quenlor::gotFocus(const std::string& name) {
    if (const EventEntry* e = findEvent(name, Event::GotFocus))
        runEvent(*this, ended_, [&] { (this->*(e->routine))(); });
}

bool Quenlor::closeButton() {
    // A question that did not end (memory ran out in the save) keeps the
    // window open.
    int cancel = 1;
    runEvent(*this, ended_, [&] { Form_QueryUnload(cancel); });
    if (cancel == 0) ended_ = true;
    return ended_;
}

MsgAnswer Quenlor::msg(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) {
    return platform_.messageBox(text, buttons, icon, title);
}

void Quenlor::errorBox(const std::string& prefix, const std::string& description) {
    msg(prefix + description, MsgButtons::Ok, MsgIcon::Critical);
}

bool Quenlor::fitsLine(const std::string& line, text::Encoding encoding, const char* what) {
    if (vocab::lineFits(line, encoding)) return true;
    msg(text::fromUtf8("Attenzione!!... ") + what + " troppo lungo: " +
            vocab::lineTooLong(line, encoding) + text::fromUtf8("; non è stato accettato"),
        MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void Quenlor::memoryExhausted() {
    // A save cut short counts as failed: leaving then asks first.
    SalvataggioFallito = true;
    errorBox("Errore!! ",
             text::describeError(ENOMEM) + text::fromUtf8(" - il comando è stato interrotto"));
}

std::string Quenlor::throughFrase(Routine pass, std::string text) {
    line.frase = std::move(text);
    (this->*pass)();
    return line.frase;
}

bool Quenlor::modeCommand(const std::string& name) {
    ComandoAttivo = name;
    Azzera();
    auto& entry = c(name);
    entry.setChecked(!entry.checked());
    return entry.checked();
}

void Quenlor::showNotice(const std::string& caption, int intervalMs) {
    auto& label = c("Etichet");
    label.setCaption(caption);
    label.show();
    auto& timer = c("Timer1");
    if (intervalMs > 0) timer.setInterval(intervalMs);
    timer.setEnabled(true);
}

}  // namespace quenlor::shell

namespace quenlor::shell {

void Quenlor::showResult(const std::string& caption, const std::string& near) {
    // The anchor's place in the window's units; controls in a frame are in
    // twips from the frame's corner.
    const Control& anchor = c(near);
    double top = anchor.top(), left = anchor.left(), height = anchor.height();
    if (!anchor.parent().empty()) {
        const Control& frame = c(anchor.parent());
        top = frame.top() + anchor.top() / 240;
        left = frame.left() + anchor.left() / 120;
        height = anchor.height() / 240;
    }
    const Control& form = c("Quenlor");
    constexpr double kHeight = 1.2, kGap = 0.1;
    double width = static_cast<double>(caption.size()) * 0.9 + 2;
    width = std::min(width, form.width() - 1);
    left = std::clamp(left, 0.0, form.width() - width);
    double below = top + height + kGap;
    // Below the control, or above it when the window ends first.
    if (below + kHeight > form.height()) below = std::max(0.0, top - kGap - kHeight);
    auto tenths = [](double v) { return std::round(v * 10) / 10; };
    auto& label = c("Esito");
    label.setGeometry(tenths(below), tenths(left), tenths(width), kHeight);
    label.setCaption(caption);
    label.show();
}

}  // namespace quenlor::shell
