// "traduzione file": a text file is translated in groups of four lines into
// TestoTot and into the companion ".ASC" file beside it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "shell/menus/translation_rows.h"
#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::shell {
namespace {

constexpr const char* kTextFilter = " File dati Testo (*.txt) |*.txt";
constexpr int kGroupLines = 4;

// The input's file name with its last three characters replaced by "ASC",
// in the input's folder: the rule never reaches into the folder's name.
std::string translationPath(const std::string& input) {
    const size_t slash = input.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t nameLength = input.size() - nameStart;
    return input.substr(0, nameStart + (nameLength >= 3 ? nameLength - 3 : 0)) + "ASC";
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(text::nativePath(a), text::nativePath(b), ec) && !ec;
}

// A NUL byte means the file is not text. False when the file cannot be read
// (the open that follows reports why).
bool holdsNul(const std::string& path) {
    std::FILE* f = std::fopen(text::nativePath(path).c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    bool found = false;
    size_t n;
    while (!found && (n = std::fread(buf, 1, sizeof buf, f)) > 0) found = std::memchr(buf, '\0', n);
    std::fclose(f);
    return found;
}

}  // namespace

void Quenlor::tradFil_Click() {
    const bool on = modeCommand("tradFil");
    // Switched off, the caption stays "Selezione": it names no mode.
    if (on) c("Selezion").setCaption(c("tradFil").caption());
    auto& out = c("TestoTot");
    if (!on) {
        out.setText("");
        out.hide();
        return;
    }

    auto& dialog = c("CommonDialog");
    auto chosen = platform_.fileDialog(FileDialogKind::Open, kTextFilter, dialog.fileName);
    if (!chosen) {
        c("tradFil").setChecked(false);
        c("Selezion").setCaption("Selezione");
        return;
    }
    dialog.fileName = *chosen;
    out.show();
    out.setText("");

    // Rows are gathered here and shown once; a failure shows what was done.
    std::string tot;
    auto fail = [&](const std::string& description) {
        out.setText(std::move(tot));
        dialog.fileName.clear();
        errorBox("Errore!! ", description);
    };
    const std::string input = *chosen;
    const std::string output = translationPath(input);
    // The input is checked before the output is created, so that a wrong
    // choice leaves no file behind.
    std::string error;
    if (!text::checkRegularFile(input, error)) {
        fail(error);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(text::nativePath(output), ec) &&
        !text::checkRegularFile(output, error)) {
        fail(error);
        return;
    }
    if (sameFile(input, output)) {
        fail(text::fromUtf8("il file da tradurre e il file della traduzione coincidono: ") + input);
        return;
    }
    if (holdsNul(input)) {
        fail(text::fromUtf8("il file non è un file di testo: ") + input);
        return;
    }

    // Both files are closed by their destructors on every path.
    text::LineReader reader;
    if (!reader.open(input)) {
        fail(reader.error());
        return;
    }
    text::LineWriter writer;
    if (!writer.open(output)) {
        fail(writer.error());
        return;
    }
    try {
        std::string row;
        while (!reader.atEnd()) {
            // A last group of fewer than four lines is translated as it is.
            std::string group;
            for (int k = 0; k < kGroupLines && !reader.atEnd(); ++k) {
                if (!reader.next(row)) break;
                group += row;
            }
            if (!reader.error().empty()) break;
            line.fraseTrad = std::move(group);
            if (c("fileFor").checked())
                line.fraseTrad = throughFrase(&Quenlor::FormattaTesto, line.fraseTrad);
            if (c("FilTest").checked())
                line.fraseTrad = throughFrase(&Quenlor::Filtro, line.fraseTrad);
            line.fraseTrad = throughFrase(&Quenlor::FormString, line.fraseTrad);
            bool pron = menus::translateIntoRows(*this, tot);
            bool ok = writer.write(line.fraseTrad);
            if (ok && pron)
                ok = writer.write(menus::kPronRule) && writer.write(line.frasePron) &&
                     writer.write(" ");
            if (!ok) break;
        }
    } catch (const std::bad_alloc&) {
        fail(text::describeError(ENOMEM));
        return;
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    if (!reader.error().empty()) {
        fail(reader.error());
        return;
    }
    if (!writer.close()) {
        fail(writer.error());
        return;
    }
    reader.close();
    out.setText(std::move(tot));
}

}  // namespace quenlor::shell
