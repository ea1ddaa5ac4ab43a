#pragma once
// The event page inside the page popup: title, tag chips, the about or experience text with Play,
// the galleries, and at the bottom the quiz card while locked or the video part once unlocked.
#include "timeline/UICMSPage.h"

namespace Rv {
class LayoutElement;
class RectTransform;
class VerticalLayoutGroup;
}
class SpaceUIContentElementFragment;
class TagsListUIElement;
class TextUIContentElementFragment;
class UIButton;

class DadereROVIDUror : public UICMSPage {
public:
    using UICMSPage::Show;

    // Scene data.
    Rv::Ref<Rv::LayoutElement> _layoutElement;
    Rv::Ref<Rv::VerticalLayoutGroup> _layoutGroup;
    Rv::Ref<TextUIContentElementFragment> _descriptionText;
    Rv::Ref<TagsListUIElement> _tagsList;
    Rv::Ref<UIButton> _playButton;
    Rv::Ref<Rv::RectTransform> _contentParent;
    Rv::Ref<UIText> _titleText;
    /// The opaque sheet under the page's texts; its top follows the page's top padding.
    Rv::Ref<Rv::RectTransform> _sheet;

    void Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
              bool skipAnimation) override;
    void BuildFragments() override;
    void Cache() override;
    void OnPlayButtonClicked();

    [[nodiscard]] bool IsContentUnlocked() const noexcept { return _contentUnlocked; }
    [[nodiscard]] bool ShowsQuizCard() const noexcept { return static_cast<bool>(_lockedInfo); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void BuildLockedFragments();
    void UpdatePaddingAndMinSize();
    void OnOwnerScroll(glm::vec2 pos);
    [[nodiscard]] bool IsUnlocked() const;
    template <class F>
    F* AddContent() {
        return AddFragment<F>(_contentParent ? &_contentParent->GetTransform() : &GetTransform());
    }

    bool _contentUnlocked = false;
    bool _scrollDownEventSent = false;
    Rv::Ref<TextUIContentElementFragment> _lockedInfo;
    Rv::Ref<SpaceUIContentElementFragment> _lockedSpace;
    Rv::Ref<SpaceUIContentElementFragment> _endSpace;
    Rv::ScopedConnection _scrollConnection;
    Rv::ScopedConnection _playConnection;
    Rv::RoutineHandle _unlockRoutine;
};
