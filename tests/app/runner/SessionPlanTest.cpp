/*
 * Checks how parsed options become a SessionPlan before anything is played: which script and start
 * scene it takes, whether the run is limited, and what happens to the data folder. The fixture
 * builds a small throwaway install for each test, and Plan() passes arguments through ParseOptions
 * and then PlanSession, with messages going to err. The last test needs no fixture: it checks the
 * folders derived from an executable's path.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/ContentLocation.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "engine/headless/HeadlessPlatform.h"

namespace Redvale {
namespace {

// A data folder laid out as an install is: content/ and, when asked for, scenarios/tour.json.
class SessionPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-plan-test");
        std::filesystem::create_directories(root / "content");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void WriteTour() {
        std::filesystem::create_directories(root / "scenarios");
        std::ofstream(root / "scenarios" / "tour.json") << R"({"scene": "MainMenu", "steps": [{"frames": 1}]})";
    }
    // Returns null when the session is refused; callers print err to show why. The --data-dir
    // added here keeps each plan's data under root, which TearDown removes.
    std::unique_ptr<SessionPlan> Plan(std::vector<std::string> args, Backend backend = Backend::Headless) {
        args.insert(args.end(), {"--data-dir", (root / "data").string()});
        const ParseResult parsed = ParseOptions(args, (root / "content").string());
        EXPECT_EQ(parsed.error, "");
        return PlanSession(backend, parsed.options, err);
    }

    std::filesystem::path root;
    std::ostringstream err;
};

// One row of the tour table: the arguments, whether tour.json exists beside content/, and whether
// the plan must choose it.
struct TourCase {
    const char* name;
    std::vector<std::string> args;
    bool tourThere;
    bool playsTour;
};

class TourChoice : public SessionPlanTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(TourChoice, OnlyAnUnboundedHeadlessRunWithoutAScriptPlaysTheTourBesideTheContent) {
    if (GetParam().tourThere) WriteTour();
    const auto plan = Plan(GetParam().args);
    ASSERT_NE(plan, nullptr) << err.str();
    const std::string tour = (root / "scenarios" / "tour.json").string();
    if (GetParam().playsTour) {
        ASSERT_TRUE(plan->scriptPath.has_value());
        EXPECT_EQ(*plan->scriptPath, tour);
        ASSERT_NE(plan->script, nullptr);
        EXPECT_EQ(plan->startScene, "MainMenu") << "the tour's own start scene";
    } else {
        // Other script choices are left open here: the check fails only if the plan picked the
        // tour.
        EXPECT_FALSE(plan->scriptPath.has_value() && *plan->scriptPath == tour);
    }
}

// Three rows add one bound each while the tour file is there, so the bound alone must keep the
// tour from playing. The name becomes part of the test's name, so it has to be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, TourChoice,
    ::testing::Values(TourCase{"NoLimit", {}, true, true}, TourCase{"NoTourFile", {}, false, false},
                      TourCase{"Frames", {"--frames", "3"}, true, false},
                      TourCase{"Seconds", {"--seconds", "1"}, true, false},
                      TourCase{"Until", {"--until", "ready"}, true, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SessionPlanTest, TheSceneOptionWinsOverTheScriptsOwn) {
    const std::string script = (root / "s.json").string();
    std::ofstream(script) << R"({"scene": "MainMenu", "steps": []})";
    auto plan = Plan({"--script", script});
    ASSERT_NE(plan, nullptr) << err.str();
    EXPECT_EQ(plan->startScene, "MainMenu");
    // A script by itself does not make a run limited; the --frames 2 given below does.
    EXPECT_FALSE(plan->limited);
    // The right side of an assignment runs first, so without this reset the second Plan() would
    // meet the first plan's lock on the same folder.
    plan.reset();  // a plan holds the data folder's lock
    plan = Plan({"--script", script, "--scene", "Initialization", "--frames", "2"});
    ASSERT_NE(plan, nullptr) << err.str();
    EXPECT_EQ(plan->startScene, "Initialization");
    EXPECT_TRUE(plan->limited);
}

TEST_F(SessionPlanTest, ATemporaryDataFolderIsMadeAndGoesWithAnUnplayedPlan) {
    auto plan = Plan({"--temp-data", "--frames", "1"});
    ASSERT_NE(plan, nullptr) << err.str();
    // Copied out, because the path is needed after the plan is gone.
    const std::filesystem::path data = plan->dataDir;
    EXPECT_NE(data, root / "data") << "--temp-data takes a fresh folder";
    EXPECT_TRUE(std::filesystem::is_directory(data));
    plan.reset();
    EXPECT_FALSE(std::filesystem::exists(data));
    // Plan() passed --data-dir too, so this shows that --temp-data leaves that folder uncreated.
    EXPECT_FALSE(std::filesystem::exists(root / "data"));

    plan = Plan({"--frames", "1"});
    ASSERT_NE(plan, nullptr);
    plan.reset();
    EXPECT_TRUE(std::filesystem::is_directory(root / "data")) << "a kept data folder stays";
}

TEST_F(SessionPlanTest, AFolderThatCannotBeMadeEndsThePlanWithOneLine) {
    // A regular file cannot be a parent directory, so creating file/data fails whatever rights the
    // user has.
    std::ofstream(root / "file") << "in the way";
    const ParseResult parsed = ParseOptions({"--data-dir", (root / "file" / "data").string()}, (root / "content").string());
    EXPECT_EQ(PlanSession(Backend::Headless, parsed.options, err), nullptr);
    const std::string said = err.str();
    // rfind from position 0 can match only at the start, which makes this a prefix test and leaves
    // the rest of the message open.
    EXPECT_EQ(said.rfind("redvale: cannot create data folder '", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(ContentLocation, DataAndModulesLiveBesideTheExecutablesFolder) {
    // The executable's name and its folder are both dropped: /opt/rv/bin/redvale becomes /opt/rv,
    // and share/redvale is added. The build tree's app folder is treated the same way.
    EXPECT_EQ(DataFolderFor("/opt/rv/bin/redvale"), std::filesystem::path("/opt/rv/share/redvale"));
    EXPECT_EQ(DataFolderFor("/src/build/default/app/redvale"), std::filesystem::path("/src/build/default/share/redvale"));
    EXPECT_EQ(ModuleFolderFor("/opt/rv/bin/redvale"), std::filesystem::path("/opt/rv/lib/redvale"));
    EXPECT_EQ(ModuleFolderFor("/src/build/default/app/redvale"), std::filesystem::path("/src/build/default/lib/redvale"));
    const std::filesystem::path self = RunningExecutable("not-this");
    EXPECT_TRUE(self.is_absolute());
    // The path comes from the running process and not from the argument, so renaming the test
    // program breaks this line.
    EXPECT_EQ(self.filename(), "app_tests");
    EXPECT_EQ(DefaultContentDir("x"), DataFolderFor(self) / "content");
}

}  // namespace
}  // namespace Redvale
