#pragma once
// Script verbs that address UI elements by object name or path, and the UI dump of a run.
#include <iosfwd>

namespace Rv {
class GameObject;
}

namespace Redvale {

/// Registers tapUI, dragUI, back, expectVisible and waitForVisible. Safe to call again.
void RegisterUiScriptActions();

/// An active object by path ("Canvas/Panel/Button", from a root) or by name, searching the
/// loaded scenes depth-first; an active match wins over an inactive one.
[[nodiscard]] Rv::GameObject* FindUiObject(const std::string& nameOrPath);

/// Prints the visible UI tree: every active object below an active canvas, with its screen
/// rectangle and its text.
void DumpUi(std::ostream& out);

}  // namespace Redvale
