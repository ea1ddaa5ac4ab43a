/*
 * Feeds a video's subtitle lines to listeners as the playback time moves on. InitSubtitles or
 * SetSubtitles fills the cache, then Update passes the player's time to Step while it is playing.
 * currentSubtitleIndex only moves forward through the cache, so going back in time needs OnSeek to
 * start over. StopSubtitles sets a hold that OnSeek or a new set of lines lifts. Initialize must
 * have supplied the player, or Update does nothing.
 */
#include "services/video/SubtitlesController.h"

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/VideoPlayerManager.h"

namespace Tenvar {

namespace {
// Only the exact spelling is replaced: "Hi<br />there" becomes two lines, while "<br>" stays as
// text. Each break shrinks from six characters to one, so the reserved size is enough.
std::string WithLineBreaks(std::string_view text) {
    static constexpr std::string_view kBreak = "<br />";
    std::string out;
    out.reserve(text.size());
    for (size_t at = text.find(kBreak); at != std::string_view::npos; at = text.find(kBreak)) {
        out.append(text.substr(0, at)).push_back('\n');
        text.remove_prefix(at + kBreak.size());
    }
    out.append(text);
    return out;
}
}  // namespace

void SubtitlesController::Initialize(VideoPlayerManager& player) { _player = Rv::Ref<VideoPlayerManager>(&player); }

void SubtitlesController::InitSubtitles(std::string_view videoName) {
    // Reset before the lookup, so a video without subtitles also starts with no line and no hold.
    currentSubtitleIndex = -1;
    _stopped = false;
    const ZarodoRirodozozevoDaduvur* localization = Engine::AppManager::Localization();
    const std::optional<SubtitlesData> data =
        localization ? localization->GetVideoSubtitles(videoName) : std::optional<SubtitlesData>{};
    if (!data) {
        Rv::Debug::LogWarning(Rv::Str("Subtitles not found ", videoName));
        subtitlesCache.clear();
        return;
    }
    SetSubtitles(*data);
}

void SubtitlesController::SetSubtitles(const SubtitlesData& data) {
    subtitlesCache.clear();
    subtitlesCache.reserve(data.items.size());
    for (const SubtitleItem& item : data.items) subtitlesCache.push_back({item.start, item.end, WithLineBreaks(item.text)});
    currentSubtitleIndex = -1;
    _stopped = false;
}

// Does not search for the line at the new time; Step walks there from the first line.
void SubtitlesController::OnSeek() {
    onSubtitleUpdate.Raise(SubtitleNode{});
    currentSubtitleIndex = -1;
    _stopped = false;
}

void SubtitlesController::StopSubtitles() {
    onSubtitleUpdate.Raise(SubtitleNode{});
    currentSubtitleIndex = -1;
    // Without the hold, the next frame would walk the lines again from the first and show the
    // last one once more at the end of the video.
    _stopped = true;
}

// With lines starting at 1, 4 and 9 seconds and a seek to 10, three calls raise the three lines in
// turn. A line whose end has also passed is followed by the empty node in the same call.
void SubtitlesController::Step(double t) {
    if (_stopped || subtitlesCache.empty()) return;
    const auto next = static_cast<size_t>(currentSubtitleIndex + 1);
    if (next < subtitlesCache.size() && t > subtitlesCache[next].start) {
        currentSubtitleIndex = static_cast<int>(next);
        const SubtitleNode node = subtitlesCache[next];  // a handler may replace the cache
        Rv::Debug::Log("[Subtitles] " + node.text);  // lets a trace follow the lines with the video's time
        onSubtitleUpdate.Raise(node);
    }
    // The bounds are checked again because a handler of the event above may have emptied the cache
    // or moved the index.
    if (currentSubtitleIndex >= 0 && static_cast<size_t>(currentSubtitleIndex) < subtitlesCache.size() &&
        t > subtitlesCache[static_cast<size_t>(currentSubtitleIndex)].end)
        onSubtitleUpdate.Raise(SubtitleNode{});
}

void SubtitlesController::Update() {
    const VideoPlayerManager* player = _player.Get();
    // While paused nothing is raised, so the line on display is left as it is.
    if (player && player->IsPlaying()) Step(player->Time());
}

}  // namespace Tenvar
