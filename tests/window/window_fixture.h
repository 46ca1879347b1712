#pragma once
// The window on the headless platform, with its recorded output, and a
// table filled from a list of entries.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"

namespace quenlor_test {

class Window : public ::testing::Test {
protected:
    // The entries into slots 1, 2, ...; TotVoc is their count.
    void fill(std::initializer_list<const char*> entries) {
        quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(
            std::vector<std::string>(entries.begin(), entries.end()));
    }
    std::ostringstream out;
    quenlor::script::HeadlessPlatform platform{out};
    quenlor::shell::Quenlor q{platform};
};

}  // namespace quenlor_test
