#pragma once
// The progress of one long command on the platform's dialog: the routine's
// loop reports through progress() (or at()), the algorithms it calls take
// the same text::Progress, and the dialog goes away when this does, however
// the command ends. The platform shows it only once the command has lasted
// about a second.
#include <string>
#include <utility>

#include "shell/platform.h"
#include "text/progress.h"

namespace quenlor::shell {

class CommandProgress {
public:
    CommandProgress(Platform& platform, std::string caption)
        : platform_(platform),
          caption_(std::move(caption)),
          progress_([this](int64_t done, int64_t total) {
              return platform_.progress(caption_, done, total);
          }) {}
    ~CommandProgress() { platform_.progressEnd(); }
    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    text::Progress& progress() { return progress_; }
    // True once the user has cancelled.
    bool at(int64_t done, int64_t total) { return progress_.at(done, total); }
    bool cancelled() const { return progress_.stopped(); }

private:
    Platform& platform_;
    std::string caption_;
    text::Progress progress_;
};

}  // namespace quenlor::shell
