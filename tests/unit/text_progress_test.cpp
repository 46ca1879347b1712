// The progress a routine reports: the report hears of each new thousandth
// once, and a stop once asked for holds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "text/progress.h"

using quenlor::text::Progress;

TEST(Progress, ReportsEachThousandthOnceAndAStopHolds) {
    std::vector<std::pair<int64_t, int64_t>> heard;
    Progress p([&](int64_t done, int64_t total) {
        heard.emplace_back(done, total);
        return done >= 5000;
    });
    for (int64_t i = 0; i < 4000; ++i) EXPECT_FALSE(p.at(i, 2'000'000));
    // 0..3999 of two million: thousandths 0 and 1 only.
    EXPECT_EQ(heard, (std::vector<std::pair<int64_t, int64_t>>{{0, 2'000'000}, {2000, 2'000'000}}));
    EXPECT_TRUE(p.at(6000, 2'000'000));
    EXPECT_TRUE(p.stopped());
    EXPECT_TRUE(p.at(6001, 2'000'000));
    EXPECT_EQ(heard.size(), 3u);  // not asked again once stopped

    // A total of nothing counts as the start; a short routine is told each step.
    heard.clear();
    Progress small([&](int64_t done, int64_t total) {
        heard.emplace_back(done, total);
        return false;
    });
    small.at(0, 0);
    for (int64_t i = 0; i < 3; ++i) small.at(i, 3);
    EXPECT_EQ(heard.size(), 3u);  // (0,0) and (0,3) share the thousandth 0

    Progress silent;
    EXPECT_FALSE(silent.at(1, 2));
    EXPECT_FALSE(silent.stopped());
}
