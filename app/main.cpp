// quenlor: the desktop program (started as a program of its own), with
// --script the same logic headless, and `quenlor translate`.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/translate_command.h"
#include "script/script_runner.h"

namespace {

void usage(std::ostream& out) {
    out << "Usage: quenlor [VOCABULARY.voc]\n"
           "       quenlor --script FILE   run a script headless (FILE - reads standard input)\n"
           "       quenlor translate VOCABULARY [OPTIONS] [INPUT [OUTPUT]]\n"
           "                               translate a text (see quenlor translate --help)\n"
           "       quenlor convert [OPTIONS] FROM TO\n"
           "                               a vocabulary or glossary (.voc .tsv .csv .tbx) into\n"
           "                               another format (see quenlor convert --help)\n"
           "       quenlor --help | --version\n";
}

#ifdef QUENLOR_HAVE_QT
// The window is the program QUENLOR_WINDOW_PROGRAM (app/window_main.cpp),
// given the same arguments: beside this program in the build tree, in
// QUENLOR_WINDOW_DIR (relative to this program's folder) once installed.
// Returns only when it cannot be started.
int startWindow(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "quenlor: cannot find the window program: " << ec.message() << '\n';
        return 2;
    }
    const std::filesystem::path folder = self.parent_path();
    std::string tried;
    int error = ENOENT;
    for (const std::filesystem::path& dir : {folder, folder / QUENLOR_WINDOW_DIR}) {
        const std::string path = (dir / QUENLOR_WINDOW_PROGRAM).lexically_normal().string();
        ::execv(path.c_str(), argv);
        // A program that is there but does not start says more than one
        // that is not there.
        if (error == ENOENT) {
            tried = path;
            error = errno;
        }
    }
    std::cerr << "quenlor: cannot start the window program " << tried << ": "
              << std::strerror(error) << '\n';
    return 2;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Under a file-size limit a write past it fails with EFBIG, which the save
    // and the file translation report, instead of the signal ending the
    // program with the edits unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc >= 2 && std::strcmp(argv[1], "--script") == 0) {
        if (argc != 3) {
            usage(std::cerr);
            return 2;
        }
        return quenlor::script::runScriptFile(argv[2], std::cout, std::cerr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "translate") == 0)
        return quenlor::cli::runTranslate(std::vector<std::string>(argv + 2, argv + argc), stdin,
                                          stdout, stderr);
    if (argc >= 2 && std::strcmp(argv[1], "convert") == 0)
        return quenlor::cli::runConvert(std::vector<std::string>(argv + 2, argv + argc), stdout,
                                        stderr);
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        usage(std::cout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
#ifdef QUENLOR_HAVE_QT
        std::cout << "quenlor " << QUENLOR_VERSION << '\n';
#else
        std::cout << "quenlor " << QUENLOR_VERSION << " (headless only)\n";
#endif
        return 0;
    }
#ifdef QUENLOR_HAVE_QT
    // Hidden: the window takes a picture of itself (docs/screenshot.png).
    if (argc >= 2 && std::strcmp(argv[1], "--screenshot") == 0) return startWindow(argv);
#endif
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        usage(std::cerr);
        return 2;
    }
#ifdef QUENLOR_HAVE_QT
    return startWindow(argv);
#else
    std::cerr << "quenlor: this build has no desktop window; use --script\n";
    return 2;
#endif
}
