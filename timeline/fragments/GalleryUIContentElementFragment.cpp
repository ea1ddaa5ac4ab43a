/*
 * Builds a row of picture buttons from a catalogue gallery and reports taps on them. Show only
 * stores the data and starts a one-second delay, after which BuildGallery spawns one child per
 * image found. A tap registers this row as the opened gallery and passes slideshow parameters to
 * the callback; FocusOnImage then finds a picture by the id stored at build time. Cache undoes all
 * of this before the fragment is pooled.
 */
#include "timeline/fragments/GalleryUIContentElementFragment.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/ui/ScrollRect.h"
#include "timeline/CatalogueSprites.h"
#include "timeline/fragments/ImageUIContentElementFragment.h"
#include "ui/controllers/UIMasterController.h"

using Tenvar::Extensions::BehaviourExtensions;

void GalleryUIContentElementFragment::Show(UICMSElement* parent, const Tenvar::CMSGallery* gallery,
                                           ClickCallback clickCallback) {
    UIContentElementFragment::Show(parent);
    _galleryData = gallery;
    _clickCallback = std::move(clickCallback);
    // A second Show within the delay replaces the pending build, so only the latest one runs.
    BehaviourExtensions::KillRoutine(*this, _buildRoutine);
    const Rv::Ref<GalleryUIContentElementFragment> self(this);
    _buildRoutine = BehaviourExtensions::Delay(*this, 1.0f, [self] {
        if (!self) return;
        self->BuildGallery();
        if (self->_scrollArea) self->_scrollArea->SetNormalizedPosition({0.0f, 0.0f});
    });
}

void GalleryUIContentElementFragment::BuildGallery() {
    // A row that already has children is left alone, so an early direct call and the delayed one
    // do not double the pictures.
    if (!_galleryData || !_content || !_fragments.empty()) return;
    for (const Tenvar::CMSGalleryImage& image : _galleryData->images) {
        const auto sprite = Timeline::CatalogueSpriteOrPageSprite(image.name);
        if (!sprite) {
            Rv::Debug::LogError("Gallery image not found " + image.name);
            // One missing sprite costs only its own picture; the rest of the row is still built.
            continue;
        }
        auto* item = Timeline::SpawnFragment<ImageUIContentElementFragment>(_content->GetTransform());
        if (!item) return;
        const Rv::Ref<GalleryUIContentElementFragment> self(this);
        const Rv::Ref<ImageUIContentElementFragment> itemRef(item);
        // The click callback outlives this loop, so it holds its own copy of the name and
        // references it tests before use.
        const std::string name = image.name;
        item->Show(
            ParentElement(),
            [self, itemRef, name] {
                if (self && itemRef) self->ImageButtonClick(SlideshowParams(name, self->GalleryCopy(),
                                                                            &itemRef->rectTransform(), ""));
            },
            sprite, _prefferedImageSize, _cropImages);
        // The key FocusOnImage searches by.
        item->uniqueID = image.name;
        _fragments.emplace_back(item);
    }
}

std::optional<Tenvar::CMSGallery> GalleryUIContentElementFragment::GalleryCopy() const {
    if (!_galleryData) return std::nullopt;
    return *_galleryData;
}

void GalleryUIContentElementFragment::ImageButtonClick(const SlideshowParams& params) {
    // Set before the callback, so whatever it opens can already find this row.
    UIMasterController::Instance().SetOpenedGallery(this);
    if (_clickCallback) _clickCallback(params);
}

Rv::RectTransform* GalleryUIContentElementFragment::FocusOnImage(const std::string& imageID) {
    for (auto& f : _fragments) {
        if (!f || f->uniqueID != imageID) continue;
        if (_content) {
            Rv::RectTransform& row = *_content;
            const float rowWidth = row.GetRect().width;
            // Puts the picture at mid-screen without pulling the row past its start. On a
            // 1000-wide screen with a 2000-wide row, a picture at x = 800 gives -300; one at x =
            // 200 gives 300, clamped to 0.
            const float x = Rv::Clamp(UIMasterController::ScaledScreenWidth() * 0.5f -
                                          f->rectTransform().AnchoredPosition().x,
                                      -rowWidth, 0.0f);
            row.SetAnchoredPosition({x, row.AnchoredPosition().y});
        }
        return &f->rectTransform();
    }
    return nullptr;
}

void GalleryUIContentElementFragment::Cache() {
    // Stops a pending build from filling a fragment that is already back in the pool.
    BehaviourExtensions::KillRoutine(*this, _buildRoutine);
    // Another gallery may have been opened since; only this row's own registration is cleared.
    if (UIMasterController::Instance().OpenedGallery() == this) UIMasterController::Instance().SetOpenedGallery(nullptr);
    _galleryData = nullptr;
    _clickCallback = nullptr;
    UIContentElementFragment::Cache();
}
