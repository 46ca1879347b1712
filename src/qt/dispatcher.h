#pragma once
// Turns what the user does in the window into the events of the window
// logic, one at a time, and reports when the logic has ended the program.
#include <functional>
#include <string>

#include "shell/quenlor.h"

namespace quenlor::qt {

class Dispatcher {
public:
    explicit Dispatcher(shell::Quenlor& logic) : logic_(logic) {}

    shell::Quenlor& logic() { return logic_; }
    const shell::ControlModel& controls() const { return logic_.controls(); }

    void click(const std::string& name);
    void listClick(const std::string& name, int row);
    void mouseDown(const std::string& name, int button, int row);
    // The key event of NAME with a Windows-1252 character code; returns the
    // code the routine left (0: the key is dropped).
    int key(const std::string& name, int code);
    // The user changed the text of a box: the model takes it, then the box's
    // Change event runs.
    void edited(const std::string& name, std::string text);
    void scrollTo(int position);
    void timerTick();
    void gotFocus(const std::string& name);
    // The window's close button; true when the window may close.
    bool closeButton();

    // Called once, after the event in which the logic ended the program.
    std::function<void()> onEnded;
    // Shows a failure that escaped a routine (a fault of the program).
    std::function<void(const std::string&)> onFault;

private:
    template <typename F>
    void run(F&& f);

    shell::Quenlor& logic_;
    bool endReported_ = false;
};

}  // namespace quenlor::qt
