// `quenlor translate` on any text with random options, over a small
// vocabulary and fragment files in a scratch folder. The first three bytes
// choose the options, the rest is the text. The command must end with a
// status; a translation it reports done is whole (the bytes it streams to
// standard output, ending in a line end) and in the text's encoding, and
// with --layout it has one line for each line of the text; on several
// threads it is the same bytes as on one; after a failure the earlier
// output and list stand as they were.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/translate_command.h"
#include "fuzz_support.h"
#include "text/encoding.h"
#include "text/lines.h"

namespace {

const char* const kVocabulary =
    "a=to\r\n"
    "amico(sm)=friend\r\n"
    "buon giorno=good morning\r\n"
    "casa(sf)=house\r\n"
    "citt\xE0(sf)=city\r\n"
    "e=and\r\n"
    "\xE8=is\r\n"
    "gatto nero=black cat\r\n"
    "gatto(sm)=cat\r\n"
    "il=the\r\n"
    "la=the\r\n"
    "mangiare(v)=to eat\r\n"
    "nero(ag)=black\r\n"
    "perch\xE9=why\r\n"
    "rosso*=red\r\n"
    "una=a\r\n";
const char* const kEarlier = "earlier\r\n";

struct Folder {
    std::string dir, vocabulary, input, output, list;
};

const Folder& folder() {
    static const Folder f = [] {
        Folder f;
        f.dir = quenlor_fuzz::scratchFile("_translate");
        ::mkdir(f.dir.c_str(), 0700);
        f.vocabulary = f.dir + "/v.voc";
        f.input = f.dir + "/testo.txt";
        f.output = f.dir + "/testo.ASC";
        f.list = f.dir + "/ignote.txt";
        auto put = [](const std::string& path, std::string_view s) {
            quenlor_fuzz::writeFile(path, reinterpret_cast<const uint8_t*>(s.data()), s.size());
        };
        put(f.vocabulary, kVocabulary);
        put(f.dir + "/v.PRC", "aus=ouse\r\nei=ea\r\n\xE0=a'\r\n");
        put(f.dir + "/v.PRA", "ca=ka\r\nth=d\r\n");
        return f;
    }();
    return f;
}

std::string read(const std::string& path) {
    std::string data, error;
    if (!quenlor::text::readWholeFile(path, data, error)) std::abort();
    return data;
}

std::string readStream(std::FILE* f) {
    std::string data;
    std::rewind(f);
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
    return data;
}

// The options of the first three bytes; some numbers are outside the ranges.
std::vector<std::string> options(uint8_t a, uint8_t b, uint8_t c) {
    std::vector<std::string> o;
    const char* const switches[] = {"--no-formatted", "--no-filter", "--sections",
                                    "--highlight",    "--notations", "--pronunciation",
                                    "--reverse"};
    for (int i = 0; i < 7; ++i)
        if (a & (1 << i)) o.push_back(switches[i]);
    const char* const similar[] = {nullptr, "1", "2", "9"};
    const char* const permute[] = {nullptr, "2", "4", "x"};
    const char* const literal[] = {nullptr, "1", "3", "20"};
    if (const char* n = similar[b & 3]) o.insert(o.end(), {"--similar", n});
    if (const char* n = permute[(b >> 2) & 3]) o.insert(o.end(), {"--permute", n});
    if (const char* n = literal[(b >> 4) & 3]) o.insert(o.end(), {"--literal", n});
    if (b & 0x40) o.push_back("--layout");
    if (b & 0x80) o.push_back("--mark-unknown");
    if (c & 0x01) o.push_back("--similar-words");
    // The tests' small Hunspell dictionary: the system's takes long to read.
    if (c & 0x02) o.insert(o.end(), {"--stems", "--stems-dictionary", QUENLOR_FUZZ_STEMS});
    return o;
}

bool endsWhole(std::string_view s) {
    if (s.starts_with(quenlor::text::kUtf8Bom)) s.remove_prefix(quenlor::text::kUtf8Bom.size());
    return s.empty() || s.ends_with("\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const Folder& f = folder();
    static std::FILE* const err = std::fopen("/dev/null", "w");
    quenlor_fuzz::writeFile(f.input, data + 3, size - 3);
    quenlor_fuzz::writeFile(f.output, reinterpret_cast<const uint8_t*>(kEarlier), 9);
    quenlor_fuzz::writeFile(f.list, reinterpret_cast<const uint8_t*>(kEarlier), 9);
    std::vector<std::string> args = options(data[0], data[1], data[2]);
    const bool withList = data[0] & 0x80;
    if (withList) args.insert(args.end(), {"--unknown", f.list});
    args.insert(args.begin(), f.vocabulary);

    // Into a named file, and from a stream to a stream (the text's encoding
    // then known from its first bytes on); the first may run on several
    // threads, and must still write what one thread writes.
    std::vector<std::string> toFile = args;
    if (data[2] & 0x04) toFile.insert(toFile.end(), {"--threads", "3"});
    toFile.insert(toFile.end(), {f.input, f.output});
    const int status = quenlor::cli::runTranslate(toFile, stdin, stdout, err);
    const std::string written = read(f.output), list = read(f.list);
    std::FILE* in = std::fopen(f.input.c_str(), "rb");
    std::FILE* out = std::tmpfile();
    if (!in || !out) std::abort();
    args.insert(args.end(), {"-", "-"});
    if (withList) quenlor_fuzz::writeFile(f.list, reinterpret_cast<const uint8_t*>(kEarlier), 9);
    const int streamed = quenlor::cli::runTranslate(args, in, out, err);
    const std::string stream = readStream(out);
    std::fclose(in);
    std::fclose(out);

    if (status != streamed || (status != 0 && status != 1 && status != 2)) std::abort();
    if (status != 0) {
        if (written != kEarlier || list != kEarlier) std::abort();
        return 0;
    }
    if (written != stream || !endsWhole(written) || (withList && !endsWhole(list))) std::abort();
    // With the layout kept, one line for each line of the text.
    if ((data[1] & 0x40) && !(data[0] & 0x20)) {
        // A byte-order mark starts no line: a text of the mark alone is empty.
        std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
        if (text.starts_with(quenlor::text::kUtf8Bom))
            text.remove_prefix(quenlor::text::kUtf8Bom.size());
        size_t ends = 0;
        for (size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2) ++ends;
        if (ends != quenlor::text::splitLines(text).size()) std::abort();
    }
    // A UTF-8 text gives a UTF-8 translation, with its byte-order mark.
    using quenlor::text::Encoding;
    const auto encoding = quenlor::text::fileEncoding(f.input);
    if (!encoding || *encoding == Encoding::Cp1252) return 0;
    const bool bom = written.starts_with(quenlor::text::kUtf8Bom);
    if (bom != (*encoding == Encoding::Utf8Bom)) std::abort();
    quenlor::text::EncodingDetector d;
    d.feed(written);
    const bool ascii = std::all_of(written.begin(), written.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && d.result() == Encoding::Cp1252) std::abort();
    return 0;
}
