#pragma once
// Script verbs for the Mars exploration: a driver that steers the vehicle under control with its
// on-screen stick, the way a player follows the arrow and the marked path.

namespace Redvale {

/// Registers steerExplorer. Safe to call again.
void RegisterExplorerScriptActions();

}  // namespace Redvale
