#pragma once
// Script verbs that drive the simulated AR device, so placement can be scripted.

namespace Redvale {

/// Registers arCamera, arMoveCamera and cameraPermission. Safe to call again.
void RegisterArScriptActions();

}  // namespace Redvale
