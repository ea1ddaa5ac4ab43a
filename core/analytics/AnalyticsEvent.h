#pragma once
// Usage events and the names the analytics service receives (the value names, in lower case).
#include <cstdint>
#include <string_view>

namespace Tenvar {

enum class AnalyticsEvent : int32_t {
    none = 0,
    timeline_opened = 1,
    timeline_scroll_used = 2,
    timeline_scroll_down = 3,
    timeline_filter_used = 4,
    timeline_menu_opened = 5,
    timeline_event_opened = 20,
    timeline_event_scroll_used = 21,
    timeline_event_scroll_down = 22,
    timeline_event_play_click = 23,
    timeline_event_video_opened = 24,
    timeline_event_gallery_opened = 25,
    quiz_complete = 40,
    ar_scene_opened = 50,
    ar_warning_accepted = 51,
    ar_ground_set = 52,
    ar_surface_become_valid = 53,
    ar_scale_used = 54,
    ar_rotation_used = 55,
    ar_placed = 56,
    exp_navigation_list_opened = 100,
    exp_navigation_arrow_used = 101,
    scene_exit = 102,
    mission_task_complete = 200,
    mission_failed = 201,
    mission_succeded = 202,
    portal_user_inside = 300,
    landing_selected = 400,
    landing_task_complete = 401,
    landing_failed = 402,
    landing_succeded = 403,
    rocket_launched = 500,
    drive_camera_enabled = 600,
    drive_arm_enabled = 601,
    meet_rover_selected = 700,
};

std::string_view EnumName(AnalyticsEvent e) noexcept;

/// What the core needs of the analytics controller, which lives in a higher layer.
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(AnalyticsEvent type) = 0;
    virtual void LogEvent(AnalyticsEvent type, std::string_view parameterName, std::string_view parameterValue) = 0;
    virtual void LogCurrentPageEvent(AnalyticsEvent type) = 0;
};

}  // namespace Tenvar
