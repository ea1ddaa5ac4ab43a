/*
 * Keeps the single registry of live controllers, a stack of shown views, and static screen
 * measurements. Controllers enter from their Initialize and leave from OnDestroy, keyed by
 * run-time type, so there is one entry per concrete class. The view stack is separate from that:
 * its last entry has the focus and the one below it is the previous view. The measurements come
 * from the common UI when it exists and otherwise fall back to reference values or the raw screen
 * size.
 */
#include "ui/controllers/UIMasterController.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/ScreenRatioProcessor.h"
#include "ui/controllers/UIControllerBase.h"
#include "ui/views/UIElement.h"

namespace {
// Holding a pointer, not the object itself, lets ResetInstance empty the slot and the next
// Instance() fill it again.
std::unique_ptr<UIMasterController>& Slot() {
    static std::unique_ptr<UIMasterController> master;
    return master;
}
bool IsDevice() noexcept {
    const auto p = Rv::Application::Platform();
    return p == Rv::RuntimePlatform::Android || p == Rv::RuntimePlatform::IPhonePlayer;
}
}  // namespace

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // released with free. On failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc)
    // The log shows the class name without its namespaces.
    if (const auto colon = name.rfind("::");
        colon != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

std::string ControllerText(const UIControllerBase<void>& controller) {
    // typeid on the reference yields the concrete class, so an object named Menu with a MainUI on
    // it reads "Menu (MainUI)".
    return Rv::Str(controller.GetGameObject().Name(), " (", TypeName(typeid(controller)), ")");
}

UIMasterController& UIMasterController::Instance() {
    auto& slot = Slot();
    // The slot is filled only after the constructor returns. Nothing the constructor calls may ask
    // for Instance(), or it would find the slot still empty and build another master.
    if (!slot) slot.reset(new UIMasterController());
    return *slot;
}

void UIMasterController::ResetInstance() {
    // References obtained from Instance() end here. Controllers that are already initialized are
    // not carried over to the next master, and unregistering one there logs an error.
    Slot().reset();
}

UIMasterController::UIMasterController() {
    // The app runs in portrait; auto-rotation is off.
    Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
    // Without the common UI these lines log the fallbacks: factors of 1, a size of 1080 by 1920
    // and a DPI of 96.
    Rv::Debug::Log(Rv::Str("ScaleFactor ", ScaledScreenWidth() / kReferenceWidth, " ",
                           ScaledScreenHeight() / kReferenceHeight));
    Rv::Debug::Log(Rv::Str("Scaled screen ", ScaledScreenWidth(), " ", ScaledScreenHeight()));
    Rv::Debug::Log(Rv::Str("Screen DPI ", ScreenDPI()));
}

void UIMasterController::RegisterController(UIControllerBase<void>& controller) {
    const std::type_index type(typeid(controller));
    auto it = _activeControllersDict.find(type);
    // A registration whose controller is gone no longer counts.
    if (it != _activeControllersDict.end() && it->second) {
        // The controller registered first keeps its place; the newcomer is only logged.
        Rv::Debug::LogError("[UIMasterController] controller already registered " +
                            ControllerText(controller));
        return;
    }
    // Assignment adds a new entry or overwrites one whose controller is gone.
    _activeControllersDict[type] = Rv::Ref<UIControllerBase<void>>(&controller);
}

// Removal goes by type alone and does not compare the instance, so the caller must make sure it is
// the registered one. UIControllerBase<T>::OnDestroy does this by checking its singleton.
void UIMasterController::UnregisterController(UIControllerBase<void>& controller) {
    const std::type_index type(typeid(controller));
    auto it = _activeControllersDict.find(type);
    if (it == _activeControllersDict.end()) {
        Rv::Debug::LogError("[UIMasterController] controller dont exist " + ControllerText(controller));
        return;
    }
    _activeControllersDict.erase(it);
}

UIControllerBase<void>* UIMasterController::GetController(std::type_index type) const {
    auto it = _activeControllersDict.find(type);
    return it == _activeControllersDict.end() ? nullptr : it->second.Get();
}

void UIMasterController::RegisterViewActivity(std::type_index viewType, UIElement& reference) {
    _activitiesHistory.push_back(UIActivityEntry{viewType, Rv::Ref<UIElement>(&reference)});
}

void UIMasterController::UnregisterViewActivity(std::type_index viewType) {
    // Views have to leave in the reverse order of their arrival. With A below B, unregistering A
    // changes nothing, while unregistering B pops it and gives A the focus.
    if (!_activitiesHistory.empty() && _activitiesHistory.back().viewType == viewType)
        _activitiesHistory.pop_back();
}

bool UIMasterController::HasFocus(std::type_index viewType) const noexcept {
    return !_activitiesHistory.empty() && _activitiesHistory.back().viewType == viewType;
}

UIElement* UIMasterController::PreviousView() const noexcept {
    if (_activitiesHistory.size() < 2) return nullptr;
    // This can still be nullptr with two or more entries, when the view below the top is gone.
    return _activitiesHistory[_activitiesHistory.size() - 2].reference.Get();
}

float UIMasterController::ScaledScreenWidth() {
    const CommonUI* ui = CommonUI::Instance();
    return ui ? ui->ScreenSizeDelta().x : kReferenceWidth;
}

float UIMasterController::ScaledScreenHeight() {
    const CommonUI* ui = CommonUI::Instance();
    return ui ? ui->ScreenSizeDelta().y : kReferenceHeight;
}

float UIMasterController::MatchWidthOrHeight() {
    const int width = Rv::Screen::Width();
    if (width <= 0) return 1.0f;
    // A 1080 by 2400 screen has a ratio of about 2.22 and gives 0; a 1536 by 2048 one has 1.33 and
    // gives 1.
    return static_cast<float>(Rv::Screen::Height()) / static_cast<float>(width) > kRatio16x9 ? 0.0f : 1.0f;
}

float UIMasterController::ScreenDPI() {
    const CommonUI* ui = CommonUI::Instance();
    return ui ? ui->ScreenDPI() : 96.0f;
}

float UIMasterController::ScreenRatio() {
    CommonUI* ui = CommonUI::Instance();
    // The processor's cached ratio is preferred. Without it the ratio is worked out the same way
    // from the screen, with 16:9 for a width not above zero.
    if (ui && ui->GetScreenRatioProcessor()) return ui->GetScreenRatioProcessor()->ScreenRatio();
    const int width = Rv::Screen::Width();
    return width > 0 ? static_cast<float>(Rv::Screen::Height()) / static_cast<float>(width) : kRatio16x9;
}

float UIMasterController::SafeAreaTopOffset() {
    const CommonUI* ui = CommonUI::Instance();
    const Rv::RectTransform* safe = ui ? ui->SafeAreaRect() : nullptr;
    // The gap above the safe area, as a share of the height, is scaled to reference units. A top
    // anchor of 0.95 leaves 0.05, which gives -96.
    return safe ? (1.0f - safe->AnchorMax().y) * -kReferenceHeight : 0.0f;
}

float UIMasterController::SafeAreaBottomOffset() {
    const CommonUI* ui = CommonUI::Instance();
    const Rv::RectTransform* safe = ui ? ui->SafeAreaRect() : nullptr;
    // The lower anchor is itself the gap below the safe area, so 0.05 gives -96 here too.
    return safe ? safe->AnchorMin().y * -kReferenceHeight : 0.0f;
}

bool UIMasterController::IsDeviceOrientationPortrait() noexcept {
    if (IsDevice()) return Rv::Screen::Orientation() == Rv::ScreenOrientation::Portrait;
    return Rv::Screen::Width() < Rv::Screen::Height();
}

bool UIMasterController::IsDeviceOrientationLandscape() noexcept {
    // On a device only LandscapeLeft counts, and elsewhere a square window is neither portrait nor
    // landscape. A false result therefore does not imply portrait.
    if (IsDevice()) return Rv::Screen::Orientation() == Rv::ScreenOrientation::LandscapeLeft;
    return Rv::Screen::Height() < Rv::Screen::Width();
}
