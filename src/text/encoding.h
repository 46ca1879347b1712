#pragma once
// The encodings of text files: Windows-1252 (the program's own), UTF-8 with
// or without a byte-order mark. Files are decoded to Windows-1252 when read
// and encoded back when written, so a file keeps the encoding it came in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenlor::text {

enum class Encoding { Cp1252, Utf8, Utf8Bom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Tells UTF-8 from Windows-1252 on the bytes of a file, fed in pieces: UTF-8
// when the bytes begin with a byte-order mark, or when they hold at least
// one multi-byte sequence and no byte that UTF-8 forbids. Windows-1252 text
// with accented letters is hardly ever valid UTF-8.
// A multi-byte sequence cut by the end of one piece is carried into the next.
class EncodingDetector {
public:
    void feed(std::string_view bytes);
    // The answer once every byte has been fed (a sequence cut at the end
    // counts as invalid).
    Encoding result() const;
    // The answer for the bytes fed so far while more are to come: a sequence
    // cut at their end is not yet held against UTF-8.
    Encoding resultSoFar() const;
    // An invalid byte, a byte-order mark, or a whole multi-byte sequence with
    // none left cut at the end has been seen: the answer will not change with
    // more bytes that are valid.
    bool decided() const { return !valid_ || bom_ || (multibyte_ && pending_ == 0); }

private:
    bool started_ = false, bom_ = false, valid_ = true, multibyte_ = false;
    int pending_ = 0;         // continuation bytes still expected
    std::string head_;        // the first bytes, for the byte-order mark
    unsigned char lead_ = 0;  // the lead byte of the pending sequence
    bool second_ = false;     // the next byte is the sequence's second
};

// The encoding of a file as its bytes tell it; nullopt when it cannot be read
// or holds no byte beyond ASCII (any encoding would do).
std::optional<Encoding> fileEncoding(const std::string& nativePath);

// Bytes that a line of Windows-1252 text takes in a file of `encoding`, its
// line end (and a byte-order mark) not counted.
size_t encodedLength(std::string_view line, Encoding encoding);
// "Windows-1252" or "UTF-8", as messages name an encoding.
const char* encodingName(Encoding encoding);

// UTF-8 to Windows-1252; a character without a Windows-1252 code and an
// invalid sequence become "?". Returns how many did.
size_t decodeUtf8(std::string_view utf8, std::string& out);
// The same on a string in place.
size_t decodeUtf8InPlace(std::string& text);
// UTF-8 to Windows-1252 keeping the characters without a code as sequences
// of the undefined bytes (text::appendForeign), which toUtf8 turns back; the
// C1 controls of those bytes are kept so too, so that no such byte stands
// alone. An invalid sequence becomes "?". Returns how many characters had no
// code.
size_t decodeUtf8Keeping(std::string_view utf8, std::string& out);

}  // namespace quenlor::text
