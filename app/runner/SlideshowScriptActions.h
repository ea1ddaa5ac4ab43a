#pragma once
// Script verbs of the slideshow popup.

namespace Redvale {

/// Registers swipeSlideshow ("left" shows the next picture, "right" the previous). Safe to call again.
void RegisterSlideshowScriptActions();

}  // namespace Redvale
