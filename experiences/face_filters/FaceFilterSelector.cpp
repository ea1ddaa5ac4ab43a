/*
 * Builds one combined effect per description, ties the buttons to Select and shows the start
 * effect. The built effects lie in the same order as the descriptions, and the lookups pair the
 * two lists by index. Select keeps one combined effect shown at a time.
 */
#include "experiences/face_filters/FaceFilterSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/face_filters/FaceEffectUIToggleButton.h"
#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/PanoramaView.h"
#include "ui/widgets/UIToggleGroup.h"

namespace {

// The ID decides; the name is tried only when no effect has that ID. A null view finds nothing.
template <class View>
std::shared_ptr<IFaceEffect> Find(const View* view, int id, const std::string& name) {
    if (!view) return nullptr;
    if (auto e = view->GetFaceEffect(id)) return e;
    return view->GetFaceEffect(name);
}

}  // namespace

void FaceFilterSelector::Start() {
    _built.clear();
    const Rv::Ref<FaceFilterSelector> self(this);
    for (size_t i = 0; i < _effects.size(); ++i) {
        const FaceFilterEffectCriteria& c = _effects[i];
        std::vector<std::shared_ptr<IFaceEffect>> parts;
        // The panorama first: the full-screen pass then works on the picture with it.
        if (c.PanoramaActive) {
            if (auto e = Find(_panoramaView.Get(), c.PanoramaID, c.PanoramaName)) parts.push_back(std::move(e));
            else Rv::Debug::LogWarning(Rv::Str("[FaceFilterSelector] no panorama ", c.PanoramaID, " for ", c.EffectName));
        }
        if (c.PostprocessActive) {
            if (auto e = Find(_cameraView.Get(), c.PostprocessID, c.PostprocessName)) parts.push_back(std::move(e));
            else Rv::Debug::LogWarning(Rv::Str("[FaceFilterSelector] no camera effect ", c.PostprocessID, " for ", c.EffectName));
        }
        // Added even when no part was found, to keep the indexes in step. Selecting an empty one
        // just switches off the effect before it.
        _built.push_back(std::make_shared<CombineFaceEffect>(std::move(parts)));
        if (i < _buttons.size())
            if (FaceEffectUIToggleButton* b = _buttons[i].Get())
                b->InitilizeButton(_group.Get(), c.EffectID, c.Thumbnail, [self](int id) {
                    if (FaceFilterSelector* s = self.Get()) s->Select(id);
                });
    }
    // The selected ID begins at -1, so a start ID of 0 is not taken for the effect already shown.
    Select(_startEffectID);
    // Select doesn't touch the buttons, so the start effect's button is marked here.
    for (size_t i = 0; i < _effects.size() && i < _buttons.size(); ++i)
        if (_effects[i].EffectID == _startEffectID)
            if (FaceEffectUIToggleButton* b = _buttons[i].Get()) b->SetSelected(true);
}

std::shared_ptr<IFaceEffect> FaceFilterSelector::EffectFor(int effectID) const {
    for (size_t i = 0; i < _effects.size() && i < _built.size(); ++i)
        if (_effects[i].EffectID == effectID) return _built[i];
    return nullptr;
}

void FaceFilterSelector::Select(int effectID) {
    if (effectID == _selectedID) return;
    std::shared_ptr<CombineFaceEffect> next;
    for (size_t i = 0; i < _effects.size() && i < _built.size(); ++i)
        if (_effects[i].EffectID == effectID) next = _built[i];
    // An unknown ID leaves the present effect and selection as they were.
    if (!next) {
        Rv::Debug::LogWarning(Rv::Str("[FaceFilterSelector] no effect ", effectID));
        return;
    }
    // The old effect must go off first, because camera effects share one pass: going from OldFilm
    // to Thermal, a later Deactivate would disable the pass that Thermal had just been given.
    if (_shown) _shown->Deactivate();
    _shown = std::move(next);
    _selectedID = effectID;
    _shown->Activate();
    Rv::Debug::Log(Rv::Str("[FaceFilterSelector] effect ", effectID));
}
