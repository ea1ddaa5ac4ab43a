/*
 * Records each blit in a ring of the latest 64 and passes it to the graphics device when one is
 * set. Both Blit overloads record first, so the history is the same with or without a device. The
 * ring and the device pointer are process-wide and have no lock. Slots share ownership of their
 * textures, which therefore live on until the slot is overwritten or ClearBlits runs.
 */
#include "engine/render/Graphics.h"

#include <array>

namespace Rv {
namespace {

constexpr size_t kHistory = 64;

struct History {
    std::array<BlitRecord, kHistory> ring;
    size_t next = 0;
    size_t count = 0;
};

GraphicsDevice* theDevice = nullptr;

History& TheHistory() {
    static History history;
    return history;
}

// Written over the oldest slot in place, so a name that fits its slot's buffer costs nothing.
void Record(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
            std::string_view shader, int pass) {
    if (destination) ++destination->renderCount;
    History& h = TheHistory();
    BlitRecord& slot = h.ring[h.next];
    slot.source = source;
    slot.destination = destination;
    slot.shaderName.assign(shader);
    slot.pass = pass;
    h.next = (h.next + 1) % kHistory;
    if (h.count < kHistory) ++h.count;
}

}  // namespace

void Graphics::SetDevice(GraphicsDevice* device) noexcept { theDevice = device; }

GraphicsDevice* Graphics::Device() noexcept { return theDevice; }

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination) {
    Record(source, destination, {}, -1);
    if (theDevice) theDevice->Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const Material& material, int pass) {
    Record(source, destination, material.ShaderName(), pass);
    if (theDevice) theDevice->Blit(source, destination, &material, pass);
}

std::vector<BlitRecord> Graphics::Blits() {
    const History& h = TheHistory();
    std::vector<BlitRecord> out;
    out.reserve(h.count);
    // The oldest entry lies count slots behind next; adding kHistory keeps the unsigned difference
    // from dropping below 0. With next 3 and a full ring, reading starts at slot 3.
    for (size_t i = 0; i < h.count; ++i) out.push_back(h.ring[(h.next + kHistory - h.count + i) % kHistory]);
    return out;
}

void Graphics::ClearBlits() noexcept {
    History& h = TheHistory();
    for (BlitRecord& r : h.ring) r = BlitRecord{};
    h.next = 0;
    h.count = 0;
}

}  // namespace Rv
