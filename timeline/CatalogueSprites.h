#pragma once
// Sprites of the content catalogue with their pixel size (read from the PNG header once per name).
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Image.h"

namespace Timeline {

/// The catalogue sprite named `name`, or nullopt.
[[nodiscard]] std::optional<Rv::Sprite> CatalogueSprite(std::string_view name);
/// The same, kept in the cache (valid until ClearSpriteCache), or nullptr: no copy.
[[nodiscard]] const Rv::Sprite* FindCatalogueSprite(std::string_view name);
/// The sprite named `name`, or else the one named current page id + "/" + `name`.
[[nodiscard]] std::optional<Rv::Sprite> CatalogueSpriteOrPageSprite(std::string_view name);
/// The pixel size of the PNG at `path`; (0, 0) when it is not one.
[[nodiscard]] glm::vec2 CatalogueSpriteSize(const std::string& path);
/// Forgets the cached lookups (a new content folder, tests).
void ClearSpriteCache();

}  // namespace Timeline
