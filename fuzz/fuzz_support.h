#pragma once
// Helpers shared by the fuzz targets: a scratch file that holds the input,
// and a platform that answers every dialog at once.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform.h"

namespace quenlor_fuzz {

// One file per process in the scratch folder, rewritten for every input.
inline const std::string& scratchFile(const char* extension) {
    static const std::string path = [extension] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/quenlor_fuzz_" +
               std::to_string(::getpid()) + extension;
    }();
    return path;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// OK for message boxes (No where there is a choice), empty or cancelled
// input boxes, cancelled dialogs; launching and printing do nothing.
class QuietPlatform : public quenlor::shell::Platform {
public:
    using MsgAnswer = quenlor::shell::MsgAnswer;
    MsgAnswer messageBox(const std::string&, quenlor::shell::MsgButtons buttons,
                         quenlor::shell::MsgIcon, const std::string&) override {
        return buttons == quenlor::shell::MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         std::optional<quenlor::shell::ScreenPos>) override {
        return {};
    }
    std::optional<std::string> fileDialog(quenlor::shell::FileDialogKind, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    std::optional<quenlor::shell::PrinterSetup> printerDialog(
        const quenlor::shell::PrinterSetup&) override {
        return std::nullopt;
    }
    std::optional<quenlor::shell::FontSpec> fontDialog(const quenlor::shell::FontSpec&) override {
        return std::nullopt;
    }
    void printJob(const quenlor::shell::PrinterSetup&, const quenlor::shell::FontSpec&,
                  const std::vector<std::string>&) override {}
    bool launch(const std::string&, const std::vector<std::string>&, std::string&) override {
        return true;
    }
};

}  // namespace quenlor_fuzz
