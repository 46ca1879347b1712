// The save either leaves the old file or puts the new one in its place, whole:
// a child process saves and is killed at random moments, or its writes fail
// part-way because of a file size limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;

namespace {

class SaveKill : public quenlor_test::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        // Capitals and blanks that the save removes, so old and new differ.
        char line[64];
        for (int i = 0; i < 40000; ++i) {
            std::snprintf(line, sizeof line, "Voce%06d = Parola %d\r\n", i, i % 977);
            oldContent += line;
        }
        voc = path("v.voc");
        put(path("v.PRC"), "");
        put(voc, oldContent);
        auto start = std::chrono::steady_clock::now();
        std::ostringstream out;
        save(out);
        saveTime = std::chrono::steady_clock::now() - start;
        newContent = get(voc);
        ASSERT_NE(newContent, oldContent);
        ASSERT_EQ(newContent.substr(0, 22), "voce000000=parola 0\r\nv");
    }

    // Opens v.voc and saves it; `beforeSave` runs between the two.
    template <typename F>
    bool save(std::ostream& out, F&& beforeSave) {
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        platform.queue(FileAnswer{voc});
        q.aprifile_Click();
        quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
        platform.queue(MsgAnswer::Yes);
        beforeSave();
        q.riorVoc_Click();
        return !q.saveFailed();
    }
    bool save(std::ostream& out) {
        return save(out, [] {});
    }

    // The vocabulary file is one of the two, whole; scratch files of killed
    // children are removed.
    void checkFile(const std::string& when) {
        std::string now = get(voc);
        EXPECT_TRUE(now == oldContent || now == newContent)
            << when << ": the file holds " << now.size()
            << " bytes, neither the old nor the new content";
        for (const auto& n : names())
            if (n != "v.voc" && n != "v.PRC") std::filesystem::remove(dir / n);
    }

    std::string voc, oldContent, newContent;
    std::chrono::steady_clock::duration saveTime{};
};

}  // namespace

TEST_F(SaveKill, KilledAtRandomMomentsOfTheSave) {
    std::mt19937 rng(12345);
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 3 / 2 + 1;
    std::uniform_int_distribution<long> delay(0, span);
    int oldSeen = 0, newSeen = 0;
    for (int round = 0; round < 20; ++round) {
        put(voc, oldContent);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            std::ostringstream out;
            save(out, [&] {
                char c = 'r';
                (void)!::write(ready[1], &c, 1);
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        (get(voc) == oldContent ? oldSeen : newSeen)++;
        checkFile("round " + std::to_string(round));
    }
    RecordProperty("old_file_kept", oldSeen);
    RecordProperty("new_file_in_place", newSeen);
}

TEST_F(SaveKill, WritesFailingPartWay) {
    std::mt19937 rng(777);
    std::uniform_int_distribution<rlim_t> limit(0, newContent.size() + 100);
    for (int round = 0; round < 16; ++round) {
        put(voc, oldContent);
        // Half of the children are stopped by the signal of the size limit,
        // the others see the write fail and must report it.
        const bool signalKills = round % 2 == 0;
        const rlim_t max = round == 0 ? 0 : limit(rng);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(report[0]);
            std::ostringstream out;
            bool ok = save(out, [&] {
                ::signal(SIGXFSZ, signalKills ? SIG_DFL : SIG_IGN);
                rlimit none{0, 0};
                ::setrlimit(RLIMIT_CORE, &none);
                rlimit r{max, max};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
            std::string text = out.str();
            (void)!::write(report[1], text.data(), text.size());
            ::_exit(ok ? 0 : 3);
        }
        ::close(report[1]);
        std::string messages;
        char buf[4096];
        for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;)
            messages.append(buf, size_t(n));
        ::close(report[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string when =
            "round " + std::to_string(round) + ", limit " + std::to_string(max);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
            EXPECT_EQ(get(voc), oldContent) << when;
            EXPECT_NE(
                messages.find("Errore!! File troppo grande - il vocabolario non è stato salvato"),
                std::string::npos)
                << when << "\n"
                << messages;
            EXPECT_EQ(names(), (std::vector<std::string>{"v.PRC", "v.voc"})) << when;
        } else if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << when;
            EXPECT_EQ(get(voc), newContent) << when;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << when;
            EXPECT_EQ(get(voc), oldContent) << when;
        }
        checkFile(when);
    }
}
