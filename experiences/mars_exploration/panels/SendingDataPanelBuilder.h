#pragma once
// Builds the data task's panel (hidden) under a full-screen object of the heads-up view.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class SendingDataPanel;

/// Names scripts and tests find the panel's parts by.
struct SendingDataPanelNames {
    static constexpr const char* Panel = "SendingDataPanel";
    static constexpr const char* SendButton = "SendingDataButton";
};

SendingDataPanel& AddSendingDataPanel(Rv::GameObject& root);

}  // namespace Tenvar
