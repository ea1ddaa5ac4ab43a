// The real app, killed at seeded random moments while a scripted session keeps saving (the lander
// crashed again and again, each crash a save). After every kill the save must parse whole and be
// no older than the newest save seen complete before the kill; the next start must not be kept
// out by the dead copy's lock. A short run by default; REDVALE_KILL_RUNS=1000 for the full count
// (REDVALE_KILL_BINARY names another redvale to kill, such as a copy that no rebuild replaces).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save/RedvaleSaveManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"

extern char** environ;

namespace Redvale {
namespace {

namespace fs = std::filesystem;

// Crash after crash in the lander game, each one written to the save.
std::string CrashLoopScript() {
    nlohmann::json steps = nlohmann::json::array(
        {{{"waitForVisible", "WarningView"}, {"timeout", 5}}, {{"wait", 0.8}}, {{"tapUI", "AcceptButton"}},
         {{"waitForVisible", "Step3"}, {"timeout", 8}}, {{"tap", {540, 960}}},
         {{"waitForVisible", "LaunchButton"}, {"timeout", 2}}, {{"wait", 0.5}}});
    for (int i = 0; i < 200; ++i)
        for (const nlohmann::json& step :
             {nlohmann::json{{"tapUI", "LaunchButton"}}, nlohmann::json{{"waitForVisible", "CommonDialog"}, {"timeout", 20}},
              nlohmann::json{{"wait", 0.5}}, nlohmann::json{{"tapUI", "Confirm"}},
              nlohmann::json{{"waitForVisible", "LaunchButton"}, {"timeout", 3}}, nlohmann::json{{"wait", 0.5}}})
            steps.push_back(step);
    return nlohmann::json{{"scene", "Level5"}, {"steps", steps}}.dump();
}

class KillTest : public ::testing::Test {
protected:
    KillTest() : root(Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-kill")) {
        std::ofstream(root / "crashes.json") << CrashLoopScript();
    }
    ~KillTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static const char* Binary() {
        const char* other = std::getenv("REDVALE_KILL_BINARY");
        return other && *other ? other : REDVALE_BINARY;
    }

    pid_t Start() const {
        const char* binary = Binary();
        const std::string script = (root / "crashes.json").string(), data = (root / "data").string(),
                          content = Rv::Testing::ShippedContentDir();
        // No run-time cap: a run ends by the kill or, rarely, by finishing its script.
        const char* args[] = {binary,           "--headless",    "--script",      script.c_str(),
                              "--data-dir",     data.c_str(),    "--content",     content.c_str(),
                              "--max-seconds",  "1000000",       nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (root / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        if (::posix_spawn(&pid, binary, &actions, nullptr, const_cast<char* const*>(args), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    std::string Stderr() const {
        std::ifstream err(root / "stderr.txt");
        std::stringstream text;
        text << err.rdbuf();
        return text.str();
    }

    fs::path SaveFile() const { return root / "data" / "Saves" / "save.dat"; }

    // The crashes in the save; 0 without a file; -1 (and a failure) when it is not one whole save.
    int Crashes(int run) const {
        std::ifstream in(SaveFile(), std::ios::binary);
        if (!in) return 0;
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        const auto parsed = Tenvar::Engine::RedvaleSaveManager::FromJSON(text.str(), &problems);
        if (!parsed || !problems.empty()) {
            ADD_FAILURE() << "run " << run << ": the save does not parse: " << text.str();
            return -1;
        }
        return parsed.value->landerFailsCount;
    }

    fs::path root;
};

TEST_F(KillTest, EveryKillLeavesAWholeSaveNoOlderThanTheLastOneCompleted) {
    const char* wanted = std::getenv("REDVALE_KILL_RUNS");
    const int runs = wanted ? std::max(1, std::atoi(wanted)) : 12;
    std::mt19937 random(20261226u);
    // Kills must land while saving goes on; the window widens when several land before any save
    // (a slow build, a loaded machine).
    int maxDelayMs = 1500;
    int sinceAdvance = 0, advanced = 0, ended = 0, last = 0;
    {
        // How long this build takes to its first save sets the window (a sanitizer build under load
        // is many times slower than a plain one).
        const pid_t pid = Start();
        ASSERT_GT(pid, 0) << "cannot start " << Binary();
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        while (Crashes(-1) == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
            // An app that cannot start (no content, a bad option) says why at once, not after the wait.
            if (::waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the app ended before saving: " << Stderr();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        last = Crashes(-1);
        ASSERT_GT(last, 0) << "no save within 120 s";
        maxDelayMs = std::max(maxDelayMs, static_cast<int>(took.count()) * 3);
    }
    for (int run = 0; run < runs; ++run) {
        const pid_t pid = Start();
        ASSERT_GT(pid, 0) << "cannot start " << Binary();
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(std::uniform_int_distribution<int>(0, maxDelayMs)(random));
        // Saves replace the file whole, so each read sees one completed save.
        int newestSeen = last;
        while (std::chrono::steady_clock::now() < until) {
            newestSeen = std::max(newestSeen, Crashes(run));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A run that finished its whole script before the kill came (the window had widened on a
        // loaded machine) is no failure: its save is checked all the same and the window narrows.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!WIFSIGNALED(status) && !finished) FAIL() << "run " << run << ": the app failed: " << Stderr();
        if (finished) {
            ++ended;
            maxDelayMs = std::max(1500, maxDelayMs / 2);
        }
        const int now = Crashes(run);
        ASSERT_GE(now, newestSeen) << "run " << run << ": the save went back";
        int leftovers = 0;  // a kill before the first save may come before the folder too
        std::error_code ec;
        for (fs::directory_iterator it(SaveFile().parent_path(), ec), end; !ec && it != end; it.increment(ec))
            if (it->path() != SaveFile()) ++leftovers;
        EXPECT_LE(leftovers, 1) << "run " << run << ": at most the killed copy's temporary file";
        if (now > last) {
            ++advanced;
            sinceAdvance = 0;
        } else if (++sinceAdvance >= 4) {
            maxDelayMs = std::min(maxDelayMs * 2, 20000);
            sinceAdvance = 0;
        }
        last = now;
    }
    EXPECT_GE(advanced, std::max(1, runs / 4)) << "the kills landed before saving began";
    EXPECT_LE(ended, runs / 10) << "most runs must end by the kill";
    RecordProperty("kills", runs);
    RecordProperty("crashes_saved", last);
    RecordProperty("ended_by_themselves", ended);
}

}  // namespace
}  // namespace Redvale
