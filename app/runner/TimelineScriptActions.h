#pragma once
// Script verbs for the main menu's timeline, and its part of the UI dump.
#include <iosfwd>

namespace Redvale {

/// Registers scrollTimeline, tapThumbnail, tapFilter, expectTimelineCentre, ifScene and
/// returnToMainMenu. Safe to call again.
void RegisterTimelineScriptActions();

/// Prints the live thumbnails' titles, top to bottom, the one nearest the centre marked.
void DumpTimeline(std::ostream& out);

}  // namespace Redvale
