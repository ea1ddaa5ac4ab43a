/*
 * Turns an analytics event into its text name through a switch built by a macro. Each name is the
 * enumerator's own spelling, so renaming an enumerator also changes the text returned for it.
 */
#include "core/analytics/AnalyticsEvent.h"

namespace Tenvar {

std::string_view EnumName(AnalyticsEvent e) noexcept {
    switch (e) {
// The # operator makes a string literal of the argument: quiz_complete returns "quiz_complete".
// Literals last for the whole program, so the returned view never dangles.
#define RV_NAME(n) \
    case AnalyticsEvent::n: return #n;
        RV_NAME(none) RV_NAME(timeline_opened) RV_NAME(timeline_scroll_used) RV_NAME(timeline_scroll_down)
        RV_NAME(timeline_filter_used) RV_NAME(timeline_menu_opened) RV_NAME(timeline_event_opened)
        RV_NAME(timeline_event_scroll_used) RV_NAME(timeline_event_scroll_down)
        RV_NAME(timeline_event_play_click) RV_NAME(timeline_event_video_opened)
        RV_NAME(timeline_event_gallery_opened) RV_NAME(quiz_complete) RV_NAME(ar_scene_opened)
        RV_NAME(ar_warning_accepted) RV_NAME(ar_ground_set) RV_NAME(ar_surface_become_valid)
        RV_NAME(ar_scale_used) RV_NAME(ar_rotation_used) RV_NAME(ar_placed)
        RV_NAME(exp_navigation_list_opened) RV_NAME(exp_navigation_arrow_used) RV_NAME(scene_exit)
        RV_NAME(mission_task_complete) RV_NAME(mission_failed) RV_NAME(mission_succeded)
        RV_NAME(portal_user_inside) RV_NAME(landing_selected) RV_NAME(landing_task_complete)
        RV_NAME(landing_failed) RV_NAME(landing_succeded) RV_NAME(rocket_launched)
        RV_NAME(drive_camera_enabled) RV_NAME(drive_arm_enabled) RV_NAME(meet_rover_selected)
#undef RV_NAME
    }
    // Reached by a value that matches no enumerator, such as a number cast to the type; the caller
    // gets an empty view.
    return {};
}

}  // namespace Tenvar
