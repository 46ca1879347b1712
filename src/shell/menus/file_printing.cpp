// Printing, the printer and font dialogs, and the two external programs.
#include <cstdlib>
#include <filesystem>

#include "shell/quenlor.h"
#include "text/lines.h"

namespace quenlor::shell {
namespace {

// A text's line breaks (CR LF, or a lone CR or LF) start new lines.
void appendLines(std::vector<std::string>& lines, const std::string& text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch != '\r' && ch != '\n') {
            line += ch;
            continue;
        }
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    lines.push_back(std::move(line));
}

// The desktop's own program for a job, from a setting; xdg-open by default.
std::string desktopProgram(const char* setting) {
    const char* v = std::getenv(setting);
    return v && *v ? v : "xdg-open";
}

}  // namespace

void Quenlor::impoststamp_Click() {
    auto& dialog = c("CommonDialog");
    if (auto setup = platform_.printerDialog({dialog.copies, dialog.landscape})) {
        dialog.copies = setup->copies;
        dialog.landscape = setup->landscape;
    }
}

void Quenlor::prefstamp_Click() {
    auto& dialog = c("CommonDialog");
    auto font = platform_.fontDialog(dialog.font());
    if (!font) return;
    dialog.setFont(*font);
    for (const char* n :
         {"ListaVocaboli", "TestoTot", "TradTesto", "TestoGest1", "TestoGest2", "ListPron"})
        c(n).setFont(*font);
}

void Quenlor::Stampa_Click() {
    const auto& dialog = c("CommonDialog");
    std::vector<std::string> lines;
    if (c("TestoTot").visible()) appendLines(lines, c("TestoTot").text());
    appendLines(lines, c("TestoIn").text());
    appendLines(lines, c("TestoOut").text());
    if (c("inserPron").checked()) appendLines(lines, c("TestoPron").text());
    // The printer keeps its own font from start-up; the font dialog does not change it.
    platform_.printJob({dialog.copies, dialog.landscape}, FontSpec{}, lines);
}

void Quenlor::note_Click() {
    std::string error;
    // A "QuenlorGuida.doc" beside the vocabulary is the user's own guide;
    // without it the guide installed with the program opens on the desktop.
    const std::string own = PercorsoVoc + "QuenlorGuida.doc";
    std::error_code ec;
    if (!std::filesystem::exists(text::nativePath(own), ec)) {
        if (const std::string guide = platform_.installedGuide(); !guide.empty()) {
            if (!platform_.openDocument(guide, error)) errorBox("Errore!! manca file ", error);
            return;
        }
    }
    if (!platform_.launch(desktopProgram("QUENLOR_WORDPROCESSOR"), {own}, error))
        errorBox("Errore!! manca file ", error);
}

void Quenlor::notepad_Click() {
    std::string error;
    if (!platform_.launch(desktopProgram("QUENLOR_EDITOR"), {FileVoc}, error))
        errorBox("Errore!! manca file ", error);
}

}  // namespace quenlor::shell
