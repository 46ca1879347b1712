// TBX terminology files through libxml2: entries (termEntry or conceptEntry)
// hold one language set (langSet or langSec) a language, each with its terms.
// The parser never reads the network or a file other than the one given:
// external entities are neither loaded nor substituted.
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "glossary/glossary.h"
#include "text/cp1252.h"
#include "text/encoding.h"

namespace quenlor::glossary {
namespace {

// One language set of an entry: its language and first term (UTF-8).
struct Side {
    std::string language, term;
    size_t line = 0;
};

struct Entry {
    std::vector<Side> sides;
    std::string comment;  // UTF-8, the first note or description
    size_t line = 0;
};

bool is(const xmlChar* name, const char* a, const char* b = nullptr) {
    const char* n = reinterpret_cast<const char*>(name);
    return std::strcmp(n, a) == 0 || (b && std::strcmp(n, b) == 0);
}

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "en" and "en-GB" (or "en_GB") match each other; "en-GB" and "en-US" do not.
bool sameLanguage(const std::string& asked, const std::string& found) {
    const std::string a = lowered(asked);
    auto within = [](const std::string& shorter, const std::string& longer) {
        return longer.size() > shorter.size() && longer.compare(0, shorter.size(), shorter) == 0 &&
               (longer[shorter.size()] == '-' || longer[shorter.size()] == '_');
    };
    return !a.empty() && (found == a || within(a, found) || within(found, a));
}

// The parse, fed by libxml2's SAX2 callbacks: entries are handed on as they
// end once both languages are known, kept until then.
struct Reader {
    xmlParserCtxtPtr ctxt = nullptr;
    Languages* languages = nullptr;
    const TermSink* take = nullptr;
    std::string error;       // the first one, Windows-1252
    std::string xmlMessage;  // libxml2's first message
    int errorLine = 0, errorColumn = 0;
    bool inEntry = false, inSet = false, inTerm = false, inNote = false;
    int noteDepth = 0;
    bool setHasTerm = false;
    Entry entry;
    std::vector<Entry> waiting;  // until the second language is seen

    size_t line() const { return static_cast<size_t>(xmlSAX2GetLineNumber(ctxt)); }

    void learn(const std::string& language) {
        if (language.empty()) return;
        if (languages->source.empty() && !sameLanguage(languages->target, language))
            languages->source = language;
        else if (languages->target.empty() && !sameLanguage(languages->source, language))
            languages->target = language;
    }
    bool known() const { return !languages->source.empty() && !languages->target.empty(); }

    void hand(Entry& e) {
        Term t;
        t.line = e.line;
        std::string source, target;
        bool haveSource = false, haveTarget = false;
        for (Side& side : e.sides) {
            if (!haveSource && sameLanguage(languages->source, side.language)) {
                source = std::move(side.term);
                t.line = side.line;
                haveSource = true;
            } else if (!haveTarget && sameLanguage(languages->target, side.language)) {
                target = std::move(side.term);
                haveTarget = true;
            }
        }
        // A character Windows-1252 cannot hold refuses the file.
        for (auto [utf8, into] : {std::pair{&source, &t.source}, std::pair{&target, &t.target},
                                  std::pair{&e.comment, &t.comment}})
            if (text::decodeUtf8(*utf8, *into) > 0 && error.empty())
                error = "riga " + std::to_string(t.line) +
                        ": contiene caratteri che Windows-1252 non ha";
        if (error.empty()) (*take)(t);
    }
    void flush() {
        for (Entry& e : waiting) hand(e);
        waiting.clear();
    }

