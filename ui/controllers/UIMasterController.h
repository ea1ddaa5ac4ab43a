#pragma once
// The process-wide registry of UI controllers, the stack of views that are showing (for focus and
// back navigation) and the screen metrics in the UI's reference units (portrait 1080 x 1920).
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIElement;
template <class T>
class UIControllerBase;

/// One shown view: its run-time type and the view itself.
struct UIActivityEntry {
    std::type_index viewType;
    Rv::Ref<UIElement> reference;
};

class UIMasterController {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kRatio16x9 = 1.7777778f;

    /// Creates the master on first use (the common UI should exist by then: the metrics read it).
    [[nodiscard]] static UIMasterController& Instance();
    /// Drops the master, so the next use starts afresh (a new session, and tests).
    static void ResetInstance();

    void RegisterController(UIControllerBase<void>& controller);
    void UnregisterController(UIControllerBase<void>& controller);
    [[nodiscard]] UIControllerBase<void>* GetController(std::type_index type) const;

    void RegisterViewActivity(std::type_index viewType, UIElement& reference);
    /// Pops the top entry only when it is of `viewType`.
    void UnregisterViewActivity(std::type_index viewType);
    [[nodiscard]] bool HasFocus(std::type_index viewType) const noexcept;
    template <class V>
    [[nodiscard]] bool HasFocus() const noexcept {
        return HasFocus(std::type_index(typeid(V)));
    }
    /// The view just below the top of the stack, or nullptr with fewer than two entries.
    [[nodiscard]] UIElement* PreviousView() const noexcept;
    [[nodiscard]] const std::vector<UIActivityEntry>& ActivitiesHistory() const noexcept {
        return _activitiesHistory;
    }

    // Screen metrics, read from the common UI (reference values while it is absent).
    [[nodiscard]] static float ScaledScreenWidth();
    [[nodiscard]] static float ScaledScreenHeight();
    [[nodiscard]] static float ScaleFactorX() { return ScaledScreenWidth() / kReferenceWidth; }
    [[nodiscard]] static float ScaleFactorY() { return ScaledScreenHeight() / kReferenceHeight; }
    /// 0 (match width) on screens taller than 16:9, else 1 (match height).
    [[nodiscard]] static float MatchWidthOrHeight();
    [[nodiscard]] static float ScreenDPI();
    [[nodiscard]] static float ScreenRatio();
    /// Both at most 0, in reference units.
    [[nodiscard]] static float SafeAreaTopOffset();
    [[nodiscard]] static float SafeAreaBottomOffset();
    /// On a phone the device's orientation; on a desktop or in the editor, the screen's shape.
    [[nodiscard]] static bool IsDeviceOrientationPortrait() noexcept;
    [[nodiscard]] static bool IsDeviceOrientationLandscape() noexcept;

    /// The gallery whose image opened the slideshow (a component of the timeline layer).
    [[nodiscard]] Rv::Component* OpenedGallery() const noexcept { return _openedGalleryRef.Get(); }
    void SetOpenedGallery(Rv::Component* gallery) { _openedGalleryRef = Rv::Ref<Rv::Component>(gallery); }

private:
    UIMasterController();

    std::map<std::type_index, Rv::Ref<UIControllerBase<void>>> _activeControllersDict;
    std::vector<UIActivityEntry> _activitiesHistory;
    Rv::Ref<Rv::Component> _openedGalleryRef;
};

/// A controller's text form for the log: "object name (TypeName)".
[[nodiscard]] std::string ControllerText(const UIControllerBase<void>& controller);
/// The readable name of a run-time type.
[[nodiscard]] std::string TypeName(std::type_index type);
