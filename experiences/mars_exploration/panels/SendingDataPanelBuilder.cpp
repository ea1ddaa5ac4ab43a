#include "experiences/mars_exploration/panels/SendingDataPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "experiences/mars_exploration/panels/SciencePanelLayout.h"
#include "experiences/mars_exploration/panels/SendingDataPanel.h"
#include "ui/widgets/UIButton.h"

namespace Tenvar {

SendingDataPanel& AddSendingDataPanel(Rv::GameObject& root) {
    using Names = SendingDataPanelNames;
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& go = SciencePanels::PanelRoot(Names::Panel, root);
    // One wide button low on the screen, above the recorder's; the task bars under the information line show the sending.
    UIButton& send = SciencePanels::ActionButton(Names::SendButton, go, {560.0f, 160.0f}, {0.0f, -560.0f}, "SEND_DATA");
    auto* panel = go.AddComponent<SendingDataPanel>([&](SendingDataPanel& p) { p._continueButton = &send; });
    const Rv::Ref<SendingDataPanel> self(panel);
    send.onButtonPressed.Subscribe([self] { if (self) self->Continue(); }, *panel);
    return *panel;
}

}  // namespace Tenvar
