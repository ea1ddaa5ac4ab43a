/*
 * Checks when a controller registers with the push service and what it hands over. A recording
 * service stands in for the real one, and the tests read back what it was given. Registration is
 * reached in two ways: after a delay on Android, or through a direct call to
 * InitializedPushNotifications. Both need a non-empty key, which KeyFromSetting reads from an
 * environment variable.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "services/analytics/PushNotificationsController.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

class PushNotificationsControllerTest : public Rv::Testing::EngineFixture {
protected:
    // The controller gets whatever push holds at the time of this call, so a test that replaces
    // push must do so first.
    PushNotificationsController& Controller(std::string key) {
        return *Make("Hub").AddComponent<PushNotificationsController>([&](PushNotificationsController& c) {
            c._key = std::move(key);
            c.service = push;
        });
    }
    std::shared_ptr<RecordingPushService> push = std::make_shared<RecordingPushService>();
};

TEST_F(PushNotificationsControllerTest, AndroidRegistersFiveSecondsAfterStartWhenAKeyIsSet) {
    struct Case {
        Rv::RuntimePlatform platform;
        const char* key;
        size_t registrations;
    };
    for (const Case& c :
         {Case{Rv::RuntimePlatform::Android, "app-key", 1}, Case{Rv::RuntimePlatform::Android, "", 0},
          Case{Rv::RuntimePlatform::LinuxPlayer, "app-key", 0},
          Case{Rv::RuntimePlatform::IPhonePlayer, "app-key", 0}}) {
        // The loop does not destroy the controllers of earlier cases, so a new recorder keeps
        // their registrations out of this count.
        push = std::make_shared<RecordingPushService>();
        Rv::Application::s.platform = c.platform;
        Controller(c.key);
        // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s mark.
        Seconds(4.9);
        EXPECT_TRUE(push->registrations.empty());
        Seconds(0.2);
        ASSERT_EQ(push->registrations.size(), c.registrations)
            << Rv::EnumName(c.platform) << " '" << c.key << "'";
        if (c.registrations) {
            EXPECT_EQ(push->registrations[0], "app-key");
            EXPECT_EQ(push->inFocusDisplaying, InFocusDisplayType::Notification);
            EXPECT_TRUE(push->openedHandler);
        }
    }
}

TEST_F(PushNotificationsControllerTest, ExplicitRegistrationNeedsAKey) {
    Rv::Application::s.platform = Rv::RuntimePlatform::IPhonePlayer;
    Controller("").InitializedPushNotifications();
    EXPECT_TRUE(push->registrations.empty());
    Controller("app-key").InitializedPushNotifications();
    EXPECT_EQ(push->registrations, std::vector<std::string>{"app-key"});
}

TEST_F(PushNotificationsControllerTest, KeyComesFromTheSetting) {
    ::setenv(PushNotificationsController::kKeySetting, "from-setting", 1);
    EXPECT_EQ(PushNotificationsController::KeyFromSetting(), "from-setting");
    ::unsetenv(PushNotificationsController::kKeySetting);
    // An unset variable reads as an empty key, the same value that blocks registration above.
    EXPECT_EQ(PushNotificationsController::KeyFromSetting(), "");
}

}  // namespace
}  // namespace Tenvar
