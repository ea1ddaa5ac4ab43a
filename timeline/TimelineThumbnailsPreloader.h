#pragma once
// Warms the sprite cache with the backgrounds of the first timeline thumbnails, so the first
// scroll does not stall on them.
#include <array>
#include <string>
#include <utility>

#include "engine/core/Component.h"

class TimelineThumbnailsPreloader : public Rv::Component {
public:
    /// (page id, background number) of each preloaded sprite, named "<page>/bg<number>".
    static constexpr std::array<std::pair<int, int>, 5> kSprites{{{117, 117}, {118, 118}, {119, 119}, {120, 128}, {121, 135}}};

    [[nodiscard]] static std::string SpriteName(int pageID, int number);
    /// How many of the sprites were found on the last preload.
    [[nodiscard]] int LoadedCount() const noexcept { return _loaded; }

protected:
    void Start() override;

private:
    int _loaded = 0;
};
