#pragma once
// How a long routine tells how far it has got, and learns that it is to stop:
// the front end hands it a report (the window's progress dialog with its
// cancel button) and the routine stays free of any toolkit. Without a report
// nothing is told and nothing stops.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace quenlor::text {

class Progress {
public:
    // Told `done` of `total`; true when the routine is to stop.
    using Report = std::function<bool(int64_t done, int64_t total)>;

    Progress() = default;
    explicit Progress(Report report) : report_(std::move(report)) {}

    // The routine has done `done` of `total`, counting up. The report hears
    // of it only when the share in thousandths has changed since it last
    // heard, so that a routine may call this for every item it handles: most
    // calls only compare. True from the first report that asked to stop on.
    bool at(int64_t done, int64_t total) {
        if (done < next_ && total == total_) return false;
        return reach(done, total);
    }
    bool stopped() const { return stopped_; }

private:
    bool reach(int64_t done, int64_t total) {
        if (stopped_) return true;
        total_ = total;
        if (!report_) {
            next_ = kNever;
            return false;
        }
        const int64_t share = total > 0 ? std::min<int64_t>(done * 1000 / total, 1000) : 0;
        // The first `done` of the next thousandth.
        next_ = total > 0 && share < 1000 ? ((share + 1) * total + 999) / 1000 : kNever;
        if (share == shown_) return false;
        shown_ = share;
        stopped_ = report_(done, total);
        if (stopped_) next_ = std::numeric_limits<int64_t>::min();  // every call answers
        return stopped_;
    }

    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
    Report report_;
    int64_t shown_ = -1;
    int64_t next_ = 0;  // below it, with the same total, the share is still shown_
    int64_t total_ = -1;
    bool stopped_ = false;
};

}  // namespace quenlor::text
