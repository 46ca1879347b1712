// The save and the commands around it under hostile conditions: killed
// saves, scratch files of other saves, paths near the system's limit, a full
// disk, a read-only folder, two programs on one file, a file-size limit, and
// memory running out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <new>
#include <random>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;
using quenlor::vocab::ReplacingWriter;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// What a child process reports: its exit status and what it wrote to the pipe.
struct Child {
    int status = 0;
    std::string report;
    bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

Child inChild(const std::function<int(std::string&)>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string report;
        int code = body(report);
        (void)!::write(pipeFds[1], report.data(), report.size());
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    Child c;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) c.report.append(buf, size_t(n));
    ::close(pipeFds[0]);
    ::waitpid(pid, &c.status, 0);
    return c;
}

std::string numbered(int count, const char* format) {
    std::string s;
    char line[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, format, i);
        s += line;
    }
    return s;
}

class SaveHardening : public quenlor_test::Folder {
protected:
    void TearDown() override {
        ReplacingWriter::allowUnnamedFiles(true);
        Folder::TearDown();
    }
    // Opens `voc` in a window of its own, adds `entry` (if any) and saves,
    // answering Yes to every question; the output goes to `out`.
    static bool openAddSave(
        const std::string& voc, const std::string& entry, std::ostream& out,
        const std::function<void()>& beforeSave = [] {}) {
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        platform.queue(FileAnswer{voc});
        q.aprifile_Click();
        if (!entry.empty()) q.appendEntry(entry);
        quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
        for (int i = 0; i < 3; ++i) platform.queue(MsgAnswer::Yes);
        beforeSave();
        q.riorVoc_Click();
        return !q.saveFailed();
    }
    void makeVocabulary(const std::string& content) {
        voc = path("v.voc");
        put(voc, content);
        put(path("v.PRC"), "");
    }
    std::string voc;
};

}  // namespace

TEST_F(SaveHardening, KilledSavesLeaveNoScratchFileBehind) {
    makeVocabulary(numbered(40000, "Voce%06d = Parola\r\n"));
    const std::string old = get(voc);
    auto start = std::chrono::steady_clock::now();
    std::ostringstream out;
    ASSERT_TRUE(openAddSave(voc, "", out));
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    std::mt19937 rng(4242);
    std::uniform_int_distribution<long> delay(0, span * 3 / 2 + 1);
    // Unnamed new files leave nothing; named ones are removed by the next save.
    for (bool unnamed : {true, false}) {
        int left = 0;
        for (int round = 0; round < 12; ++round) {
            put(voc, old);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(ready[0]);
                ReplacingWriter::allowUnnamedFiles(unnamed);
                std::ostringstream childOut;
                openAddSave(voc, "", childOut, [&] { (void)!::write(ready[1], "r", 1); });
                ::_exit(0);
            }
            ::close(ready[1]);
            char c;
            ASSERT_EQ(::read(ready[0], &c, 1), 1);
            ::close(ready[0]);
            ::usleep(static_cast<useconds_t>(delay(rng)));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            const Lines after = names();
            left += int(after.size()) - 2;
            // What the next save does first, for the vocabulary and then
            // for its fragments: stale scratch files go.
            for (const char* file : {"v.voc", "v.PRC"}) {
                ReplacingWriter w;
                ASSERT_TRUE(w.open(path(file))) << w.error();
            }
            std::string seen;
            for (const auto& n : after) seen += n + " ";
            EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc"}))
                << (unnamed ? "unnamed" : "named") << ", round " << round
                << ", after the kill: " << seen;
        }
        // An unnamed file has a name only between its link and its rename.
        if (unnamed) {
            EXPECT_LE(left, 1);
        }
        RecordProperty(unnamed ? "left_by_unnamed" : "left_by_named", left);
    }
}

TEST_F(SaveHardening, OnlyTheStaleScratchFilesOfThisFileAreRemoved) {
    makeVocabulary("b=2\r\na=1\r\n");
    ReplacingWriter::allowUnnamedFiles(false);
    for (const char* n : {"v.voc.tmp-Stale1", "v.voc.tmp-Live01", "w.voc.tmp-Other1",
                          "v.voc.tmp-longer1", "v.voc.tmp-"})
        put(path(n), "x");
    // Another program is writing this one: it holds the lock.
    int live = ::open(path("v.voc.tmp-Live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    std::ostringstream out;
    EXPECT_TRUE(openAddSave(voc, "c=3", out)) << out.str();
    ::close(live);
    EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc", "v.voc.tmp-", "v.voc.tmp-Live01",
                              "v.voc.tmp-longer1", "w.voc.tmp-Other1"}));
    EXPECT_EQ(get(voc), "a=1\r\nb=2\r\nc=3\r\n");
}

