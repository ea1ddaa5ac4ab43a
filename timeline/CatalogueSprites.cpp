/*
 * Turns catalogue picture names into sprites that carry their pixel size, and caches each result
 * by name. FindCatalogueSprite does the lookup and fills the cache; the other two lookups go
 * through it and return copies. The page variant tries the plain name first and then the name
 * under the current page's id.
 */
#include "timeline/CatalogueSprites.h"

#include <unordered_map>
#include <unordered_set>

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Resources.h"
#include "services/content/ContentManager.h"

namespace Timeline {
namespace {

// Width and height from a PNG's IHDR chunk; (0, 0) when the file is not a PNG.
glm::vec2 PngSize(const std::string& path) {
    const Rv::TextResult read = Rv::Resources::Load(path, Rv::ContentKind::Image);
    if (!read) {
        Rv::Debug::LogError(read.error);
        return {0.0f, 0.0f};
    }
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (read.text->size() < 24) return {0.0f, 0.0f};
    const auto* head = reinterpret_cast<const unsigned char*>(read.text->data());
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0.0f, 0.0f};
    // PNG stores numbers with the highest byte first, so bytes 0, 0, 2, 128 give 2 * 256 + 128 =
    // 640. The casts to uint32_t come before the shifts to keep a high top byte out of the sign
    // bit.
    auto be32 = [&](size_t at) {
        return static_cast<float>((static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
                                  (static_cast<uint32_t>(head[at + 2]) << 8) | static_cast<uint32_t>(head[at + 3]));
    };
    return {be32(16), be32(20)};
}

std::unordered_map<std::string, std::optional<Rv::Sprite>>& Cache() {
    static std::unordered_map<std::string, std::optional<Rv::Sprite>> cache;
    return cache;
}

}  // namespace

const Rv::Sprite* FindCatalogueSprite(std::string_view name) {
    auto& cache = Cache();
    thread_local std::string key;  // kept: a name looked up again allocates nothing
    key.assign(name);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::optional<Rv::Sprite> sprite;
        if (const auto* content = Tenvar::Engine::AppManager::Content())
            if (const auto found = content->GetSprite(name)) sprite = Rv::Sprite{key, PngSize(found->path), found->path, {}};
        // A miss is stored as an empty optional, so an unknown name is not looked up again until
        // ClearSpriteCache. The map copies the key, which leaves the buffer free for the next
        // call.
        it = cache.emplace(key, std::move(sprite)).first;
    }
    // Map elements stay where they are when others are added, so the pointer holds until the cache
    // is cleared.
    return it->second ? &*it->second : nullptr;
}

std::optional<Rv::Sprite> CatalogueSprite(std::string_view name) {
    if (const Rv::Sprite* sprite = FindCatalogueSprite(name)) return *sprite;
    return std::nullopt;
}

std::optional<Rv::Sprite> CatalogueSpriteOrPageSprite(std::string_view name) {
    if (auto sprite = CatalogueSprite(name)) return sprite;
    const auto* content = Tenvar::Engine::AppManager::Content();
    if (!content) return std::nullopt;
    auto sprite = CatalogueSprite(Rv::Str(content->CurrentPageID(), "/", name));
    // A picture the page names but the content lacks: the screen goes on without it, said once.
    if (!sprite && !name.empty()) {
        // Remembers page and name together, so the same name missing on another page is still
        // reported.
        static std::unordered_set<std::string> said;
        if (said.insert(Rv::Str(content->CurrentPageID(), "/", name)).second)
            Rv::Debug::LogError(Rv::Str("[Content] no picture named ", name, " for page ", content->CurrentPageID()));
    }
    return sprite;
}

glm::vec2 CatalogueSpriteSize(const std::string& path) { return PngSize(path); }

void ClearSpriteCache() { Cache().clear(); }

}  // namespace Timeline
