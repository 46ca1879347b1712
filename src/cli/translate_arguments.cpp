#include "cli/translate_arguments.h"

#include <algorithm>

#include "engine/settings.h"

namespace quenlor::cli {

const char* const kHelp =
    "Uso: quenlor translate VOCABOLARIO [OPZIONI] [TESTO [TRADUZIONE]]\n"
    "     quenlor translate VOCABOLARIO [OPZIONI] --files FILE...\n"
    "\n"
    "Traduce TESTO (lo standard input se manca o è \"-\") in TRADUZIONE (lo standard\n"
    "output se manca o è \"-\") con il vocabolario VOCABOLARIO.voc, come la\n"
    "\"traduzione file\" della finestra: gruppi di quattro righe, una riga tradotta\n"
    "per frase. Il testo può essere in Windows-1252 o in UTF-8 (con o senza\n"
    "byte-order mark); la traduzione è scritta nella stessa codifica. Il file\n"
    "TRADUZIONE prende il posto di quello di prima solo a traduzione completa: dopo\n"
    "un errore resta com'era. Un file che il comando legge non è mai scritto.\n"
    "\n"
    "Opzioni (le voci dei menu di traduzione, con i valori iniziali della finestra):\n"
    "  --formatted, --no-formatted   \"file testo formattato\": frasi tagliate ai\n"
    "                                punti (attiva)\n"
    "  --filter, --no-filter         \"filtro:  frasi / testo\" (attiva)\n"
    "  --similar N                   \"applica somiglianze\" con la distanza massima N,\n"
    "                                da 1 a 4 (Text2 della finestra)\n"
    "  --similar-words               \"somiglianze per parola\": le somiglianze di\n"
    "                                --similar solo per parole singole (mai gruppi,\n"
    "                                numeri o segni), segnate \"¹\" ogni volta\n"
    "  --stems                       \"usa radici\": una parola che il vocabolario non\n"
    "                                ha è cercata per le sue radici (Hunspell),\n"
    "                                segnata \"¹\"\n"
    "  --stems-dictionary PERCORSO   il dizionario di --stems: i file PERCORSO.aff e\n"
    "                                PERCORSO.dic (/usr/share/hunspell/it_IT)\n"
    "  --permute N                   \"applica permutazioni\": riordina gruppi fino a N\n"
    "                                parole, da 2 a 8 (Text3)\n"
    "  --literal N                   \"traduzione letterale\": gruppi di al più N\n"
    "                                parole, da 1 a 20 (Text5)\n"
    "  --sections                    \"seziona testo tradotto\": \"| \" dopo ogni\n"
    "                                traduzione\n"
    "  --highlight                   \"evidenzia testo tradotto\": le traduzioni restano\n"
    "                                in maiuscolo\n"
    "  --notations                   \"vocaboli con notazioni\"\n"
    "  --pronunciation               \"inserimento pronuncia\": dopo ogni riga, una riga\n"
    "                                di trattini, la trascrizione (VOCABOLARIO.PRC, o\n"
    "                                .PRA con --reverse) e una riga con uno spazio\n"
    "  --reverse                     \"verso traduzione\": traduce verso l'italiano\n"
    "  --layout                      \"mantieni impaginazione\": una riga tradotta per\n"
    "                                riga del testo, righe vuote comprese; punteggiatura,\n"
    "                                numeri, indirizzi e simboli restano dove sono\n"
    "  --mark-unknown                \"segna parole ignote\": \"*\" davanti a ogni parola\n"
    "                                non tradotta\n"
    "  --unknown FILE                scrive in FILE le parole rimaste non tradotte, una\n"
    "                                per riga con il numero delle volte, le più\n"
    "                                frequenti prima\n"
    "  --threads N                   traduce un testo lungo, anche con --files, su N\n"
    "                                thread, da 1 a 64 (se manca: secondo la\n"
    "                                lunghezza del file e i core della macchina, al\n"
    "                                più 8); la traduzione è la stessa. Con --stems,\n"
    "                                o con il testo da una pipe, uno solo\n"
    "  --fix-vocabulary              formatta e riordina in memoria i vocaboli, come\n"
    "                                \"formatta frasi\"; il file resta com'è\n"
    "  --files FILE...               traduce ogni FILE nel file che gli darebbe la\n"
    "                                \"traduzione file\" (le ultime tre lettere del\n"
    "                                nome diventano \"ASC\"), con il vocabolario letto\n"
    "                                una volta; dopo un file che non riesce va avanti\n"
    "  --                            gli argomenti che seguono sono file, anche se\n"
    "                                cominciano con \"-\"\n"
    "  --help                        mostra questo testo\n"
    "\n"
    "Un riepilogo (words, translated, similarity guesses, stem guesses, untranslated)\n"
    "va sullo standard error, con --files uno per file e il totale. I vocaboli che\n"
    "la ricerca non troverà mai (fuori ordine, o con un lemma che la ricerca cambia)\n"
    "sono segnalati con una riga sullo standard error. Quando il testo viene da una\n"
    "pipe o da un terminale, ogni gruppo tradotto (con --layout ogni riga) è scritto\n"
    "subito. Stato d'uscita: 0 fatto, 1 uso errato, 2 un file che non si può\n"
    "leggere, scrivere o tradurre.\n";

namespace {

// A numeric option and the range of its box in the window.
struct NumberOption {
    const char* name;
    double low, high;
    bool engine::TranslationOptions::*on;
    double engine::TranslationOptions::*value;
};
const NumberOption kNumbers[] = {
    {"--similar", 1, 4, &engine::TranslationOptions::similarity,
     &engine::TranslationOptions::similarityLimit},
    {"--permute", 2, 8, &engine::TranslationOptions::permutations,
     &engine::TranslationOptions::permutationLimit},
    {"--literal", 1, 20, &engine::TranslationOptions::literal,
     &engine::TranslationOptions::literalLimit},
};

std::string bound(double v) {
    return std::to_string(static_cast<int>(v));
}

// Digits with an optional fraction, nothing else: what the window's box
// keeps, read whole.
bool wholeNumber(const std::string& text) {
    const size_t dot = text.find('.');
    const std::string digits =
        dot == std::string::npos ? text : text.substr(0, dot) + text.substr(dot + 1);
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a numeric option, as the window's box would keep it.
bool numberValue(const NumberOption& n, const std::vector<std::string>& args, size_t& i,
                 engine::TranslationOptions& o, std::string& problem) {
    const bool given = i + 1 < args.size();
    const double v = given && wholeNumber(args[i + 1]) ? engine::numericValue(args[i + 1]) : -1;
    if (v < n.low || v > n.high) {
        problem = std::string(n.name) + " vuole un numero da " + bound(n.low) + " a " +
                  bound(n.high) + (given ? ": " + args[i + 1] : std::string());
        return false;
    }
    ++i;
    o.*n.on = true;
    o.*n.value = v;
    return true;
}

// The switches without a value.
struct Switch {
    const char* name;
    bool engine::TranslationOptions::*flag;
    bool value;
};
const Switch kSwitches[] = {
    {"--formatted", &engine::TranslationOptions::formatted, true},
    {"--no-formatted", &engine::TranslationOptions::formatted, false},
    {"--filter", &engine::TranslationOptions::filter, true},
    {"--no-filter", &engine::TranslationOptions::filter, false},
    {"--sections", &engine::TranslationOptions::sections, true},
    {"--highlight", &engine::TranslationOptions::highlight, true},
    {"--notations", &engine::TranslationOptions::notations, true},
    {"--pronunciation", &engine::TranslationOptions::pronunciation, true},
    {"--reverse", &engine::TranslationOptions::inverted, true},
    {"--layout", &engine::TranslationOptions::keepLayout, true},
    {"--mark-unknown", &engine::TranslationOptions::markUnknown, true},
    {"--similar-words", &engine::TranslationOptions::similarWords, true},
    {"--stems", &engine::TranslationOptions::stems, true},
};

}  // namespace

std::optional<Arguments> parseArguments(const std::vector<std::string>& args,
                                        std::string& problem) {
    Arguments a;
    std::vector<std::string> files;
    bool ended = false, many = false;  // after "--"; --files given
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (ended || arg == "--") {
            if (ended) files.push_back(arg);
            ended = true;
            continue;
        }
        const auto sw = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                     [&](const Switch& s) { return arg == s.name; });
        const auto num = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                      [&](const NumberOption& n) { return arg == n.name; });
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (sw != std::end(kSwitches)) {
            a.options.*sw->flag = sw->value;
        } else if (num != std::end(kNumbers)) {
            if (!numberValue(*num, args, i, a.options, problem)) return std::nullopt;
        } else if (arg == "--unknown") {
            if (i + 1 >= args.size()) {
                problem = "--unknown vuole un nome di file";
                return std::nullopt;
            }
            a.unknown = args[++i];
        } else if (arg == "--stems-dictionary") {
            if (i + 1 >= args.size()) {
                problem = "--stems-dictionary vuole il percorso del dizionario";
                return std::nullopt;
            }
            a.stemsDictionary = args[++i];
        } else if (arg == "--threads") {
            const bool given = i + 1 < args.size();
            const std::string& n = given ? args[i + 1] : arg;
            if (!given || n.empty() || n.size() > 2 ||
                !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                std::stoi(n) < 1 || std::stoi(n) > kMostThreads) {
                problem = "--threads vuole un numero da 1 a " + std::to_string(kMostThreads) +
                          (given ? ": " + n : std::string());
                return std::nullopt;
            }
            a.threads = std::stoi(args[++i]);
        } else if (arg == "--fix-vocabulary") {
            a.fixVocabulary = true;
        } else if (arg == "--files") {
            many = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "opzione sconosciuta: " + arg;
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (a.help) return a;
    if (files.empty()) {
        problem = "manca il vocabolario";
        return std::nullopt;
    }
    if (many) {
        a.vocabulary = files[0];
        a.files.assign(files.begin() + 1, files.end());
        if (a.files.empty()) problem = "--files vuole almeno un file da tradurre";
        for (const std::string& f : a.files)
            if (f == "-" && problem.empty())
                problem = "--files traduce file con un nome, non lo standard input";
        if (!problem.empty()) return std::nullopt;
        return a;
    }
    if (files.size() > 3) {
        problem = "troppi file: " + files[3];
        return std::nullopt;
    }
    a.vocabulary = files[0];
    if (files.size() > 1) a.input = files[1];
    if (files.size() > 2) a.output = files[2];
    return a;
}

}  // namespace quenlor::cli
