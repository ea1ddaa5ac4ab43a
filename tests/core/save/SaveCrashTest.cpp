// Kills a process that keeps saving, at random moments, many times; after each kill the file
// must be a complete save, the one seen before or a newer one, never a torn mix.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save/RedvaleSaveManager.h"
#include "engine/headless/HeadlessPlatform.h"

extern char** environ;

namespace Tenvar::Engine {
namespace {

namespace fs = std::filesystem;

class SaveCrash : public ::testing::Test {
protected:
    SaveCrash() : root(Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-crash")) {}
    ~SaveCrash() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Starts the writer and waits until it has loaded the save; the pid, or -1.
    pid_t StartWriter(const char* mode) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string folder = root.string();
        char* args[] = {const_cast<char*>(SAVE_WRITER_CHILD), const_cast<char*>(folder.c_str()),
                        const_cast<char*>(mode), nullptr};
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, SAVE_WRITER_CHILD, &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) pid = -1;
        if (pid > 0) {
            pollfd p{pipeFds[0], POLLIN, 0};
            char byte = 0;
            if (::poll(&p, 1, 10000) != 1 || ::read(pipeFds[0], &byte, 1) != 1) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                pid = -1;
            }
        }
        ::close(pipeFds[0]);
        return pid;
    }

    // The number of complete versions in the file (0 when there is none yet); fails the test
    // when the file is not one complete version.
    int ReadVersion(int run) {
        const fs::path file = root / "Saves" / "save.dat";
        if (!fs::exists(file)) return 0;
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const auto parsed = RedvaleSaveManager::FromJSON(s.str());
        if (!parsed) {
            ADD_FAILURE() << "run " << run << ": unreadable save: " << parsed.error;
            return -1;
        }
        const RedvaleSaveContext& c = *parsed.value;
        const int n = c.defaultInt;
        bool complete = static_cast<int>(c.genericEntries.size()) == n;
        for (int i = 0; complete && i < n; ++i)
            complete = c.genericEntries[static_cast<size_t>(i)].id == "89G6HU6HN_" + std::to_string(i + 1) &&
                       c.genericEntries[static_cast<size_t>(i)].value == "True";
        if (!complete) ADD_FAILURE() << "run " << run << ": save is not one complete version (" << n << ")";
        return complete ? n : -1;
    }

    fs::path root;
};

TEST_F(SaveCrash, AKilledWriterLeavesThePreviousOrANewerCompleteSave) {
    constexpr int kRuns = 200;
    constexpr int kMinAdvanced = kRuns / 10;
    constexpr int kMaxRuns = 1000;
    std::mt19937 random(20240611u);
    // The kills must land while saving goes on, not only before it begins. How long a writer
    // needs to get going depends on the build and the machine's load, so the window widens
    // whenever kills keep landing before any new save.
    int maxDelayMicros = 6000;
    int sinceAdvance = 0;
    int version = 0;
    int advanced = 0;
    for (int run = 0; run < kMaxRuns && (run < kRuns || advanced < kMinAdvanced); ++run) {
        const pid_t pid = StartWriter(run % 2 == 0 ? "sync" : "async");
        ASSERT_GT(pid, 0) << "could not start " << SAVE_WRITER_CHILD;
        if (sinceAdvance >= 10) {
            maxDelayMicros = std::min(maxDelayMicros * 2, 200000);
            sinceAdvance = 0;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMicros)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the writer ended by itself";

        const int now = ReadVersion(run);
        int leftovers = 0;
        for (const auto& e : fs::directory_iterator(root / "Saves"))
            if (e.path().filename() != "save.dat") ++leftovers;
        // At most the killed writer's own temporary file: each start clears older ones.
        EXPECT_LE(leftovers, 1) << "run " << run;
        ASSERT_GE(now, version) << "run " << run << ": the save went back";
        if (now > version) {
            ++advanced;
            sinceAdvance = 0;
        } else {
            ++sinceAdvance;
        }
        version = now;
    }
    EXPECT_GE(advanced, kMinAdvanced) << "the kills landed before saving began";
}

}  // namespace
}  // namespace Tenvar::Engine
