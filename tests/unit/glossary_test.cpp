// Glossary files: the CSV and tab-separated readers, TBX through libxml2,
// and terms turned into vocabulary entries and back.
#include "glossary/glossary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glossary/vocabulary_terms.h"
#include "text/cp1252.h"
#include "vocab/store.h"

using namespace quenlor;
using glossary::Term;

namespace {

std::string u(const char* utf8) {
    return text::fromUtf8(utf8);
}

// source|target|comment@line, one string a term, for comparing.
std::vector<std::string> shown(const std::vector<Term>& terms) {
    std::vector<std::string> out;
    for (const Term& t : terms)
        out.push_back(t.source + "|" + t.target + "|" + t.comment + "@" + std::to_string(t.line));
    return out;
}

std::vector<Term> readCsv(const std::vector<std::string>& lines, std::string* error = nullptr) {
    std::vector<Term> terms;
    glossary::CsvReader r;
    for (size_t i = 0; i < lines.size(); ++i)
        r.feed(lines[i], i + 1, [&](const Term& t) { terms.push_back(t); });
    if (error) *error = r.finish();
    return terms;
}

TEST(GlossaryCsv, RecordsAsRfc4180QuotesThem) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> terms;
    } cases[] = {
        {{"source,target,comment", "gatto,cat,sm"}, {"gatto|cat|sm@2"}},
        // The header is skipped only as the first record.
        {{"gatto,cat", "source,target,comment"}, {"gatto|cat|@1", "source|target|comment@2"}},
        {{"\"casa, grande\",\"big \"\"house\"\"\","}, {"casa, grande|big \"house\"|@1"}},
        // A quoted field over two lines is one record of the first line; the
        // line end becomes a blank.
        {{"nota,\"una riga", "e l'altra\",x", "b,c"}, {"nota|una riga e l'altra|x@1", "b|c|@3"}},
        {{"", " , ", "solo"}, {"solo||@3"}},
        {{"a,b,c,d"}, {"a|b|c@1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(readCsv(c.lines)), c.terms) << c.lines[0];
    std::string error;
    readCsv({"a,\"aperta", "ancora"}, &error);
    EXPECT_EQ(error, "riga 1: le virgolette aperte non sono chiuse prima della fine del file");
}

TEST(GlossaryTsv, FieldsAtTabs) {
    std::vector<Term> terms;
    auto take = [&](const Term& t) { terms.push_back(t); };
    glossary::TsvReader r;
    r.feed("gatto\tcat\tsm", 1, take);
    r.feed("  ", 2, take);
    r.feed("cane", 3, take);
    r.feed("a\tb\tc\td", 4, take);
    EXPECT_EQ(shown(terms), (std::vector<std::string>{"gatto|cat|sm@1", "cane||@3", "a|b|c@4"}));
}

TEST(GlossaryWrite, CsvAndTsvReadBack) {
    const std::vector<Term> terms = {{"casa, grande", "big \"house\"", "(sf)", 1},
                                     {"gatto", "cat", "", 2}};
    std::vector<std::string> csv, tsv;
    for (auto [format, lines] :
         {std::pair{glossary::Format::Csv, &csv}, std::pair{glossary::Format::Tsv, &tsv}}) {
        glossary::TermWriter w(format, {}, [lines = lines](std::string_view l) {
            lines->emplace_back(l);
            return true;
        });
        ASSERT_TRUE(w.begin());
        for (const Term& t : terms) ASSERT_TRUE(w.write(t));
        ASSERT_TRUE(w.end());
    }
    EXPECT_EQ(csv, (std::vector<std::string>{"source,target,comment",
                                             "\"casa, grande\",\"big \"\"house\"\"\",(sf)",
                                             "gatto,cat,"}));
    EXPECT_EQ(tsv, (std::vector<std::string>{"casa, grande\tbig \"house\"\t(sf)", "gatto\tcat"}));
    EXPECT_EQ(shown(readCsv(csv)),
              (std::vector<std::string>{"casa, grande|big \"house\"|(sf)@2", "gatto|cat|@3"}));
}

glossary::Languages noLanguages;

std::string readTbx(const std::string& xml, std::vector<Term>& terms,
                    glossary::Languages& languages = noLanguages) {
    terms.clear();
    return glossary::readTbx(xml, languages, [&](const Term& t) { terms.push_back(t); });
}

const char* const kTbx = R"(<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX" xml:lang="en">
 <text><body>
  <termEntry id="1">
   <descrip type="definition">felino domestico</descrip>
   <langSet xml:lang="it"><tig><term>gatto</term></tig><tig><term>micio</term></tig></langSet>
   <langSet xml:lang="en-GB"><tig><term>cat</term></tig></langSet>
   <langSet xml:lang="fr"><tig><term>chat</term></tig></langSet>
  </termEntry>
  <termEntry id="2">
   <langSet xml:lang="it"><ntig><termGrp><term>città</term></termGrp></ntig></langSet>
   <note>sf</note>
   <langSet xml:lang="en"><tig><term>town &amp; city</term></tig></langSet>
  </termEntry>
  <termEntry id="3">
   <langSet xml:lang="it"><tig><term>senza traduzione</term></tig></langSet>
  </termEntry>
 </body></text>
</martif>
)";

TEST(GlossaryTbx, TermsOfTheTwoLanguages) {
    std::vector<Term> terms;
    glossary::Languages found;
    EXPECT_EQ(readTbx(kTbx, terms, found), "");
    EXPECT_EQ(found.source, "it");
    EXPECT_EQ(found.target, "en-gb");  // the first two found; "en" then matches it
    EXPECT_EQ(shown(terms),
              (std::vector<std::string>{"gatto|cat|felino domestico@6",
                                        u("città|town & city|sf@11"), "senza traduzione||@16"}));
    glossary::Languages asked{"IT", "fr"};
    readTbx(kTbx, terms, asked);
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_EQ(terms[0].target, "chat");
    EXPECT_EQ(terms[1].target, "");
}

TEST(GlossaryTbx, RefusedFiles) {
    std::vector<Term> terms;
    struct Case {
        std::string xml, error;
    } cases[] = {
        {"<martif>\n<text><body>\n<termEntry></body>\n</martif>",
         "XML non valido alla riga 3, colonna 19: Opening and ending tag mismatch: termEntry "
         "line 3 and body"},
        {"<martif><termEntry><langSet xml:lang=\"it\"><term>\xC5\x81\xC3\xB3"
         "d\xC5\xBA</term>"
         "</langSet><langSet xml:lang=\"en\"><term>x</term></langSet></termEntry></martif>",
         "riga 1: contiene caratteri che Windows-1252 non ha"},
    };
    for (const Case& c : cases) EXPECT_EQ(readTbx(c.xml, terms), c.error);
}

TEST(GlossaryTbx, ExternalEntitiesAreNeverRead) {
    // A file that names another file or an address as an entity, or as its
    // DTD: the parse never opens it, so nothing of it reaches a term.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE martif SYSTEM \"file:///etc/passwd\" [\n"
        "<!ENTITY segreto SYSTEM \"file:///etc/passwd\">\n"
        "<!ENTITY rete SYSTEM \"http://127.0.0.1:9/x\">\n"
        "]>\n"
        "<martif><termEntry><langSet xml:lang=\"it\"><term>a&segreto;&rete;</term></langSet>"
        "<langSet xml:lang=\"en\"><term>b</term></langSet></termEntry></martif>\n";
    std::vector<Term> terms;
    readTbx(xml, terms);
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].source, "a");
}

