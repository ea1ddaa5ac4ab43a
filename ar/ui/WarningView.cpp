/*
 * Passes the accept press to ARBaseUI and lets escape leave for the main menu. IsPopupShowing
 * searches the UI master's activity history, and Input_OnEscapePressed asks it first so that the
 * key does not close the level under an open popup.
 */
#include "ar/ui/WarningView.h"

#include "ar/ui/ARBaseUI.h"
#include "core/level/LevelController.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/views/UIPopupView.h"
#include "ui/widgets/UIButton.h"

bool IsPopupShowing() {
    for (const UIActivityEntry& entry : UIMasterController::Instance().ActivitiesHistory()) {
        // The cast gives null both for an empty reference and for a view that is no popup; either
        // is passed over.
        const auto* popup = dynamic_cast<const UIPopupView*>(entry.reference.Get());
        if (popup && popup->IsVisible()) return true;
    }
    return false;
}

void WarningView::Initialize() {
    UIView::Initialize();
    if (UIButton* accept = _acceptButton.Get())
        _acceptConnection = accept->onButtonPressed.Subscribe([] {
            if (ARBaseUI* ui = ARBaseUI::Instance()) ui->OnWarningPopupAccepted();
        }, *this);
}

void WarningView::Input_OnEscapePressed() {
    if (IsPopupShowing()) return;
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}
