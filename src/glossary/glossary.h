#pragma once
// Glossaries as other translation tools keep them: tab-separated files of CAT
// tools (source TAB target [TAB comment]), CSV files of spreadsheets (RFC 4180)
// and TBX terminology files, read into terms and written from them. Terms hold
// Windows-1252 text; the files are UTF-8.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::glossary {

enum class Format { Voc, Tsv, Csv, Tbx };

// The format a file name's extension names (".voc", ".tsv" or ".txt",
// ".csv", ".tbx", in any letter case); nullopt for another one.
std::optional<Format> formatOf(std::string_view path);

struct Term {
    std::string source, target, comment;
    size_t line = 0;  // where the term starts in its file, from 1
};

// A term the conversion leaves out, and why (an Italian phrase, e.g. "manca
// la traduzione").
struct Skipped {
    size_t line;
    std::string reason;
};

// Where a reader hands each term it reads, in the file's order; the term is
// the reader's own, valid during the call.
using TermSink = std::function<void(const Term&)>;

// The languages of a TBX file's two sides ("it", "en-GB"...), empty for
// the first two that the file holds.
struct Languages {
    std::string source, target;
};

// One line of a written file, without its line end; false stops the writing.
using LineSink = std::function<bool(std::string_view)>;

// The CSV header that export writes and import skips.
inline constexpr std::string_view kCsvHeader = "source,target,comment";

// Reads tab-separated lines (already decoded to Windows-1252): source,
// target and an optional comment; blank lines are passed over.
class TsvReader {
public:
    void feed(std::string_view line, size_t number, const TermSink& take);

private:
    Term term_;
};

// Reads CSV records from decoded lines, a quoted field going on over line
// ends; a first record of exactly the header's names is skipped.
class CsvReader {
public:
    void feed(std::string_view line, size_t number, const TermSink& take);
    // The end of the file: a quoted field still open is an error (its
    // message), empty otherwise.
    std::string finish() const;

private:
    void endRecord(const TermSink& take);
    Term term_;
    std::vector<std::string> fields_;
    std::string field_;
    bool quoted_ = false, inRecord_ = false, first_ = true;
    size_t start_ = 0;
};

// A TBX file's bytes (its own declaration tells their encoding). Malformed
// XML is refused with its line and column; no external entity is fetched
// or expanded. `languages` takes the two chosen. Returns the failure that
// refuses the file (naming its line), empty when none.
std::string readTbx(std::string_view bytes, Languages& languages, const TermSink& take);
// The same on a file read in pieces: `next` gives the next one, empty at the
// end (and after a read error, which its caller tells).
using Pieces = std::function<std::string_view()>;
std::string readTbx(const Pieces& next, Languages& languages, const TermSink& take);

// Writes the lines of a glossary file of `format` (Tsv, Csv or Tbx) one term
// at a time: a CSV file starts with its header, a TBX file with its header
// naming `languages` (empty ones are written "it" and "und", undetermined),
// one entry a term with the comment as its note. Each call is false when
// `sink` stopped.
class TermWriter {
public:
    TermWriter(Format format, const Languages& languages, LineSink sink);
    bool begin();
    bool write(const Term& t);
    bool end();

private:
    Format format_;
    std::string source_, target_;  // the TBX languages, escaped
    LineSink sink_;
    std::string line_;
};

}  // namespace quenlor::glossary
