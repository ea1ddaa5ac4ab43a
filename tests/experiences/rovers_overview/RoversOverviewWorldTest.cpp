/*
 * Checks that the counts the rover views use, the hotspots built in the world and the localized
 * texts agree with one another. It builds the overview world once, collects the usable keys of a
 * language from its JSON file, and looks up keys composed from rover name and index. The same
 * per-rover counts drive both the text loop and the comparison with the live rovers, so a mismatch
 * on either side shows up here.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/rovers_overview/RoverSpots.h"
#include "experiences/rovers_overview/RoversOverviewHudBuilder.h"
#include "experiences/rovers_overview/RoversOverviewWorld.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Tenvar::Testing {
namespace {

// An entry with an empty text is left out, so an untranslated key counts as missing. A file that
// cannot be read gives an empty set, which the caller must check.
std::set<std::string> KeysOf(const std::string& language) {
    std::filesystem::path file = std::filesystem::path(Rv::Testing::ShippedContentDir()) / "Localization" / (language + ".json");
    // Four parent steps climb from this source file to the folder that holds both tests and
    // content; moving the test to another depth breaks this fallback.
    if (!std::filesystem::exists(file))
        file = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" /
               "Localization" / (language + ".json");
    std::ifstream in(file);
    std::set<std::string> keys;
    // With exceptions switched off, unreadable or malformed input gives a discarded value, which
    // the object check below turns into an empty set.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (!data.is_object()) return keys;
    for (const auto& item : data.value("items", nlohmann::json::array()))
        if (item.contains("key") && !item.value("value", std::string()).empty()) keys.insert(item["key"].get<std::string>());
    return keys;
}

class RoversWorld : public Rv::Testing::UiFixture {};

// Each rover's hotspots as the views list them: a camera pose each, the parts hidden until shown,
// and a title and a description in every language.
TEST_F(RoversWorld, EveryHotspotHasItsPoseItsPartsAndItsTextsInFiveLanguages) {
    // Declared outside the block because its rovers are read after the build scope has closed.
    RoversOverviewWorld world;
    {
        Rv::Runtime::BuildScope build;
        world = BuildRoversOverviewWorld(Make("Stage"), {.sideBySide = true, .withHelicopter = true});
    }
    ASSERT_TRUE(world.ingenuity);
    // This array, the names below and kRoverHotspotCounts share one index, so all three must keep
    // the same order.
    RoverController* rovers[3] = {world.perseverance.Get(), world.opportunity.Get(), world.sojourner.Get()};
    const char* types[3] = {"PERSEVERANCE", "OPPORTUNITY", "SOJOURNER"};
    for (const char* language : {"en", "zh", "es", "pt", "pl"}) {
        SCOPED_TRACE(language);
        const std::set<std::string> keys = KeysOf(language);
        // Stops here, since an empty set would otherwise report a failure for every key.
        ASSERT_FALSE(keys.empty());
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < kRoverHotspotCounts[r]; ++i)
                for (const char* kind : {"TITLE", "DESC"}) {
                    // Indexes start at zero: r = 0, i = 0 with TITLE gives
                    // ROVER_HOTSPOT_TITLE_PERSEVERANCE_0.
                    const std::string key = std::string("ROVER_HOTSPOT_") + kind + "_" + types[r] + "_" + std::to_string(i);
                    EXPECT_TRUE(keys.count(key)) << key;
                }
        for (const char* key : {"ROVER_HOTSPOT_TITLE_PERSEVERANCE_12", "ROVER_HOTSPOT_DESC_INGENUITY_0",
                                "DRIVE_THE_ROVERS_PERSEVERANCE_CAMERA_INFO", "DRIVE_THE_ROVERS_PERSEVERANCE_ARM_INFO",
                                "PERSEVERANCE_AND_CURIOSITY", "OPPORTUNITY_AND_SPIRIT", "SOJOURNER", "PERSEVERANCE"})
            EXPECT_TRUE(keys.count(key)) << key;
    }
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(types[r]);
        rovers[r]->SetControlEnabled(false);  // initializes the rover and its parts
        // The cast gives null for any other kind of spots, so the assertion must come before the
        // list is read.
        const auto* spots = dynamic_cast<const RoverSpots*>(rovers[r]->Spots());
        ASSERT_NE(spots, nullptr);
        ASSERT_EQ(static_cast<int>(spots->Spots().size()), kRoverHotspotCounts[r]) << "the views' lists match the rover's";
        for (const RoverSpot& spot : spots->Spots()) {
            EXPECT_TRUE(spot.targetTransform);
            // A part is optional for a spot, while a target transform is required.
            if (spot.partHighlight) {
                EXPECT_FALSE(spot.partHighlight->GetGameObject().ActiveSelf()) << "hidden until shown";
            }
        }
    }
}

}  // namespace
}  // namespace Tenvar::Testing
