#include "shell/menu_table.h"

namespace quenlor::shell {
namespace {

using Q = Quenlor;
constexpr bool on = true, off = false;
constexpr Mode none = Mode::none, mode = Mode::mode, once = Mode::once, info = Mode::info,
               kept = Mode::kept;
#define SEP(name, parent) \
    { name, "-", parent, off, on, nullptr }

// Name, caption, parent, checked and enabled at start, routine, mode, key.
const MenuEntry kMenus[] = {
    {"indice", "  File", "", off, on, nullptr},
    {"aprifile", "apri vocabolario", "indice", off, on, &Q::aprifile_Click, none, "Ctrl+O"},
    {"impoststamp", "imposta stampante", "indice", off, on, &Q::impoststamp_Click},
    {"prefstamp", "font dei caratteri", "indice", off, on, &Q::prefstamp_Click},
    {"verstrad", "verso traduzione", "indice", off, off, &Q::verstrad_Click, kept},
    {"esci", "esci", "indice", off, on, &Q::esci_Click, none, "Ctrl+Q"},

    {"Vocabolario", "Vocabolario", "", off, off, nullptr},
    {"elencVoc", "elenco vocabolario", "Vocabolario", off, on, &Q::elencVoc_Click, kept},
    {"aggVoc", "aggiunta vocaboli", "Vocabolario", off, on, &Q::aggVoc_Click, mode},
    {"CanModVoc", "canc/mod vocaboli", "Vocabolario", off, on, &Q::CanModVoc_Click, mode},
    {"paroleIgnote", "parole ignote", "Vocabolario", off, on, &Q::paroleIgnote_Click, mode},
    {"riorVoc", "riordino e scrittura su disco", "Vocabolario", off, on, &Q::riorVoc_Click, mode,
     "Ctrl+S"},
    SEP("sep4", "Vocabolario"),
    {"BlocOrd", "blocca ordinamento in memoria", "Vocabolario", off, on, &Q::BlocOrd_Click},
    {"EsegOrd", "esegui ordinamento in memoria", "Vocabolario", off, on, &Q::EsegOrd_Click},
    SEP("sep9", "Vocabolario"),
    {"annullaMod", "annulla modifica", "Vocabolario", off, off, &Q::annullaMod_Click, none,
     "Ctrl+Z"},
    {"ripetiMod", "ripeti modifica", "Vocabolario", off, off, &Q::ripetiMod_Click, none,
     "Ctrl+Y; Ctrl+Shift+Z"},

    {"Pronuncia", "Pronuncia", "", off, off, nullptr},
    {"insFram", "inserimento frammenti", "Pronuncia", off, on, &Q::insFram_Click, mode},
    {"elFram", "elenco frammenti", "Pronuncia", off, on, &Q::elFram_Click, mode},
    {"cancFram", "canc/mod frammenti", "Pronuncia", off, on, &Q::cancFram_Click, mode},
    SEP("sep2", "Pronuncia"),
    {"rioPron", "riordino pronuncia", "Pronuncia", off, on, &Q::rioPron_Click},
    {"cercaFramm", "cerca frammenti", "Pronuncia", off, on, &Q::cercaFramm_Click, mode},

    {"traduz", "Traduzione", "", off, off, nullptr},
    {"tradFil", "traduzione file", "traduz", off, on, &Q::tradFil_Click, mode},
    {"tradTest", "traduzione testo", "traduz", off, on, &Q::tradTest_Click, mode},
    {"tradImm", "traduzione immediata", "traduz", off, on, &Q::tradImm_Click, mode},
    {"tradVoc", "traduzione vocaboli", "traduz", off, on, &Q::tradVoc_Click, mode},
    {"RicerPar", "ricerca parole", "traduz", off, on, &Q::RicerPar_Click, mode},
    SEP("sep", "traduz"),
    {"inserPron", "inserimento pronuncia", "traduz", off, on, &Q::inserPron_Click},
    SEP("sep5", "traduz"),
    {"FilTest", "filtro:  frasi / testo", "traduz", on, on, &Q::FilTest_Click},
    {"fileFor", "file testo formattato", "traduz", on, on, &Q::fileFor_Click},
    {"mantImp", "mantieni impaginazione", "traduz", off, on, &Q::mantImp_Click},
    {"segnaIgnote", "segna parole ignote", "traduz", off, on, &Q::segnaIgnote_Click},
    SEP("sep6", "traduz"),
    {"applSom", "applica somiglianze", "traduz", off, on, &Q::applSom_Click},
    {"ApplPerm", "applica permutazioni", "traduz", off, on, &Q::ApplPerm_Click},
    {"somParola", "somiglianze per parola", "traduz", off, on, &Q::somParola_Click},
    {"usaRadici", "usa radici", "traduz", off, on, &Q::usaRadici_Click},
    SEP("sep7", "traduz"),
    {"TradLett", "traduzione letterale", "traduz", off, on, &Q::TradLett_Click},
    SEP("sep8", "traduz"),
    {"ImpApp", "impostazioni", "traduz", off, on, &Q::ImpApp_Click, mode},

    {"utilita", "Utilità", "", off, off, nullptr},
    {"formFrasi", "formatta frasi", "utilita", off, on, &Q::formFrasi_Click, once},
    {"RicDopCom", "elimina doppioni", "utilita", off, on, &Q::RicDopCom_Click, mode},
    {"copiaVoc", "copia vocabolario", "utilita", off, on, &Q::copiaVoc_Click, mode},
    {"cercSin", "cerca sinonimi", "utilita", off, on, &Q::cercSin_Click, mode},
    {"RicOm", " termini simili", "utilita", off, on, &Q::RicOm_Click, mode},
    {"moTra", "modo traduzione", "utilita", off, on, nullptr},
    {"ConTest", "con testo da tradurre", "moTra", off, on, &Q::ConTest_Click},
    {"SenTest", "senza testo da tradurre", "moTra", on, on, &Q::SenTest_Click},
    {"NotGram", "vocaboli con notazioni", "moTra", off, on, &Q::NotGram_Click},
    {"SezTest", "seziona testo tradotto", "moTra", off, on, &Q::SezTest_Click},
    {"EvidTest", "evidenzia testo tradotto", "moTra", off, on, &Q::EvidTest_Click},
    {"ricGram", "ricerche grammaticali", "utilita", off, on, &Q::ricGram_Click, mode},
    {"GestAv", "gestione avanzata", "utilita", off, on, &Q::GestAv_Click},
    {"unFram", "unione frammenti", "GestAv", off, on, &Q::unFram_Click, mode},
    {"sostFram", "sostituz/aggiunta  framm", "GestAv", off, on, nullptr},
    {"CorLin", "corrispondenze in linea", "sostFram", off, on, &Q::CorLin_Click, mode},
    {"CorSov", "corrispondenze sovrapposte", "sostFram", off, on, &Q::CorSov_Click, mode},
    {"canFram", "cancella frammenti", "GestAv", off, on, &Q::canFram_Click, mode},
    SEP("sep3", "GestAv"),
    {"formFram2", "formatta frammenti", "GestAv", off, off, nullptr},
    {"avMa", "avviso manca corrisp.", "formFram2", on, on, &Q::avMa_Click},
    {"fraEs", "avviso fram. esistente", "formFram2", on, on, &Q::fraEs_Click},
    {"aCapoPu", "a capo > .", "formFram2", on, on, &Q::aCapoPu_Click},
    {"aCapoPuV", "a capo > ;", "formFram2", on, on, &Q::aCapoPuV_Click},
    {"aCapoVir", "a capo > ,", "formFram2", on, on, &Q::aCapoVir_Click},
    {"aCapoduep", "elimina > :", "formFram2", on, on, &Q::aCapoduep_Click},
    {"aCapoIns", "a capo > inserisci car.", "formFram2", off, on, &Q::aCapoIns_Click},
    {"elimPar", "imposta > sostituzioni", "formFram2", off, on, &Q::elimPar_Click},
    {"UnDiv", "unione dividi sovrapposti", "GestAv", off, off, &Q::UnDiv_Click},

    {"NuovoV", "Nuovo Vocabolario", "", off, off, nullptr},
    {"NuovoVoc", "crea vocabolario", "NuovoV", off, on, &Q::NuovoVoc_Click, mode},
    {"NuovoVocFil", "crea vocabolario da file", "NuovoV", off, on, nullptr},
    {"VocCorrLin", "corrispondenze in linea", "NuovoVocFil", off, on, &Q::VocCorrLin_Click, mode},
    {"VocCorrSov", "corrispondenze sovrapposte", "NuovoVocFil", off, on, &Q::VocCorrSov_Click,
     mode},
    {"FormFramVoc", "formatta fram.voc.", "NuovoV", off, on, nullptr},
    {"aCapoPu2", "a capo > .", "FormFramVoc", on, on, &Q::aCapoPu2_Click},
    {"aCapoPuV2", "a capo > ;", "FormFramVoc", on, on, &Q::aCapoPuV2_Click},
    {"aCapoVir2", "a capo > ,", "FormFramVoc", on, on, &Q::aCapoVir2_Click},
    {"aCapoIns2", "a capo > inserisci car.", "FormFramVoc", off, on, &Q::aCapoIns2_Click},
    {"elimPar2", "imposta > sostituzioni", "FormFramVoc", off, on, &Q::elimPar2_Click},
    SEP("sep10", "NuovoV"),
    {"importaGlos", "importa glossario", "NuovoV", off, on, &Q::importaGlos_Click},
    {"esportaGlos", "esporta glossario", "NuovoV", off, on, &Q::esportaGlos_Click},

    {"NascOgg", "Nascondi Oggetto", "", off, off, &Q::NascOgg_Click},
    {"notepad", "Blocco Note", "", off, on, &Q::notepad_Click},

    {"inf", " ?", "", off, on, nullptr},
    {"note", "guida", "inf", off, on, &Q::note_Click, none, "F1"},
    {"limiti", "limiti", "inf", off, on, &Q::limiti_Click, info},
    {"versione", "versione", "inf", off, on, &Q::versione_Click, info},
};
#undef SEP

}  // namespace

std::span<const MenuEntry> menuTable() {
    return kMenus;
}

}  // namespace quenlor::shell
