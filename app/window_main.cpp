// quenlor-window: the desktop window. `quenlor` starts it for the window
// alone (app/main.cpp), so that the command line and --script never load Qt.
#include <csignal>

#include "qt/qt_main.h"

int main(int argc, char** argv) {
    // As in app/main.cpp: a write past a file-size limit fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    return quenlor::qt::runWindow(argc, argv);
}
