#pragma once
// Turns the current video's subtitle file into timed line events: a line is raised once its start
// has passed, the empty node once its end has passed (every frame until the next line). At most
// one line advances per frame, so after a jump the lines catch up one per frame.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/localization/SubtitlesData.h"
#include "services/video/SubtitleNode.h"

namespace Tenvar {

class VideoPlayerManager;

class SubtitlesController : public Rv::Component {
public:
    Rv::Event<const SubtitleNode&> onSubtitleUpdate;
    std::vector<SubtitleNode> subtitlesCache;
    int currentSubtitleIndex = -1;  ///< -1: no line shown yet

    void Initialize(VideoPlayerManager& player);
    /// Loads the current language's subtitles of `videoName`; none: warns and clears the cache.
    void InitSubtitles(std::string_view videoName);
    /// Replaces the cache with `data`'s items ("<br />" becomes a line break).
    void SetSubtitles(const SubtitlesData& data);
    void OnSeek();
    /// Hides the line and holds the stepping until the next seek or clip (the end of a video).
    void StopSubtitles();
    /// One frame of stepping at video time `t` seconds.
    void Step(double t);

protected:
    void Update() override;

private:
    Rv::Ref<VideoPlayerManager> _player;
    bool _stopped = false;
};

}  // namespace Tenvar
