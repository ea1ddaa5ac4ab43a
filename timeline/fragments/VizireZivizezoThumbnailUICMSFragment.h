#pragma once
#include <string>

#include "engine/math/AnimationCurve.h"
#include "services/content/CMSData.h"
#include "timeline/fragments/ThumbnailUICMSFragment.h"

namespace Rv {
class CanvasGroup;
}
class TagsListUIElement;
class UIText;

/// A timeline row's thumbnail: it swings in from the side, grows and fades by its height on the
/// screen, and ticks when its centre crosses the screen's centre.
class VizireZivizezoThumbnailUICMSFragment : public ThumbnailUICMSFragment {
public:
    using ButtonUIContentElementFragment::Show;

    // Scene data.
    Rv::Ref<UIText> _headerText;
    Rv::Ref<TagsListUIElement> _tagsListUIElement;
    Rv::AnimationCurve _horizontalModifierByHeightOnScreen;
    Rv::AnimationCurve _alphaModifierByHeightOnScreen;
    Rv::AnimationCurve _scaleModifierByHeightOnScreen;
    Rv::AnimationCurve _headerAlphaByHeightOnScreen;
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;
    float _baseHorizontalOffset = -400.0f;

    float prevNormalizedPositionOnScreen = -1.0f;  ///< -1: no previous value

    void Show(UICMSElement* parent, Action clickCallback, const std::string& text,
              const std::optional<Rv::Sprite>& icon, const Tenvar::CMSPage& page);
    /// Places the thumbnail for the column's vertical content position.
    void UpdatePosition(float contentY);
    void Cache() override;

    [[nodiscard]] const Tenvar::CMSPage* Page() const noexcept { return _page; }
    [[nodiscard]] float NormalizedPositionOnScreen() const noexcept { return _normalizedPositionOnScreen; }
    [[nodiscard]] std::string Title() const;
    /// The upper-case title, in the small header style when longer than 25 characters.
    [[nodiscard]] static std::string TitleText(const std::string& localizedName);
    static void TitleText(const std::string& localizedName, std::string& out);

private:
    void UpdateTexts();

    const Tenvar::CMSPage* _page = nullptr;
    float _normalizedPositionOnScreen = 0.0f;
    Rv::ScopedConnection _languageConnection;
};
