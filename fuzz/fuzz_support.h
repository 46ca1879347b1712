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

#include "null_platform.h"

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

// The tests' platform: OK for message boxes (No where there is a choice),
// empty or cancelled input boxes and dialogs; nothing printed or started.
using QuietPlatform = quenlor_test::NullPlatform;

}  // namespace quenlor_fuzz
