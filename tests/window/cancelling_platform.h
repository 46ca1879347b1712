#pragma once
// The headless platform whose progress asks to cancel at its `cancelAt`-th
// call (never when 0); it keeps the count of calls, the last caption and
// whether it has cancelled.
#include <cstdint>
#include <ostream>
#include <string>

#include "script/headless_platform.h"

namespace quenlor_test {

class CancellingPlatform : public quenlor::script::HeadlessPlatform {
public:
    explicit CancellingPlatform(std::ostream& out, int cancelAt = 0)
        : HeadlessPlatform(out), cancelAt(cancelAt) {}
    bool progress(const std::string& text, int64_t, int64_t) override {
        caption = text;
        if (++calls != cancelAt) return false;
        cancelled = true;
        return true;
    }
    // Cancels at the n-th call from now.
    void cancelIn(int n) {
        cancelAt = calls + n;
        cancelled = false;
    }
    int cancelAt;
    int calls = 0;
    bool cancelled = false;
    std::string caption;
};

}  // namespace quenlor_test
