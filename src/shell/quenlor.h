#pragma once
// The main window's logic: owns the state of the open vocabulary and runs the
// command routines against the control model and the platform.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/permutation.h"
#include "engine/random.h"
#include "engine/stems.h"
#include "engine/translator.h"
#include "engine/unknown_words.h"
#include "engine/word_counts.h"
#include "shell/control_model.h"
#include "shell/platform.h"
#include "text/encoding.h"
#include "vocab/file_stamp.h"
#include "vocab/history.h"
#include "vocab/store.h"

namespace quenlor::shell {

// The working strings of one line: frase (the text a pass works on),
// fraseOrig (the line before lower-casing), fraseTrad (the line being
// translated and its translation), frasePron (the transcription),
// separatoreSez ("| " while "seziona testo tradotto" is checked), and what
// the look-up last searched in the line: vocTesto (the lemma) and notaVoc
// (the notation cut from it, with what followed it, e.g. "(sm) ").
struct LineStrings {
    std::string frase, fraseOrig, fraseTrad, frasePron, separatoreSez;
    std::string vocTesto, notaVoc;
};

// Ends the program from inside a routine (`esci`).
struct ProgramExit {};

class Quenlor {
public:
    // The slots a routine may name: Vocaboli(0) .. Vocaboli(1000000). Only
    // those up to the last entry take memory.
    static constexpr int32_t kSlots = 1000001;
    static constexpr int32_t kLastSlot = 1000000;
    static constexpr int kScrollMax = 500;
    // Most entries a vocabulary holds: opening reads no more, and additions
    // stop there, so that every saved vocabulary opens whole.
    static constexpr int32_t kMaxEntries = 500000;

    explicit Quenlor(Platform& platform);
    Quenlor(const Quenlor&) = delete;
    Quenlor& operator=(const Quenlor&) = delete;

    ControlModel& controls() { return ui_; }
    const ControlModel& controls() const { return ui_; }
    Control& c(const std::string& name) { return ui_[name]; }
    Platform& platform() { return platform_; }
    bool ended() const { return ended_; }
    // A command ran out of memory: it has ended, and the user is told.
    void memoryExhausted();

    // ---- Events, as a view or the script driver delivers them. Each returns
    // false when the control has no such event (unknown or unreachable
    // controls do nothing).
    bool click(const std::string& name);
    bool listClick(const std::string& name, int row);
    bool mouseDown(const std::string& name, int button, int row);
    bool hasMouseDownEvent(const std::string& name) const;
    bool hasKeyEvent(const std::string& name) const;
    // The key event is a KeyDown (Enter as a key code) rather than a KeyPress.
    bool hasKeyDownEvent(const std::string& name) const;
    // KeyPress (`keyAscii` may be changed or zeroed by the routine) or
    // KeyDown, whichever the control has.
    bool keyEvent(const std::string& name, int& keyAscii);
    bool hasChangeEvent(const std::string& name) const;
    bool change(const std::string& name);
    void scrollTo(int position);
    void timerTick();
    // The control gained the keyboard focus.
    void gotFocus(const std::string& name);
    // The window's close button; false when the window stays open.
    bool closeButton();
    // The routine behind a menu entry, button or check box.
    using Routine = void (Quenlor::*)();
    Routine clickRoutine(const std::string& name) const;

    // ---- What outside code reads of the window's state (the script's
    // variables, the view, tests and benchmarks); changes go through the
    // events and routines.
    const vocab::Store& vocabulary() const { return Vocaboli; }
    const LineStrings& lineStrings() const { return line; }
    const engine::Random::LookupRecord& lookup() const { return look; }
    const engine::PermutationState& permutation() const { return perm; }
    // The words of the last line (parole) and its runs of words (gruppi).
    const std::vector<std::string>& words() const { return parole; }
    const std::vector<std::string>& runs() const { return gruppi; }
    // The paging of the list: DimPagina entries a page, page p showing
    // slots InizioPag[p] .. FinePag[p] (pages 1..500).
    int pageSize() const { return DimPagina; }
    std::span<const int> pageStarts() const { return InizioPag; }
    std::span<const int> pageEnds() const { return FinePag; }
    // VocModificato: the window's mark of edits that a save writes.
    int modifiedMark() const { return VocModificato; }
    // DaOrdinare: the table has been changed out of order since its last sort.
    int toSort() const { return DaOrdinare; }
    // What the list's type-ahead has typed since it last gained the focus
    // or last searched (ParolaLista).
    const std::string& listTypeAhead() const { return ParolaLista; }
    // Why the last ScriviPronuncia failed (ErrPronuncia).
    const std::string& pronunciationError() const { return ErrPronuncia; }
    // The last OrdinamentoVocab was asked to write the vocabulary and did
    // not (SalvataggioFallito).
    bool saveFailed() const { return SalvataggioFallito; }
    // The history of the edits of the entries and the fragments (Storia).
    const vocab::History& history() const { return Storia; }
    // Test seam, for tests and benchmarks only (src/shell/quenlor_testing.h):
    // the private state a case sets up where no event reaches it.
    struct Testing;
    friend struct Testing;

