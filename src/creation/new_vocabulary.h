#pragma once
// A new vocabulary beside the open one: the checks on its name, the choice of
// the entries it receives, and the making of its three files.
#include <cstdint>
#include <string>
#include <string_view>

namespace quenlor::creation {

// The longest name that opening accepts.
constexpr size_t kMaxNameLength = 8;

enum class NameFault { None, Empty, TooLong, Separator, ParentFolder, Dot, Control };
// `name` as it will be used (already trimmed). Control: a byte below 32 (CR,
// LF, tab, ...).
NameFault checkName(std::string_view name);

// Which entries of the open vocabulary the new one receives.
struct ExtractChoice {
    bool words[8] = {};         // [1..6]: lemmas of that many words; [7]: more than 6
    bool notations = false;     // entries holding "("
    bool dropRepeated = false;  // skip a lemma that repeats the start of the entry before
    std::string forbidden;      // entries holding this text are never copied (empty: none)
};

// 1 + the blanks of the lemma with its outer blanks removed.
int lemmaWordCount(std::string_view lemma);

// Whether `entry` goes into the new vocabulary; `previous` is the slot
// before it in the table. Entries without "=" (empty slots too) never do.
bool selectEntry(std::string_view entry, std::string_view previous, const ExtractChoice& choice);

// True when `folder` already holds `name` with the extension VOC, PRC or
// PRA in any letter case; `found` is then that file's name. False with
// `error` set when the folder cannot be read.
bool vocabularyFilesExist(const std::string& folder, const std::string& name, std::string& found,
                          std::string& error);

// The files NAME.VOC, NAME.PRC and NAME.PRA, made together: none of them
// may exist already, and unless finish() succeeds every one that was made
// is removed again (also by the destructor).
class NewVocabularyFiles {
public:
    NewVocabularyFiles() = default;
    ~NewVocabularyFiles();
    NewVocabularyFiles(const NewVocabularyFiles&) = delete;
    NewVocabularyFiles& operator=(const NewVocabularyFiles&) = delete;

    // `folder` ends with "/" or is empty; texts are Windows-1252.
    bool create(const std::string& folder, const std::string& name);
    // One line of the ".VOC" file, ended by CR LF.
    bool write(std::string_view line);
    bool finish();
    void discard();

    // The system's description of the first failure.
    const std::string& error() const { return error_; }

private:
    bool fail(int err);
    bool flush();

    static constexpr int kFiles = 3;
    int fd_[kFiles] = {-1, -1, -1};
    std::string path_[kFiles];  // native paths of the files made
    std::string buffer_;
    std::string error_;
};

}  // namespace quenlor::creation
