// The transcription: fragment lines, then a NUL byte, then the text. The
// first byte chooses the direction. It must end on every input.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pronunciation/transcription.h"
#include "text/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool inverted = data[0] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t nul = rest.find('\0');
    const std::string_view fragments = rest.substr(0, nul);
    const std::string text(nul == std::string_view::npos ? std::string_view()
                                                         : rest.substr(nul + 1));
    std::vector<std::string> lines = quenlor::text::splitLines(fragments);
    for (auto& line : lines) (void)quenlor::pronunciation::formatFragment(line);
    try {
        (void)quenlor::pronunciation::transcribe(text, lines, inverted);
    } catch (const quenlor::pronunciation::TranscriptionTooLong&) {
        // a text that would grow without bound is refused
    }
    return 0;
}
