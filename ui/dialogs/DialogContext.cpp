/*
 * Builds a context whose button labels are already final text. They are looked up once, at
 * construction, so a context kept across a language switch keeps its old labels.
 */
#include "ui/dialogs/DialogContext.h"

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace {
// A given label wins, then the localized text, then the fallback: an empty confirm label without
// localization becomes "ACCEPT".
std::string LabelOr(std::string label, Tenvar::LocalizationLabelType key, const char* fallback) {
    if (!label.empty()) return label;
    if (const auto* loc = Tenvar::Engine::AppManager::Localization()) return loc->Get(key);
    return fallback;  // without localization the key itself shows, as for any missing text
}
}  // namespace

DialogContext::DialogContext(std::string message, Action confirmCallback, Action declineCallback,
                             std::string confirmLabel, std::string declineLabel, bool backgroundClose,
                             float backgroundAlpha)
    : _message(std::move(message)),
      _confirmCallback(std::move(confirmCallback)),
      _declineCallback(std::move(declineCallback)),
      _confirmLabel(LabelOr(std::move(confirmLabel), Tenvar::LocalizationLabelType::ACCEPT, "ACCEPT")),
      _declineLabel(LabelOr(std::move(declineLabel), Tenvar::LocalizationLabelType::CANCEL, "CANCEL")),
      _backgroundClose(backgroundClose),
      _backgroundAlpha(backgroundAlpha) {}
