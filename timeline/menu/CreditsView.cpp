/*
 * Scrolls the credits text upward frame by frame and handles the view's buttons. Show fills in the
 * text and parks it below the viewport, FadeInComplete turns the scrolling on, and Hide turns it
 * off before the view starts to go. In between, Update asks NextScrollY for each new position. The
 * position itself is kept only in the content's anchored y, so the automatic movement carries on
 * from wherever a drag left the text.
 */
#include "timeline/menu/CreditsView.h"

#include "core/app/AppConfig.h"
#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/localization/LocalizationLabelType.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/VizireZivizezoView.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "ui/controllers/MainUI.h"
#include "ui/views/ViewAspect.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;

namespace {

// The viewport's height, or the scroll view's own when it has no viewport of its own.
float ViewportHeight(const Rv::ScrollRect& scroll) {
    if (const Rv::RectTransform* viewport = scroll.viewport.Get()) return viewport->GetRect().height;
    return Rv::RectTransform::Of(scroll.GetGameObject()).GetRect().height;
}

void Open(const std::string& url) {
    if (url.empty()) {
        Rv::Debug::LogWarning("[CreditsView] no web address set");
        return;
    }
    Rv::Application::OpenURL(url);
}

}  // namespace

void CreditsView::Initialize() {
    UIView::Initialize();
    // Cleared first, so a repeated Initialize does not leave a button with two handlers.
    _buttonConnections.clear();
    const Rv::Ref<CreditsView> self(this);
    // The inner handler copies `self` and `op`, as `op` ends with this call, and tests `self` at
    // each press. A button left unset in the scene is skipped.
    auto wire = [&](const Rv::Ref<UIButton>& button, void (CreditsView::*op)()) {
        if (UIButton* b = button.Get())
            _buttonConnections.push_back(b->onButtonPressed.Subscribe([self, op] {
                if (self) (self.Get()->*op)();
            }));
    };
    wire(_backButton, &CreditsView::BackPressed);
    wire(_tenvarLogoButton, &CreditsView::TenvarLogoPressed);
    wire(_halcyraLogoButton, &CreditsView::HalcyraLogoPressed);
}

void CreditsView::Show(Action completeCallback, bool skipAnimation) {
    UIView::Show(std::move(completeCallback), skipAnimation);
    // Set again at each opening, so a language chosen since the last one is picked up. Without the
    // localization service the key's name is shown.
    if (TextUIContentElementFragment* text = _halcyraDesc.Get()) {
        const auto* texts = AppManager::Localization();
        text->Show(nullptr, texts ? texts->Get(Tenvar::LocalizationLabelType::CREDITS_DESC) : std::string("CREDITS_DESC"));
    }
    // Only y changes. With a viewport 1000 high the text starts at -50 - 1000 = -1050.
    if (Rv::ScrollRect* scroll = _crollRect.Get())
        if (Rv::RectTransform* content = scroll->content.Get())
            content->SetAnchoredPosition({content->AnchoredPosition().x, -kStartBelow - ViewportHeight(*scroll)});
}

void CreditsView::FadeInComplete(Action completeCallback) {
    UIView::FadeInComplete(std::move(completeCallback));
    _autoScrollEnabled = true;
}

void CreditsView::Hide(Action completeCallback, bool skipAnimation) {
    _autoScrollEnabled = false;
    UIView::Hide(std::move(completeCallback), skipAnimation);
}

// With a viewport of 1000 and content of 3000, the starting y of -1050 is below -10 - 1000 =
// -1010, so the first step returns -1000, the text's top at the viewport's lower edge. From there
// y grows by `step` until it exceeds 3000 and returns to -1000.
float CreditsView::NextScrollY(float y, float viewport, float content, float step) noexcept {
    if (y < -kSnapBelow - viewport) return -viewport;  // dragged below the start
    if (y > content) return -viewport;                 // past its end: again from below
    return y + step;
}

void CreditsView::Update() {
    UIView::Update();
    // The background keeps moving while the credits show.
    if (MainUI* ui = MainUI::Instance(); ui && !ui->IsParallaxEnabled()) ui->EnableParallax(true);
    if (!_autoScrollEnabled) return;
    // A finger on the screen holds the text (the left button stands in for it in the editor).
    if (Rv::Input::TouchCount() > 0 || (Rv::Application::IsEditor() && Rv::Input::GetMouseButton(0))) return;
    Rv::ScrollRect* scroll = _crollRect.Get();
    Rv::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const glm::vec2 at = content->AnchoredPosition();
    // Scaled by the frame time: at the default speed of 10, a frame of 0.02 s moves the text by
    // 0.2 units.
    const float y = NextScrollY(at.y, ViewportHeight(*scroll), content->GetRect().height,
                                Rv::Time::DeltaTime() * _autoScrollSpeed);
    content->SetAnchoredPosition({at.x, y});
}

void CreditsView::BackPressed() {
    if (MainUI* ui = MainUI::Instance()) ui->SwitchView<VizireZivizezoView>();
}

void CreditsView::Input_OnEscapePressed() {
    ViewAspect::ConsumeEscape();
    BackPressed();
}

void CreditsView::TenvarLogoPressed() {
    const auto* config = AppManager::Config();
    // Without a config the address is empty, which Open logs and drops.
    Open(config ? config->MakerWebsiteUrl() : std::string());
}

void CreditsView::HalcyraLogoPressed() {
    const auto* config = AppManager::Config();
    Open(config ? config->PartnerAppPageUrl() : std::string());
}
