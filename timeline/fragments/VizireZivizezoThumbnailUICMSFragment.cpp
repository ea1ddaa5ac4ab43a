/*
 * Draws a timeline card for one catalogue page and animates it by its place on the screen. Show
 * binds the page, picks the sprite and subscribes to language changes, which rebuild the title and
 * tags. UpdatePosition takes the scroll offset, turns it into a normalised height and feeds that
 * to the curves for alpha, scale, sideways swing and header alpha. Cache cuts the subscription and
 * the page link before the card is pooled.
 */
#include "timeline/fragments/VizireZivizezoThumbnailUICMSFragment.h"

#include <algorithm>
#include <charconv>

#include "core/app/AppManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/CatalogueSprites.h"
#include "timeline/TagsListUIElement.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tenvar::Engine::AppManager;

namespace {
constexpr float kScreenMargin = 24.0f;  // between a swung card and the screen's edge
}  // namespace

std::string VizireZivizezoThumbnailUICMSFragment::TitleText(const std::string& localizedName) {
    std::string title;
    TitleText(localizedName, title);
    return title;
}

void VizireZivizezoThumbnailUICMSFragment::TitleText(const std::string& localizedName, std::string& out) {
    Rv::Unicode::ToUpper(localizedName, out);
    // Characters, not bytes: a Polish or Chinese title is as long as it reads.
    if (Rv::Unicode::Length(out) > 25) out.insert(0, "<style=\"H4Small\">").append("</style>");
}

void VizireZivizezoThumbnailUICMSFragment::Show(UICMSElement* parent, Action clickCallback, const std::string& text,
                                                const std::optional<Rv::Sprite>& icon, const Tenvar::CMSPage& page) {
    ButtonUIContentElementFragment::Show(parent, std::move(clickCallback), text, icon);
    // Only the address is kept, so the page must outlive its use here, up to Cache.
    _page = &page;
    if (_button) {
        thread_local std::string spriteName;  // kept: no new name per row shown
        // Room for any 64-bit integer in decimal, which is why the conversion's error code is not
        // checked.
        char id[24];
        const auto written = std::to_chars(id, id + sizeof id, page.id);
        // The sprite key is the page id, a slash and the image name: page 12 with image "bg" looks
        // up "12/bg".
        spriteName.assign(id, written.ptr).append("/").append(page.backgroundImage);
        if (const Rv::Sprite* sprite = Timeline::FindCatalogueSprite(spriteName)) _button->SetSprite(*sprite);
    }
    UpdateTexts();
    if (auto* loc = AppManager::Localization())
        _languageConnection = loc->OnLanguageChange.Subscribe([this] { UpdateTexts(); }, *this);
    // Marks "no earlier position", so a reused card does not tick on its first UpdatePosition.
    prevNormalizedPositionOnScreen = -1.0f;
}

void VizireZivizezoThumbnailUICMSFragment::UpdateTexts() {
    if (!_page) return;
    const auto* loc = AppManager::Localization();
    // Kept between rows: a row coming into view builds its title without allocating.
    thread_local std::string name, title;
    // Without a localization service the page's own name is the title.
    if (loc)
        loc->GetPageName(_page->id, name);
    else
        name = _page->name;
    TitleText(name, title);
    if (_headerText) _headerText->SetText(title);
    if (_tagsListUIElement) _tagsListUIElement->Show(*_page, nullptr, true);
}

std::string VizireZivizezoThumbnailUICMSFragment::Title() const {
    return _headerText && _headerText->textComp ? _headerText->textComp->text : std::string();
}

void VizireZivizezoThumbnailUICMSFragment::UpdatePosition(float s) {
    const float h = UIMasterController::ScaledScreenHeight();
    Rv::RectTransform& rt = rectTransform();
    const float ownY = rt.AnchoredPosition().y;
    // Maps the card's height to 0 at 200 units beyond the top and 1 at 200 beyond the bottom. With
    // h = 1000 and s = 0, ownY = -500 gives 0 in a range of -700 to 700, so t = 0.5, the middle;
    // ownY = 0 gives 200 / 1400, about 0.14.
    const float t = Rv::InverseLerp(-200.0f - h * 0.5f, h * 0.5f + 200.0f, -s - ownY - h * 0.5f);
    _normalizedPositionOnScreen = t;
    const float alpha = _alphaModifierByHeightOnScreen.Evaluate(t);
    if (_canvasGroup) _canvasGroup->alpha = alpha;
    const float scale = _scaleModifierByHeightOnScreen.Evaluate(t);
    // The column is centred on the screen and swings left away from its middle, never so far that
    // a card leaves the screen's left edge, whatever the screen's width.
    const float halfCard = 0.5f * rt.GetRect().width * scale;
    // Offsets are from the screen's centre. A 600-wide card at scale 1 on a 1000-wide screen gives
    // 300 + 24 - 500 = -176, so a swing of -250 stops at -176. The cap at 0 keeps a card too wide
    // for the screen from being pushed right.
    const float leftmost = std::min(0.0f, halfCard + kScreenMargin - 0.5f * UIMasterController::ScaledScreenWidth());
    rt.SetAnchoredPosition({std::max(leftmost, _baseHorizontalOffset * _horizontalModifierByHeightOnScreen.Evaluate(t)), ownY});
    GetTransform().SetLocalScale({scale, scale, scale});
    if (_headerText) _headerText->SetAlpha(_headerAlphaByHeightOnScreen.Evaluate(t));
    const float prev = prevNormalizedPositionOnScreen;
    // The tick sounds when the card passes the middle between two calls, in either direction, for
    // example from 0.48 to 0.53.
    if (prev != -1.0f && ((prev > 0.5f && t < 0.5f) || (prev < 0.5f && t > 0.5f)))
        if (auto* audio = AppManager::Audio()) audio->PlaySound2D(Tenvar::RedvaleAudioClips::ViewScrollTick, 0.8f);
    prevNormalizedPositionOnScreen = t;
    if (_button) {
        // A card faded to 0.3 or less cannot be pressed. The state is written only when it
        // changes, as this runs for each position update.
        const bool interactable = alpha > 0.3f;
        if (_button->IsInteractable() != interactable) _button->SetInteractable(interactable);
    }
}

void VizireZivizezoThumbnailUICMSFragment::Cache() {
    // Disconnected first, so a language change cannot reach a pooled card; with the page cleared,
    // UpdateTexts would return at once anyway.
    _languageConnection.Disconnect();
    _page = nullptr;
    ButtonUIContentElementFragment::Cache();
}