TEST(GlossaryEntries, TermsNormalisedAsAddingStoresThem) {
    struct Case {
        Term term;
        std::string entry;  // or "!reason"
    } cases[] = {
        {{"Gatto", "Cat", "", 1}, "gatto=cat"},
        {{"  casa  grande ", "big  house", "", 1}, "casa grande=big house"},
        {{"gatto", "cat", "SM", 1}, "gatto(sm)=cat"},
        {{"gatto", "cat", "(v)", 1}, "gatto(v)=cat"},
        {{"gatto", "cat", "animale domestico", 1}, "gatto=cat"},  // not a notation
        {{"gatto (sm)", "cat", "", 1}, "gatto(sm)=cat"},
        {{"usa", "u.s.a.", "", 1}, "usa=u s a"},
        {{"", "cat", "", 1}, "!manca il termine"},
        {{"gatto", " ", "", 1}, "!manca la traduzione"},
        {{"a=b", "c", "", 1}, "!il termine contiene \"=\""},
        {{"gatto", ".", "", 1}, "!non resta nulla del termine o della traduzione"},
        {{"x", std::string(70000, 'y'), "", 1},
         "!il vocabolo supererebbe 65536 byte in una riga del file (Windows-1252)"},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto e = glossary::entryOf(c.term, text::Encoding::Cp1252, reason);
        EXPECT_EQ(e ? *e : "!" + reason, c.entry) << c.term.source;
    }
}