    // One step of the history, for "annulla modifica" and "ripeti
    // modifica" (one press, one click): the changes of the entries and the
    // fragments made while it lives are undone and redone together, under
    // its name ("aggiunta di gatto(sm)=cat"). A step made inside another
    // joins it; one that changed nothing leaves no trace. Changes made with
    // no step open (a later command's sort, the save's rewrite) join the
    // last step.
    class Step {
    public:
        Step(Quenlor& q, std::string name) : history_(q.Storia) { history_.begin(std::move(name)); }
        ~Step() { history_.end(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        vocab::History& history_;
    };

    // ---- Vocabulary store routines
    void Form_Load();
    void Quicksort(vocab::Store& list, int32_t min, int32_t max);
    void OrdinMem();
    void refreshPage();  // the page of VScroll1 into ListaVocaboli
    void emptyTable();
    // Appends at TotVoc + 1; refuses with a message past kMaxEntries.
    bool appendEntry(std::string entry);
    // The message that refuses a change past the store's 4 GiB of entries.
    void storeFull();

    void aprifile_Click();
    void EsegOrd_Click();
    void BlocOrd_Click();
    void annullaMod_Click();
    void ripetiMod_Click();
    // "annulla modifica" and "ripeti modifica" enabled while there is a step
    // to undo or redo (after every event).
    void showHistoryState();
    void elencVoc_Click();
    void aggVoc_Click();
    void CanModVoc_Click();
    void riorVoc_Click();
    void esci_Click();
    void copiaVoc_Click();
    void RicDopCom_Click();
    void verstrad_Click();
    void ListaVocaboli_KeyPress(int& keyAscii);
    void ListaVocaboli_Click();
    void ListaVocaboli_MouseDown(int button, int shift, double x, double y);
    void ListaVocaboli_GotFocus();
    void VScroll1_Change();
    void VScroll1_Scroll();
    // "parole ignote": the words the last translation left untranslated,
    // each added to the vocabulary by a click on its row.
    void paroleIgnote_Click();
    void ListaIgnote_Click();
    void apriIgnote_Click();

    // ---- Translation front-ends and options
    void tradFil_Click();
    void tradTest_Click();
    void tradImm_Click();
    void tradVoc_Click();
    void RicerPar_Click();
    void TestoIn_KeyPress(int& keyAscii);
    void TestoIn_Click();
    void TradTesto_KeyDown(int keyCode, int shift);
    void ComAnalisi_Click();
    void FormAnalisi();
    void RicOm_Click();
    void ricGram_Click();
    void cercSin_Click();
    void Text4_KeyPress(int& keyAscii);
    void Text4_Click();
    void formFrasi_Click();
    void inserPron_Click();
    void FilTest_Click();
    void fileFor_Click();
    void applSom_Click();
    void ApplPerm_Click();
    void TradLett_Click();
    void ConTest_Click();
    void SenTest_Click();
    void NotGram_Click();
    void SezTest_Click();
    void EvidTest_Click();
    void mantImp_Click();
    void segnaIgnote_Click();
    void somParola_Click();
    void usaRadici_Click();
    void Text2_Change();
    void Text3_Change();
    void Text5_Change();
    void Text7_Change();
    void Text8_Change();

    // ---- Vocabulary creation
    void NuovoVoc_Click();
    void Command1_Click();
    void VocCorrLin_Click();
    void VocCorrSov_Click();
    void VocabolarioFile();
    void FormNuovoVoc();
    // Glossaries of other tools into the open vocabulary, and out of it.
    void importaGlos_Click();
    void esportaGlos_Click();

    // ---- Pronunciation and fragments
    void insFram_Click();
    void elFram_Click();
    void cancFram_Click();
    void rioPron_Click();
    void cercaFramm_Click();
    void ListPron_Click();
    void unFram_Click();
    void CorLin_Click();
    void CorSov_Click();
    void canFram_Click();
    void UnDiv_Click();
    void ComGest_Click();
    void TestoGest1_MouseDown(int button, int shift, double x, double y);
    void TestoGest2_MouseDown(int button, int shift, double x, double y);
    void avMa_Click();
    void fraEs_Click();
    void aCapoPu_Click();
    void aCapoPuV_Click();
    void aCapoVir_Click();
    void aCapoduep_Click();
    void aCapoIns_Click();
    void elimPar_Click();
    void aCapoPu2_Click();
    void aCapoPuV2_Click();
    void aCapoVir2_Click();
    void aCapoIns2_Click();
    void elimPar2_Click();

    // ---- Application shell
    void Azzera();
    void Reset();
    void Cancella_Click();
    void Espandi_Click();
    void NascOgg_Click();
    void GestAv_Click();
    void ImpApp_Click();
    void limiti_Click();
    void versione_Click();
    void Timer1_Timer();
    // The close button: Cancel becomes 1 to keep the window open.
    void Form_QueryUnload(int& Cancel);
    void impoststamp_Click();
    void prefstamp_Click();
    void Stampa_Click();
    void note_Click();
    void notepad_Click();

    // ---- Engine: normalisation and output shaping
    void FormattaTesto();
    void Filtro();
    void FormString();
    void FormOut();
    void ElabFinale();
    void FormNot();

    // ---- Engine: look-up (the search and the edit distance live in the
    // module Random, src/engine/random.*)
    void RicercaVoc();
    void RicerRandom();
    void permutaEl();
    // "mantieni impaginazione": fraseTrad, a line of the text as it stands,
    // translated run by run through RicerRandom, what lies between the runs
    // kept in place (engine/layout_translation.h); shown and transcribed as
    // RicerRandom does.
    void RicerImpaginazione();

    // ---- Pronunciation (src/pronunciation)
    void InserimentoPronuncia();
    void formFram();
    // Sorts ListPron, writes it to the fragment file of the direction and
    // reloads it (the fragment block of the save). On failure returns false
    // with the system's description of it in ErrPronuncia; unless the
    // reload failed (PronunciaScritta), the file on disk is then untouched
    // (the new content goes to a scratch file in the same folder that
    // replaces the old one only once it is complete); ListPron holds the
    // sorted items, nothing dropped.
    bool ScriviPronuncia();
    // The same for `list`, the fragments of the direction `inverted`, which
    // it sorts and reloads in place.
    bool ScriviPronuncia(bool inverted, std::vector<std::string>& list);

    // ---- Vocabulary store: saving, browsing, direction (src/vocab)
    void OrdinamentoVocab();
    void aggiuntaVoc();
    void SelScrol();
    // LabelLista shows what the type-ahead has typed, while there is any.
    void showTypedWord();
    void InvTrad();

    // Shared helpers of the routines.
    // A command edited entries or fragments: VocModificato = 1.
    void markEdited() { VocModificato = 1; }
    // Runs a text pass (Filtro, FormString, ...) on `text` through `frase`.
    std::string throughFrase(Routine pass, std::string text);
    void showNotice(const std::string& caption, int intervalMs);  // 0 = interval unchanged
    // What a command wrote or found (or that it found nothing), in Esito
    // just below the control `near` that was used; it stays until the next
    // mode command or reset.
    void showResult(const std::string& caption, const std::string& near);
    // The open dialog's filter of a vocabulary: also the " MOD" files of "crea
    // vocabolario da file" once there may be one to open.
    std::string vocabularyFilter() const;
    void applyColumnLayout(bool expanded);
    MsgAnswer msg(const std::string& text, MsgButtons buttons, MsgIcon icon,
                  const std::string& title = {});
    // The start of every mode command: its name into ComandoAttivo, Azzera
    // (which leaves that item alone), then its check mark flipped; true when
    // it is now checked.
    bool modeCommand(const std::string& name);

private:
    // Helpers of the routines.
    // The message that refuses an addition past kMaxEntries.
    void tableFull();
    // Every way into the table and the fragment list asks this first: true
    // when `line` fits a line of its file in `encoding` (vocab::lineFits);
    // otherwise a message names the limit and it is false. `what` is
    // "vocabolo" or "frammento".
    bool fitsLine(const std::string& line, text::Encoding encoding, const char* what);
    std::string pronunciationPath(bool inverted) const;
    void putDefaultSettings(bool always);  // "2", "5", "1" into Text2, Text3, Text5
    void restoreGestText();
    // Error-trap message: prefix + the system's description, stop icon, OK.
    void errorBox(const std::string& prefix, const std::string& description);
    // ListPron takes the list of the direction `inverted`: its held edits, or
    // else `read` (its file's lines, with the file's stamp then). The list
    // shown so far is held for its direction when it has unsaved edits.
    void showFragments(bool inverted, std::vector<std::string> read, const vocab::FileStamp& stamp);
    // The list shown, which is that of the direction `inverted`, is held
    // when it has unsaved edits (and nothing is held otherwise).
    void holdFragments(bool inverted);
    // Either direction's fragment list differs from its file as last read or written.
    bool fragmentsUnsaved();
    // Entries or fragments changed and not yet written.
    bool changesUnsaved();
    // The encoding the fragment file of the direction `inverted` is written in.
    text::Encoding fragmentEncoding(bool inverted);
    // The fragment block of the save, for the direction shown and, with
    // `bothDirections`, for the other one when it holds edits; reports its
    // own failure.
    bool writeFragments(bool bothDirections);
    // Writes the list of one direction (asking first when its file changed
    // on disk).
    bool writeFragmentList(bool inverted);
    // True when `path` may be written: it is as `stamp` says, or the user
    // agrees to write `contents` ("i vocaboli", "i frammenti") over it. On
    // No the save counts as failed.
    bool mayOverwrite(const std::string& path, const vocab::FileStamp& stamp, const char* contents);
    // The fragment list changed from `before` to what ListPron shows: the
    // change is recorded, as a step named `name`, or with no name as part of
    // the step open or the last one.
    void noteFragments(const std::vector<std::string>& before, std::string name = {});
    // Undo (or redo) of the last step (the next one), the notice naming it.
    void undoStep(bool undo);
    // The history's save point here, when nothing is unsaved (after the
    // direction switch, which empties the history).
    void markUnchangedAsSaved();
    // The callers' idiom: if verstrad is checked, uncheck it and run InvTrad.
    void returnToNormalDirection();
    // The same towards either direction: true when the table is now in it
    // (InvTrad may refuse, when the fragment file is missing).
    bool toDirection(bool inverted);
    // The steps of "aggiunta vocaboli" after the lemma is typed, for the
    // list of unknown words too: the search of `lemma` (lower-cased) that
    // its question reads,
    void searchLemma(const std::string& lemma);
    // the question when the search found it ("< LEMMA > già esiste:...",
    // false on No, which empties TestoIn and TestoOut),
    bool addEvenIfExisting();
    // and the question "traduzione di: LEMMA" with the append of
    // LEMMA=ANSWER (normalised, within the line limit and the entry limit).
    enum class Added { yes, no, tableFull };
    Added askTranslationAndAppend(const std::string& lemma);
    // A translation (immediate, text or file) starts: the unknown words are
    // those it leaves, in its direction.
    void startTranslation();
    // ListaIgnote takes the words of ParoleIgnote as "WORD (COUNT)" rows;
    // hiding it (the resets) hides its button too.
    void showUnknownWords();
    void hideUnknownWords();
    // The file title of FileVoc without its last four characters.
    std::string vocabularyName() const;
    // The line commands tradImm, tradVoc and RicerPar: the mode command for
    // the menu item `name`, then the translation line shown (with its
    // caption) while the item is checked, hidden otherwise.
    void lineModeCommand(const std::string& name);
    // What leaving and opening another vocabulary ask while changes are
    // unsaved: save? Sì saves (and, when nothing was saved, asks
    // `ifNotSaved`, Yes going on), No goes on without saving, Annulla stays.
    // True when the caller may go on.
    bool mayDropChanges(const std::string& ifNotSaved);
    // mayDropChanges with the question of leaving.
    bool mayLeave();
    // The variable table of the script's `var` (src/shell/variables.cpp)
    // names every variable once.
    friend struct VariableTable;

    // ---- Look-up record: ParolaRic (the key), LemmaCorr and TradCorr (the
    // entry found, split), NonTrovato, IndVoc, and MarcaSom ("¹ " after a
    // similarity match). The engine reads and writes it in place.
    engine::Random::LookupRecord look;
    // ---- Permutation state of permutaEl: the words of the last run
    // permuted (parolePerm 1..10), its last find (permVoc, permTrad) and
    // marcaPerm ("² " after a reordering).
    engine::PermutationState perm;
    // ---- Working strings of one line
    LineStrings line;
    // The words of the last line (slots 1..1000, each with its trailing
    // blank) and its runs of words (1..10000).
    std::vector<std::string> parole = std::vector<std::string>(1001);
    std::vector<std::string> gruppi = std::vector<std::string>(10001);
    // ---- Vocabulary store: the entries, their count (TotVoc) and the file
    // they came from (FileVoc, with its stamp, encoding and whether the
    // load stopped at the limit). Every change goes through the store.
    vocab::Store Vocaboli;
    const std::string& FileVoc = Vocaboli.path();
    int DimPagina = 1000;
    int InizioPag[1001] = {};
    int FinePag[1001] = {};
    std::string PercorsoVoc;
    // TotVoc: the count of the entries, as the store keeps it.
    const int32_t& TotVoc = Vocaboli.countVariable();
    // VocModificato is the window's mark of edits that a save writes:
    // commands that edit entries or fragments set it, whether or not they
    // changed one; the fragments-only save clears it. Vocaboli.modified()
    // tells whether entries changed since they were read or written.
    int VocModificato = 0;
    int DaOrdinare = 0, InvertiVoc = 0;
    // What the list's type-ahead has typed since it last gained the focus
    // or last searched.
    std::string ParolaLista;
    std::string ErrPronuncia;
    // The " MOD" file "crea vocabolario da file" last wrote, empty before.
    std::string UltimoMod;
    // The last OrdinamentoVocab was asked to write the vocabulary and did not.
    bool SalvataggioFallito = false;
    // ---- Window state
    std::string ComandoAttivo;
    int VistaEspansa = 0;
    // Set by a routine that has just seen slots 1..TotVoc in order, right
    // before it sorts them: that Quicksort then returns at once.
    bool VocInOrdine = false;
    // The engine of the line translation, with its working storage; bound to
    // Vocaboli and the options anew for every line (what it learnt of the
    // entries holds while they do not change).
    engine::Translator translator;
    // Set while a command translates line after line without changing the
    // entries (file translation): the translator then keeps what it learnt
    // of them from one line to the next instead of being handed the table
    // anew for every line.
    bool TabellaFerma = false;
    // The Hunspell dictionary of "usa radici" last opened, and its path
    // (Text7 for the normal direction, Text8 for the inverted one).
    std::unique_ptr<engine::HunspellStemmer> Radici;
    std::string RadiciLette;
    // "usa radici" is offered while the direction's dictionary can be read;
    // with `tell`, a notice says why it is not.
    void updateStemsSwitch(bool tell);
    // The stems for the line about to be translated, or null when "usa
    // radici" is off or its dictionary cannot be opened.
    engine::Stemmer* stemsForLine();
    // The lines of the direction's fragment file while a command that
    // transcribes line after line (file translation) holds them read.
    std::optional<std::vector<std::string>> FrammentiLetti;
    // The fragment files of the two directions ([0] ".PRC", [1] ".PRA"): the
    // lines as last read from or written to the file, and the file then (a
    // save asks before writing over a file changed on disk since); while the
    // other direction is shown, `held` keeps the direction's list when it has
    // edits not yet written, so that a direction switch loses none.
    struct FragmentFileState {
        std::vector<std::string> lines;
        vocab::FileStamp stamp;
        std::optional<std::vector<std::string>> held;
    };
    FragmentFileState StatoFilePron[2];
    // The steps of edits that "annulla modifica" undoes: the store reports
    // every change of the entries to it, the window the fragments' changes.
    vocab::History Storia;
    // Set by ScriviPronuncia once the new file has replaced the old one (a
    // failure after that, in the reload, has changed the file).
    bool PronunciaScritta = false;
    // The words the last translation (immediate, text or file) left
    // untranslated, or those of a list loaded by apriIgnote, with how often
    // each came up; IgnoteInverse: they are words of the inverted direction.
    // IgnoteRighe: the word of each row of ListaIgnote.
    engine::UnknownWords ParoleIgnote;
    bool IgnoteInverse = false;
    std::vector<std::string> IgnoteRighe;

    // The working line the last RicerRandom left (translations in upper
    // case); RicerImpaginazione shapes its runs from it, and the words it
    // left untranslated are read there.
    std::string lavoroTrad;
    // While RicerImpaginazione looks up a run: RicerRandom neither marks nor
    // transcribes it.
    bool corsaImpaginata = false;
    // While a text or file translation counts its words: each RicerRandom
    // adds its line's figures; Etichet shows them at the end.
    engine::WordCounts* conteggio = nullptr;
    void showWordCounts(const engine::WordCounts& counts);
    // The line translated into TestoOut and, with "inserimento pronuncia",
    // its transcription into frasePron and TestoPron.
    void showTranslation();

    void buildControls();

    Platform& platform_;
    ControlModel ui_;
    std::mt19937 rng_{20061};
    bool ended_ = false;
};

}  // namespace quenlor::shell
