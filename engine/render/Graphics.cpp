#include "engine/render/Graphics.h"

namespace Rv {
namespace {

constexpr size_t kHistory = 64;

std::deque<BlitRecord>& History() {
    static std::deque<BlitRecord> history;
    return history;
}

void Record(BlitRecord record) {
    if (record.destination) ++record.destination->renderCount;
    auto& history = History();
    history.push_back(std::move(record));
    while (history.size() > kHistory) history.pop_front();
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination) {
    Record({source, destination, {}, -1});
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const Material& material, int pass) {
    Record({source, destination, material.ShaderName(), pass});
}

const std::deque<BlitRecord>& Graphics::Blits() noexcept { return History(); }

void Graphics::ClearBlits() noexcept { History().clear(); }

}  // namespace Rv
