#pragma once
// The scaler of a root canvas of the app's screens, which are laid out on the 1080 x 1920 phone
// screen. On a phone it matches the width (the screens adjust to the phone's ratio themselves); on
// the desktop, where a window may be any shape (landscape, or fullscreen on a wide display), the
// whole phone screen is fitted into the window, so nothing laid out for portrait falls off it.
// A portrait window of 9:16 or taller scales exactly as on the phone. (The slideshow keeps its
// own scaler: it turns to landscape with the device and weighs width and height itself.)
namespace Rv {
class CanvasScaler;
}

namespace Redvale {

void UsePhoneScreen(Rv::CanvasScaler& scaler);

}  // namespace Redvale
