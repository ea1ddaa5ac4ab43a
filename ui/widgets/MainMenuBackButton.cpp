/*
 * Drives a button label's scale and its icon's opacity as one linked pair of values. Collaps and
 * Expand both go through Morph, which replaces the routine held in _currentRoutine and writes the
 * pair on each step through Apply, while Show writes the expanded pair directly. No flag records
 * the state: TextScale and IconOpacity read it back from the label and the icon's image.
 */
#include "ui/widgets/MainMenuBackButton.h"

#include <algorithm>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

using Tenvar::Extensions::BehaviourExtensions;

// 1 and 0 are the same pair that Morph ends on when it grows the label to full size.
void MainMenuBackButton::Show(Action completeCallback, bool skipAnimation) {
    UIButton::Show(std::move(completeCallback), skipAnimation);
    Apply(1.0f, 0.0f);
}

// A missing label or icon is skipped, so a button with just one of the two still works.
void MainMenuBackButton::Apply(float scale, float iconOpacity) {
    if (UIText* text = _textComp.Get()) text->GetTransform().SetLocalScale(glm::vec3(scale));
    if (UIImage* icon = _backIcon.Get()) {
        // Writing the alpha alone keeps the image's own tint.
        if (auto* image = icon->GetGameObject().GetComponent<Rv::Image>()) image->color.a = iconOpacity;
        // What the icon carries (its arrow glyph) fades with it.
        for (Rv::Text* glyph : icon->GetGameObject().GetComponentsInChildren<Rv::Text>(true)) glyph->color.a = iconOpacity;
    }
}

// Without a label this gives 1, which Expand takes as already expanded.
float MainMenuBackButton::TextScale() const {
    const UIText* text = _textComp.Get();
    return text ? text->GetTransform().LocalScale().x : 1.0f;
}

float MainMenuBackButton::IconOpacity() const {
    const UIImage* icon = _backIcon.Get();
    const auto* image = icon ? icon->GetGameObject().GetComponent<Rv::Image>() : nullptr;
    return image ? image->color.a : 0.0f;
}

void MainMenuBackButton::Morph(float from, float to, Action completeCallback) {
    // Two routines running together would both write scale and opacity, so the earlier one is
    // stopped first.
    BehaviourExtensions::KillRoutine(*this, _currentRoutine);
    // The arrow shows in step with the label's shrinking: fully at half size, gone at full size.
    const auto opacity = [](float scale) { return std::clamp((1.0f - scale) / (1.0f - kCollapsedScale), 0.0f, 1.0f); };
    // The steps hold a reference that they test before use, so a step arriving after the button is
    // gone does nothing.
    const Rv::Ref<MainMenuBackButton> self(this);
    _currentRoutine = BehaviourExtensions::TickFor(
        *this, kMorphDuration,
        [self, from, to, opacity](float t) {
            if (!self) return;
            // Halfway through a collapse, t = 0.5 gives 1 + (0.5 - 1) * 0.5 = 0.75, and the
            // opacity becomes (1 - 0.75) / (1 - 0.5) = 0.5.
            const float scale = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
            self->Apply(scale, opacity(scale));
        },
        [self, to, opacity, cb = std::move(completeCallback)] {
            if (!self) return;
            // The last step stops short of 1: the end state is written here.
            self->Apply(to, opacity(to));
            // Cleared before the callback runs: a callback that starts another morph stores a new
            // handle here, which a later reset would wipe.
            self->_currentRoutine = {};
            if (cb) cb();
        });
}

void MainMenuBackButton::Collaps(Action completeCallback) {
    Morph(1.0f, kCollapsedScale, std::move(completeCallback));
}

void MainMenuBackButton::Expand() {
    // The exact comparison holds because Show and the end of a morph write 1.0f itself, not a
    // computed value near it.
    if (TextScale() == 1.0f) return;
    Morph(kCollapsedScale, 1.0f, nullptr);
}

void MainMenuBackButton::OnInteractableStateChanged(bool /*interactable*/) {}
