// The window's use of the pronunciation files: the transcription of a line
// and the sort-and-write of the fragment list.
#include <cerrno>
#include <new>

#include "pronunciation/fragment_file.h"
#include "pronunciation/transcription.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::shell {

void Quenlor::InserimentoPronuncia() {
    // The file is read anew on every call, so a fragment file just written
    // is in use from the next line on; a command that transcribes many
    // lines holds it read for its duration (FrammentiLetti). On any failure
    // the caller's text stays as it was.
    const bool inverted = c("verstrad").checked();
    std::vector<std::string> read;
    std::string error;
    try {
        const std::vector<std::string>* lines = FrammentiLetti ? &*FrammentiLetti : &read;
        if (FrammentiLetti || vocab::loadLines(pronunciationPath(inverted), read, error))
            line.frasePron = pronunciation::transcribe(line.frasePron, *lines, inverted);
    } catch (const std::bad_alloc&) {
        error = text::describeError(ENOMEM);
    } catch (const pronunciation::TranscriptionTooLong& e) {
        error = e.what();
    }
    if (!error.empty()) msg("Errore!! " + error, MsgButtons::Ok, MsgIcon::Exclamation);
}

void Quenlor::formFram() {
    line.frase = pronunciation::formatFragment(line.frase);
}

text::Encoding Quenlor::fragmentEncoding(bool inverted) {
    // The file keeps its encoding; a new one (or one of plain ASCII) takes
    // the vocabulary's.
    const std::string path = pronunciationPath(inverted);
    return text::fileEncoding(text::nativePath(path)).value_or(Vocaboli.encoding());
}

bool Quenlor::ScriviPronuncia() {
    const std::vector<std::string> before = c("ListPron").items();
    std::vector<std::string> items = before;
    const bool written = ScriviPronuncia(c("verstrad").checked(), items);
    c("ListPron").setItems(std::move(items));
    noteFragments(before);  // the sorted list joins the last step
    return written;
}

bool Quenlor::ScriviPronuncia(bool inverted, std::vector<std::string>& list) {
    ErrPronuncia.clear();
    auto& scratch = c("ListPron2");
    // ListPron2 keeps its items sorted ignoring case; they are handed to it
    // in that order already, so that each lands at its end.
    scratch.setItems(pronunciation::sortIgnoringCase(list));
    std::vector<std::string> items = scratch.items();
    pronunciation::exchangeSortByLength(items);
    list = items;

    const std::string path = pronunciationPath(inverted);
    PronunciaScritta = false;
    if (!pronunciation::writeFragmentFile(path, pronunciation::fragmentFileLines(items),
                                          ErrPronuncia, fragmentEncoding(inverted)))
        return false;
    PronunciaScritta = true;
    std::vector<std::string> reloaded;
    if (!vocab::loadLines(path, reloaded, ErrPronuncia)) return false;
    list = std::move(reloaded);
    return true;
}

}  // namespace quenlor::shell