    static void start(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                      const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        Reader& r = *static_cast<Reader*>(ctx);
        if (is(name, "termEntry", "conceptEntry")) {
            r.inEntry = true;
            r.entry = Entry();
            r.entry.line = r.line();
        } else if (r.inEntry && is(name, "langSet", "langSec")) {
            r.inSet = true;
            r.setHasTerm = false;
            Side side;
            side.line = r.line();
            for (int i = 0; i < attributeCount; ++i) {
                const xmlChar** a = attributes + 5 * i;  // name, prefix, URI, value, end
                if (is(a[0], "lang") && a[1] && is(a[1], "xml"))
                    side.language = lowered(std::string(reinterpret_cast<const char*>(a[3]),
                                                        reinterpret_cast<const char*>(a[4])));
            }
            r.learn(side.language);
            r.entry.sides.push_back(std::move(side));
        } else if (r.inSet && !r.setHasTerm && is(name, "term")) {
            r.inTerm = true;
            r.entry.sides.back().line = r.line();
        } else if (r.inEntry && (is(name, "note", "descrip") || r.inNote)) {
            if (!r.inNote && !r.entry.comment.empty()) return;
            r.inNote = true;
            ++r.noteDepth;
        }
    }
    static void end(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
        Reader& r = *static_cast<Reader*>(ctx);
        if (r.inNote) {
            if (--r.noteDepth == 0) r.inNote = false;
        } else if (r.inTerm && is(name, "term")) {
            r.inTerm = false;
            r.setHasTerm = true;
        } else if (r.inSet && is(name, "langSet", "langSec")) {
            r.inSet = false;
        } else if (r.inEntry && is(name, "termEntry", "conceptEntry")) {
            r.inEntry = false;
            if (!r.known()) {
                r.waiting.push_back(std::move(r.entry));
                return;
            }
            r.flush();
            r.hand(r.entry);
        }
    }
    static void characters(void* ctx, const xmlChar* ch, int len) {
        Reader& r = *static_cast<Reader*>(ctx);
        const char* c = reinterpret_cast<const char*>(ch);
        if (r.inTerm)
            r.entry.sides.back().term.append(c, static_cast<size_t>(len));
        else if (r.inNote)
            r.entry.comment.append(c, static_cast<size_t>(len));
    }
    static void problem(void* ctx, xmlErrorPtr e) {
        Reader& r = *static_cast<Reader*>(ctx);
        if (!r.xmlMessage.empty() || !e || e->level < XML_ERR_ERROR) return;
        r.xmlMessage = e->message ? e->message : "XML non valido";
        r.errorLine = e->line;
        r.errorColumn = e->int2;
    }
};

// External entities and DTDs are never read.
xmlParserInputPtr refuseEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

}  // namespace

std::string readTbx(const Pieces& next, Languages& languages, const TermSink& take) {
    xmlInitParser();
    Reader r;
    r.languages = &languages;
    r.take = &take;
    languages.source = lowered(languages.source);
    languages.target = lowered(languages.target);
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = Reader::start;
    sax.endElementNs = Reader::end;
    sax.characters = Reader::characters;
    sax.cdataBlock = Reader::characters;
    sax.serror = Reader::problem;
    const xmlExternalEntityLoader before = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(refuseEntity);
    // Pushed a piece at a time, so that a large file is never held whole.
    r.ctxt = xmlCreatePushParserCtxt(&sax, &r, nullptr, 0, nullptr);
    if (!r.ctxt) {
        xmlSetExternalEntityLoader(before);
        return "memoria insufficiente per leggere il file XML";
    }
    xmlCtxtUseOptions(r.ctxt, XML_PARSE_NONET);
    bool stopped = false;
    for (std::string_view piece = next(); !piece.empty() && !stopped; piece = next()) {
        while (!piece.empty() && !stopped) {
            const size_t n = std::min<size_t>(piece.size(), 1 << 30);
            stopped = xmlParseChunk(r.ctxt, piece.data(), static_cast<int>(n), 0) != 0 ||
                      !r.error.empty();
            piece.remove_prefix(n);
        }
    }
    if (!stopped) xmlParseChunk(r.ctxt, nullptr, 0, 1);
    const bool wellFormed = r.ctxt->wellFormed != 0;
    xmlFreeParserCtxt(r.ctxt);
    xmlSetExternalEntityLoader(before);
    if (!r.error.empty()) return r.error;
    if (!wellFormed || !r.xmlMessage.empty()) {
        std::string message = r.xmlMessage.empty() ? "XML non valido" : r.xmlMessage;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        return "XML non valido alla riga " + std::to_string(r.errorLine) + ", colonna " +
               std::to_string(r.errorColumn) + ": " + text::fromUtf8(message);
    }
    r.flush();
    return r.error;
}

std::string readTbx(std::string_view bytes, Languages& languages, const TermSink& take) {
    bool given = false;
    return readTbx(
        [&] {
            const std::string_view piece = given ? std::string_view() : bytes;
            given = true;
            return piece;
        },
        languages, take);
}

}  // namespace quenlor::glossary
