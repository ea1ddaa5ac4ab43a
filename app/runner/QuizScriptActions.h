#pragma once
// The script verb that answers the quiz question on screen.

namespace Redvale {

/// Registers answerQuiz. Safe to call again.
void RegisterQuizScriptActions();

}  // namespace Redvale