TEST_F(SaveHardening, APathCloseToTheSystemLimitStillSaves) {
    // Folders whose path leaves just room for "v.voc" within PATH_MAX.
    fs::path deep = dir;
    const size_t want = PATH_MAX - 1 - std::string("/v.voc").size() - 2;
    while (deep.string().size() + 1 < want) {
        size_t room = want - deep.string().size() - 1;
        deep /= std::string(std::min<size_t>(room, 200), 'd');
    }
    fs::create_directories(deep);
    const std::string longVoc = (deep / "v.voc").string();
    ASSERT_GT(longVoc.size() + std::string(".tmp-XXXXXX").size(), size_t(PATH_MAX - 1));
    put(longVoc, "b=2\r\n");
    put((deep / "v.PRC").string(), "ou=u\r\n");
    for (bool unnamed : {true, false}) {
        ReplacingWriter::allowUnnamedFiles(unnamed);
        std::ostringstream out;
        EXPECT_TRUE(openAddSave(longVoc, unnamed ? "a=1" : "c=3", out)) << out.str();
    }
    EXPECT_EQ(get(longVoc), "a=1\r\nb=2\r\nc=3\r\n");
    EXPECT_EQ(get((deep / "v.PRC").string()), "ou=u\r\n");
}

TEST_F(SaveHardening, AFullDiskKeepsTheOldFileAndTheEdits) {
    // A small file system of its own, mounted where only this process sees it.
    Child c = inChild([&](std::string& report) {
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            report = "cannot make a mount namespace";
            return 77;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
            report = "cannot mount a small tmpfs";
            return 77;
        }
        const std::string content = numbered(9000, "voce%06d=parola\r\n");  // 162 kB
        makeVocabulary(content);
        for (bool unnamed : {true, false}) {
            ReplacingWriter::allowUnnamedFiles(unnamed);
            std::ostringstream out;
            HeadlessPlatform quiet(out);
            Quenlor q(quiet);
            quiet.queue(FileAnswer{voc});
            q.aprifile_Click();
            q.appendEntry("zzz=ultima");
            quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
            quiet.queue(MsgAnswer::Yes);
            q.riorVoc_Click();
            report += out.str();
            if (!q.saveFailed() || q.vocabulary().count() != 9001 || q.modifiedMark() != 1)
                return 3;
            if (get(voc) != content) return 4;
            if (names() != Lines{"v.PRC", "v.voc"}) return 5;
        }
        return 0;
    });
    if (c.exited(77)) GTEST_SKIP() << c.report;
    EXPECT_TRUE(c.exited(0)) << "status " << c.status << "\n" << c.report;
    EXPECT_NE(
        c.report.find("Errore!! Spazio su disco esaurito - il vocabolario non è stato salvato"),
        std::string::npos)
        << c.report;
}

TEST_F(SaveHardening, AReadOnlyFolderKeepsTheOldFileAndTheEdits) {
    makeVocabulary("b=2\r\na=1\r\n");
    ::chmod(voc.c_str(), 0666);  // the file may be written, its folder not
    ::chmod(path("v.PRC").c_str(), 0666);
    ::chmod(dir.c_str(), 0555);
    Child c = inChild([&](std::string& report) {
        // The superuser may write anywhere: the child gives that up.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            report = "cannot leave the superuser";
            return 77;
        }
        for (bool unnamed : {true, false}) {
            ReplacingWriter::allowUnnamedFiles(unnamed);
            std::ostringstream out;
            HeadlessPlatform platform(out);
            Quenlor q(platform);
            platform.queue(FileAnswer{voc});
            q.aprifile_Click();
            q.appendEntry("c=3");
            quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
            platform.queue(MsgAnswer::Yes);
            q.riorVoc_Click();
            report += out.str();
            if (!q.saveFailed() || q.vocabulary().count() != 3 || q.vocabulary()[3] != "c=3")
                return 3;
        }
        return 0;
    });
    ::chmod(dir.c_str(), 0755);
    if (c.exited(77)) GTEST_SKIP() << c.report;
    EXPECT_TRUE(c.exited(0)) << "status " << c.status << "\n" << c.report;
    EXPECT_NE(c.report.find("Errore!! Permesso negato - il vocabolario non è stato salvato"),
              std::string::npos)
        << c.report;
    EXPECT_EQ(get(voc), "b=2\r\na=1\r\n");
    EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc"}));
}

