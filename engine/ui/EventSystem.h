#pragma once
// Turns touches into UI notifications. One per runtime (the first enabled one works; others
// stay idle). In the input phase of every frame it hit-tests each finger against the canvases
// and tells the handlers: enter / exit, down / up / click, potential drag / begin / drag / end,
// and mouse-wheel scroll.
//
// The drag threshold is in pixels and not scaled here: the app scales it to the screen density.
// Blocking is counted: while any block is held, pressed pointers are let go (up and end-drag,
// no click), no new press is taken, IsPointerOverGameObject answers false, and fingers that were
// down when the block began are ignored until they lift.
#include <map>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace Rv {

class GraphicRaycaster;

class EventSystem final : public Component, private IFrameSystem {
public:
    /// Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold = 10;

    /// The working event system, or nullptr.
    [[nodiscard]] static EventSystem* Current() noexcept;

    /// Whether the pointer (a finger id; -1 for the mouse, which is finger 0) is over a graphic
    /// that takes raycasts, as of this frame's input phase.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const noexcept;
    /// The current data of a pointer, or nullptr. Valid until the next frame.
    [[nodiscard]] const PointerEventData* GetPointerData(int pointerId) const noexcept;
    /// Every graphic under the point, topmost first: by canvas sorting order, then by canvas
    /// enable order, then by draw order within the canvas.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

    /// Releases its block when destroyed; moving transfers it.
    class InputBlock {
    public:
        InputBlock() = default;
        ~InputBlock() { Release(); }
        InputBlock(InputBlock&& o) noexcept : _owner(std::move(o._owner)) { o._owner.Reset(); }
        InputBlock& operator=(InputBlock&& o) noexcept;
        InputBlock(const InputBlock&) = delete;
        InputBlock& operator=(const InputBlock&) = delete;
        void Release() noexcept;
        [[nodiscard]] bool Holds() const noexcept { return static_cast<bool>(_owner); }

    private:
        friend class EventSystem;
        explicit InputBlock(EventSystem& owner) : _owner(&owner) {}
        Ref<EventSystem> _owner;
    };

    [[nodiscard]] InputBlock BlockInput();
    void AddBlock() noexcept { ++_blockCount; }
    /// Never goes below zero (an unmatched release logs a warning).
    void RemoveBlock() noexcept;
    [[nodiscard]] int BlockCount() const noexcept { return _blockCount; }
    [[nodiscard]] bool IsInputBlocked() const noexcept { return _blockCount > 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pointer {
        PointerEventData data;
        bool lifted = false;
    };

    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Input; }
    void OnInputPhase() override;
    void ForgetLiftedPointers();
    void ProcessTouch(const Touch& touch);
    void Press(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* over, bool canceled);
    void UpdateHover(PointerEventData& data, GameObject* over);
    void ProcessScroll();
    void LetGoOfAllPointers();
    [[nodiscard]] RaycastResult RaycastTop(glm::vec2 screenPoint) const;
    [[nodiscard]] bool ShouldStartDrag(const PointerEventData& data) const noexcept;
    void Unregister() noexcept;

    std::map<int, Pointer> _pointers;
    struct RankedHit {
        int raycaster;
        size_t order;  // position found in, so the sort keeps ties in that order
        RaycastResult hit;
    };
    // Reused by every raycast.
    mutable std::vector<RankedHit> _ranked;
    mutable std::vector<RaycastResult> _topHits;
    mutable std::vector<RaycastResult> _raycastHits;
    mutable std::vector<GraphicRaycaster*> _raycasters;
    std::set<int> _ignoredFingers;  // down when a block began; ignored until lifted
    PointerEventData _scrollData;
    int _blockCount = 0;
    bool _registered = false;
};

}  // namespace Rv
