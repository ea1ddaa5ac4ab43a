#pragma once
// Base of every listed content element: an animated element that shows one catalogue record for
// the screen that lists it, and goes back to the UI pool when hidden for good.
#include "core/pools/IRenewableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "services/content/CMSData.h"
#include "timeline/IListController.h"
#include "ui/views/UIAnimatedElement.h"

class UIText;

class UICMSElement : public UIAnimatedElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    Rv::Ref<UIText> _nameText;  ///< scene data, optional

    /// `content` lives as long as the catalogue; `owner` is a component implementing IListController.
    virtual void Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
                      bool skipAnimation);
    void HideAndCache(Action completeCallback, bool skipAnimation);
    void Cache() override;

    [[nodiscard]] IListController* Owner() const;
    [[nodiscard]] const Tenvar::CMSPage* Content() const noexcept { return _content; }

protected:
    const Tenvar::CMSPage* _content = nullptr;

private:
    Rv::Ref<Rv::Component> _owner;
};

/// Parks a cached pooled component under the pool, inactive, and hands it back.
void ReturnToUIPool(Rv::Component& component, Tenvar::PoolSystem::IRenewableObject& renewable);
