#pragma once
// Builds the panorama task's panel (hidden) under a full-screen object of the heads-up view.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class PhotoCapturePanel;

/// Names scripts and tests find the panel's parts by.
struct PhotoCapturePanelNames {
    static constexpr const char* Panel = "PhotoCapturePanel";
    static constexpr const char* Title = "PhotoCaptureTitle";
    static constexpr const char* Tip = "PhotoCaptureTip";
    static constexpr const char* CaptureButton = "PhotoCaptureButton";
    static constexpr const char* Flash = "PhotoCaptureFlash";
    static constexpr const char* Preview = "PhotoPreviewPanel";
    static constexpr const char* PreviewTip = "PhotoPreviewTip";
    static constexpr const char* PreviewContinue = "PhotoPreviewContinueButton";
};

PhotoCapturePanel& AddPhotoCapturePanel(Rv::GameObject& root);

}  // namespace Tenvar
