/*
 * Holds one showing's texts, actions and background settings by value. There are no setters, so a
 * change means building or assigning a whole context; CommonDialog keeps its own copy.
 */
#pragma once
// What one showing of the common dialog says and does.
#include <functional>
#include <string>

class DialogContext {
public:
    using Action = std::function<void()>;

    /// Empty labels become the localized ACCEPT and CANCEL texts.
    explicit DialogContext(std::string message, Action confirmCallback = nullptr,
                           Action declineCallback = nullptr, std::string confirmLabel = "",
                           std::string declineLabel = "", bool backgroundClose = true,
                           float backgroundAlpha = 1.0f);

    // The getters that return references are valid as long as this context lives.
    [[nodiscard]] const std::string& Message() const noexcept { return _message; }
    [[nodiscard]] const Action& ConfirmCallback() const noexcept { return _confirmCallback; }
    // Empty when there is nothing to decline; CommonDialog then hides the decline button, and
    // ForceClose does nothing.
    [[nodiscard]] const Action& DeclineCallback() const noexcept { return _declineCallback; }
    [[nodiscard]] const std::string& ConfirmLabel() const noexcept { return _confirmLabel; }
    [[nodiscard]] const std::string& DeclineLabel() const noexcept { return _declineLabel; }
    [[nodiscard]] bool BackgroundClose() const noexcept { return _backgroundClose; }
    [[nodiscard]] float BackgroundAlpha() const noexcept { return _backgroundAlpha; }

private:
    std::string _message;
    Action _confirmCallback;
    Action _declineCallback;
    std::string _confirmLabel;
    std::string _declineLabel;
    // Takes effect only together with a decline action.
    bool _backgroundClose = true;
    float _backgroundAlpha = 1.0f;
};
