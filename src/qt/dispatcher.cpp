#include "qt/dispatcher.h"

#include <exception>

namespace quenlor::qt {

template <typename F>
void Dispatcher::run(F&& f) {
    if (logic_.ended()) return;
    try {
        f();
    } catch (const std::exception& e) {
        if (onFault) onFault(e.what());
    } catch (...) {
        if (onFault) onFault("errore interno");
    }
    if (logic_.ended() && !endReported_) {
        endReported_ = true;
        if (onEnded) onEnded();
    }
}

void Dispatcher::click(const std::string& name) {
    run([&] { logic_.click(name); });
}

void Dispatcher::listClick(const std::string& name, int row) {
    run([&] { logic_.listClick(name, row); });
}

void Dispatcher::mouseDown(const std::string& name, int button, int row) {
    run([&] { logic_.mouseDown(name, button, row); });
}

int Dispatcher::key(const std::string& name, int code) {
    int k = code;
    run([&] { logic_.keyEvent(name, k); });
    return logic_.ended() ? 0 : k;
}

void Dispatcher::edited(const std::string& name, std::string text) {
    run([&] {
        logic_.c(name).setText(std::move(text));
        if (logic_.hasChangeEvent(name)) logic_.change(name);
    });
}

void Dispatcher::scrollTo(int position) {
    run([&] { logic_.scrollTo(position); });
}

void Dispatcher::gotFocus(const std::string& name) {
    run([&] { logic_.gotFocus(name); });
}

bool Dispatcher::closeButton() {
    // Closing is the window's own doing: no second close is asked for.
    const bool reported = endReported_;
    endReported_ = true;
    bool close = false;
    run([&] { close = logic_.closeButton(); });
    endReported_ = reported || close;
    return close;
}

void Dispatcher::timerTick() {
    run([&] { logic_.timerTick(); });
}

}  // namespace quenlor::qt