TEST_F(SaveHardening, ASaveAsksBeforeWritingOverAFileChangedOnDisk) {
    makeVocabulary("b=2\r\na=1\r\n");
    std::ostringstream outA, outB;
    HeadlessPlatform pa(outA), pb(outB);
    Quenlor a(pa), b(pb);
    for (auto [q, p] : {std::pair{&a, &pa}, {&b, &pb}}) {
        p->queue(FileAnswer{voc});
        q->aprifile_Click();
    }
    auto save = [](Quenlor& q, HeadlessPlatform& p, std::initializer_list<MsgAnswer> answers) {
        for (MsgAnswer m : answers) p.queue(m);
        quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
        q.riorVoc_Click();
    };
    const std::string question = "è stato cambiato su disco dopo l'apertura";
    // A saves twice: its own saves do not count as changes.
    a.appendEntry("c=3");
    save(a, pa, {MsgAnswer::Yes});
    save(a, pa, {MsgAnswer::Yes});
    EXPECT_EQ(outA.str().find(question), std::string::npos) << outA.str();
    EXPECT_EQ(get(voc), "a=1\r\nb=2\r\nc=3\r\n");

    // B opened the file before A saved: it asks. No writes nothing and keeps
    // B's edits; Yes writes B's table.
    b.appendEntry("d=4");
    save(b, pb, {MsgAnswer::Yes, MsgAnswer::No});
    EXPECT_NE(
        outB.str().find("msgbox icon=exclamation buttons=yesno title=\"\" text=\"Attenzione!!... "
                        "il file " +
                        voc + " " + question),
        std::string::npos)
        << outB.str();
    EXPECT_EQ(get(voc), "a=1\r\nb=2\r\nc=3\r\n");
    EXPECT_TRUE(b.saveFailed());
    EXPECT_EQ(b.modifiedMark(), 1);
    EXPECT_EQ(b.vocabulary()[b.vocabulary().count()], "d=4");
    EXPECT_FALSE(b.c("riorVoc").checked());
    // A's save wrote the fragment file too: B asks about it as well.
    save(b, pb, {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(get(voc), "a=1\r\nb=2\r\nd=4\r\n");
    EXPECT_NE(outB.str().find(path("v.PRC") + " " + question +
                              ", forse da un altro programma: lo sovrascrivo con i frammenti "
                              "in memoria?"),
              std::string::npos)
        << outB.str();
    EXPECT_FALSE(b.saveFailed());

    // An editor writing the file in place counts as well.
    put(voc, "e=5\r\n");
    outB.str("");
    save(b, pb, {MsgAnswer::Yes, MsgAnswer::No});
    EXPECT_NE(outB.str().find(question), std::string::npos);
    EXPECT_EQ(get(voc), "e=5\r\n");
}

TEST_F(SaveHardening, TwoProgramsSavingOneFileAtOnce) {
    const std::string base = numbered(20000, "voce%06d=parola\r\n");
    makeVocabulary(base);
    // Each program adds its own last entry and saves again and again.
    const std::string mine[2] = {"zz1=uno", "zz2=due"};
    pid_t pids[2];
    for (int k = 0; k < 2; ++k) {
        pids[k] = ::fork();
        ASSERT_GE(pids[k], 0);
        if (pids[k] == 0) {
            ReplacingWriter::allowUnnamedFiles(k == 0);  // one of each kind
            for (int i = 0; i < 8; ++i) {
                std::ostringstream out;
                openAddSave(voc, mine[k], out);
            }
            ::_exit(0);
        }
    }
    for (pid_t p : pids) {
        int status = 0;
        ::waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The file is whole: the base and the entries that the last save held.
    const std::string now = get(voc);
    ASSERT_GE(now.size(), base.size());
    EXPECT_EQ(now.substr(0, base.size()), base);
    const std::string tail = now.substr(base.size());
    EXPECT_TRUE(tail == "zz1=uno\r\n" || tail == "zz2=due\r\n" || tail == "zz1=uno\r\nzz2=due\r\n")
        << tail;
    EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc"}));
}

TEST_F(SaveHardening, AFileSizeLimitIsReportedAndTheEditsKept) {
    // The program itself, as users start it, under a limit that the save and
    // the translation file both pass.
    makeVocabulary(numbered(40000, "voce%06d=parola\r\n"));
    const std::string old = get(voc);
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "casa casa\r\n";
    put(path("t.txt"), text);
    put(path("limite.qscript"),
        "answer file v.voc\nclick aprifile\n"
        "answer input \"nuova\"\nanswer input \"new\"\nanswer input \"\"\nclick aggVoc\n"
        "answer yes\nclick riorVoc\nvar VocModificato\nvar TotVoc\n"
        "answer file t.txt\nclick tradFil\n");
    Child c = inChild([&](std::string&) {
        ::chdir(dir.c_str());
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        rlimit r{65536, 65536};
        ::setrlimit(RLIMIT_FSIZE, &r);
        int fd = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::execl(QUENLOR_BINARY, "quenlor", "--script", "limite.qscript", nullptr);
        return 127;
    });
    const std::string out = get(path("out.txt"));
    EXPECT_TRUE(c.exited(0)) << "status " << c.status << "\n" << out;
    EXPECT_NE(out.find("Errore!! File troppo grande - il vocabolario non è stato salvato"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("VocModificato=1\nTotVoc=40001\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Errore!! File troppo grande: " + path("t.ASC")), std::string::npos) << out;
    EXPECT_EQ(get(voc), old);
    for (const auto& n : names()) EXPECT_EQ(n.find(".tmp-"), std::string::npos) << n;
}

namespace {

// A platform on which every file dialog runs out of memory.
class StarvedPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    std::optional<std::string> fileDialog(quenlor::shell::FileDialogKind, const std::string&,
                                          const std::string&) override {
        throw std::bad_alloc();
    }
};

}  // namespace

TEST(MemoryExhausted, TheCommandEndsWithAMessageAndTheProgramGoesOn) {
    std::ostringstream out;
    StarvedPlatform platform(out);
    Quenlor q(platform);
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(std::vector<std::string>{"casa=house"});
    EXPECT_TRUE(q.click("aprifile"));
    EXPECT_FALSE(q.ended());
    EXPECT_NE(out.str().find("msgbox icon=critical buttons=ok title=\"\" text=\"Errore!! Memoria "
                             "esaurita - il comando è stato interrotto\""),
              std::string::npos)
        << out.str();
    EXPECT_EQ(q.vocabulary()[1], "casa=house");
    EXPECT_TRUE(q.click("tradFil"));  // the window still takes commands
}

TEST_F(SaveHardening, ALongFileNameStillGetsAScratchName) {
    // A link with a short name to a file whose name leaves no room for
    // ".tmp-XXXXXX": the scratch name is a hash of it instead.
    const std::string longName = std::string(NAME_MAX - 4, 'n') + ".voc";
    put(path(longName), "b=2\r\n");
    fs::create_symlink(longName, dir / "v.voc");
    put(path("v.PRC"), "");
    for (bool unnamed : {true, false}) {
        ReplacingWriter::allowUnnamedFiles(unnamed);
        std::ostringstream out;
        EXPECT_TRUE(openAddSave(path("v.voc"), unnamed ? "a=1" : "c=3", out)) << out.str();
    }
    EXPECT_EQ(get(path(longName)), "a=1\r\nb=2\r\nc=3\r\n");
    EXPECT_TRUE(fs::is_symlink(dir / "v.voc"));
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(SaveHardening, AFileWithoutLineEndsIsRefusedWithoutFillingMemory) {
    // 4 GB of zero bytes that take no room on disk: reading stops at the
    // first line's limit.
    for (const char* name : {"vuoto.voc", "vuoto.PRC"}) {
        int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(4) << 30), 0);
        ::close(fd);
    }
    quenlor::vocab::Store slots;
    auto r = quenlor::vocab::loadVocabulary(path("vuoto.voc"), slots, 500000);
    EXPECT_EQ(r.status, quenlor::vocab::LoadResult::Status::LineTooLong);
    std::vector<std::string> lines;
    std::string error;
    EXPECT_FALSE(quenlor::vocab::loadLines(path("vuoto.PRC"), lines, error));
    EXPECT_EQ(error, "una riga supera 65536 caratteri");
    EXPECT_TRUE(lines.empty());
}
