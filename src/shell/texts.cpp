#include "shell/texts.h"

#include "text/cp1252.h"

namespace quenlor::shell {

std::string limitsSheet() {
    static const char* const kLines[] = {
        "Limiti del programma:",
        "massimo numero vocaboli: indefinito (superiore al milione)",
        "massimo numero vocaboli nella stringa da tradurre: 20",
        "massimo numero frammenti pronuncia: 30000",
        "massima lunghezza stringa vocaboli: > 250 car.",
        "",
        "notazioni:",
        "(sm) singolare maschile",
        "(sf) singolare femminile",
        "(v)  verbo",
        "(av) avverbio",
        "(ag) aggettivo",
        "(pm) plurale maschile",
        "(pf) plurale femminile",
        "(cg) congiunzione",
        "(pr) pronome",
        "(pp) preposizione",
        "(n)  nome proprio",
        "(a)  articolo",
        "",
        "caratteri speciali pronuncia:",
        "'^' '[' 'ç' '@' '°' '#' '§'",
        "'^' = 'ï' suono vocalico prolungato",
        "'ç' = 'ö' suono vocalico prolungato",
        "'°' = 'ä' suono vocalico prolungato",
        "'§' = 'ü' suono vocalico prolungato",
        "'[' = 'ê' come la 'eu' francese in 'feu'",
        "'@' = 'ô' simile alla 'o' in 'ponte'",
        "'#' = 'æ' suono simile ad una 'a' tendente alla 'e'",
        "':' = ':' indica che in fine di vocabolo la lettera non si pronuncia",
        "':' = ':' interno al vocabolo dopo 'g'come 'j' francese in 'jalusie'",
        "          dopo altre lettere > le sfuma.",
    };
    std::string sheet;
    for (const char* line : kLines) {
        if (!sheet.empty()) sheet += "\r\n";
        sheet += text::fromUtf8(line);
    }
    return sheet;
}

}  // namespace quenlor::shell
