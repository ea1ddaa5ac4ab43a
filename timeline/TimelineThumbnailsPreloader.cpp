/*
 * Looks up each listed sprite once at start and counts the hits.
 */
#include "timeline/TimelineThumbnailsPreloader.h"

#include "timeline/CatalogueSprites.h"

// Page 120 with number 128 gives "120/bg128".
std::string TimelineThumbnailsPreloader::SpriteName(int pageID, int number) {
    return std::to_string(pageID) + "/bg" + std::to_string(number);
}

void TimelineThumbnailsPreloader::Start() {
    _loaded = 0;
    for (const auto& [page, number] : kSprites)
        if (Timeline::CatalogueSprite(SpriteName(page, number))) ++_loaded;
}
