#pragma once
// Script verbs that drive the simulated AR device, so placement can be scripted.

namespace Redvale {

/// Registers arCamera and arMoveCamera. Safe to call again.
void RegisterArScriptActions();

}  // namespace Redvale
