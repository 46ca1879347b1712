#pragma once
// How a long routine tells how far it has got, and learns that it is to stop:
// the front end hands it a report (the window's progress dialog with its
// cancel button) and the routine stays free of any toolkit. Without a report
// nothing is told and nothing stops.
#include <cstdint>
#include <functional>
#include <utility>

namespace quenlor::text {

class Progress {
public:
    // Told `done` of `total`; true when the routine is to stop.
    using Report = std::function<bool(int64_t done, int64_t total)>;

    Progress() = default;
    explicit Progress(Report report) : report_(std::move(report)) {}

    // The routine has done `done` of `total`. The report hears of it only
    // when the share in thousandths has changed since it last heard, so that
    // a routine may call this for every item it handles. True from the first
    // report that asked to stop on.
    bool at(int64_t done, int64_t total) {
        if (stopped_ || !report_) return stopped_;
        const int64_t share = total > 0 ? done * 1000 / total : 0;
        if (share == shown_) return false;
        shown_ = share;
        stopped_ = report_(done, total);
        return stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    Report report_;
    int64_t shown_ = -1;
    bool stopped_ = false;
};

}  // namespace quenlor::text