TEST(GlossaryEntries, SortedOnceEach) {
    glossary::EntryMaker maker(text::Encoding::Cp1252);
    std::vector<glossary::Skipped> skipped;
    const Term terms[] = {{"zebra", "zebra", "", 1},
                          {"Gatto", "cat", "", 2},
                          {"gatto", "cat", "", 3},
                          {"albero", "tree", "", 4},
                          {"gatto", "", "", 5}};
    for (const Term& t : terms) maker.take(t, skipped);
    const vocab::Store table = maker.finish(skipped);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table[1], "albero=tree");
    EXPECT_EQ(table[2], "gatto=cat");
    EXPECT_EQ(table[3], "zebra=zebra");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].line, 5u);
    EXPECT_EQ(skipped[1].line, 3u);
    EXPECT_EQ(skipped[1].reason, "doppione di un termine precedente");
}

TEST(GlossaryEntries, EntriesBackToTerms) {
    const std::vector<std::string> entries = {"a(pp)=to", "casa(sm) rossa=red house", "",
                                              "solo",     "gatto(xyz)=cat",           "u s a=usa"};
    const vocab::Store store(entries);
    std::vector<glossary::Skipped> skipped;
    std::vector<Term> terms;
    glossary::forEachTerm(store, skipped, [&](const Term& t) { terms.push_back(t); });
    EXPECT_EQ(shown(terms), (std::vector<std::string>{"a|to|(pp)@1", "casa(sm) rossa|red house|@2",
                                                      "gatto(xyz)|cat|@5", "u s a|usa|@6"}));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].line, 4u);
}

TEST(GlossaryFormats, ByExtension) {
    using F = glossary::Format;
    EXPECT_EQ(glossary::formatOf("a/b.VOC"), F::Voc);
    EXPECT_EQ(glossary::formatOf("g.tsv"), F::Tsv);
    EXPECT_EQ(glossary::formatOf("g.txt"), F::Tsv);
    EXPECT_EQ(glossary::formatOf("g.Csv"), F::Csv);
    EXPECT_EQ(glossary::formatOf("g.tbx"), F::Tbx);
    EXPECT_EQ(glossary::formatOf("g.xml"), std::nullopt);
    EXPECT_EQ(glossary::formatOf("tbx"), std::nullopt);
    std::string reason;
    EXPECT_FALSE(glossary::fitsFormat({"a\tb", "c", "", 1}, F::Tsv, reason));
    EXPECT_TRUE(glossary::fitsFormat({"a\tb", "c", "", 1}, F::Csv, reason));
    EXPECT_FALSE(glossary::fitsFormat({"a\x01", "c", "", 1}, F::Tbx, reason));
}

}  // namespace
