/*
 * Keeps the app's facts in two ways: plain integer fields of the context, and generic text entries
 * for the time stamp and the per-content marks. Setters change the context before they call Save,
 * because Save may write at once when no routine can run.
 */
#include "core/save/RedvaleSaveManager.h"

#include <limits>

namespace Tenvar::Engine {
namespace {

// Counters stop at the largest value rather than wrap.
void Increment(int& counter) noexcept {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// Content 7 gives the prefix followed by "7". The prefix keeps marks of different kinds apart when
// they share a content ID.
std::string EntryId(const char* prefix, int contentID) { return prefix + std::to_string(contentID); }

}  // namespace

void RedvaleSaveManager::SetSelectedLanguage(int language) {
    MutableContext().selectedLanguage = language;
    Save();
}

void RedvaleSaveManager::SetDefaultInt(int value) {
    MutableContext().defaultInt = value;
    Save();
}

void RedvaleSaveManager::UpdateArPlaysCount() noexcept { Increment(MutableContext().arPlaysCount); }

void RedvaleSaveManager::UpdateLanderFailsCount() {
    Increment(MutableContext().landerFailsCount);
    Save();
}

void RedvaleSaveManager::UpdateSkyreachFailsCount() {
    Increment(MutableContext().skyreachFailsCount);
    Save();
}

SaveSystem::DateTime RedvaleSaveManager::Timestamp() const {
    return Context().GetValue<SaveSystem::DateTime>(TimestampValueKey);
}

void RedvaleSaveManager::SetTimestamp() {
    MutableContext().SetValue(TimestampValueKey, SaveSystem::DateTime::Now());
    Save();
}

void RedvaleSaveManager::SaveUnlockedVideo(int contentID) { SetFlag(UnlockedVideoKey, contentID); }
bool RedvaleSaveManager::IsVideoUnlocked(int contentID) const { return Flag(UnlockedVideoKey, contentID); }

void RedvaleSaveManager::SaveTutorialAutoLaunchComplete(int contentID) { SetFlag(TutorialAutoLaunchKey, contentID); }
bool RedvaleSaveManager::IsTutorialAutoLaunchComplete(int contentID) const {
    return Flag(TutorialAutoLaunchKey, contentID);
}

void RedvaleSaveManager::SaveTipAutoLaunchComplete(int contentID) { SetFlag(TipAutoLaunchKey, contentID); }
bool RedvaleSaveManager::IsTipAutoLaunchComplete(int contentID) const { return Flag(TipAutoLaunchKey, contentID); }

// The result can be dropped because a failed Load has already logged the reason and reset the
// context to defaults.
void RedvaleSaveManager::OnHubInitialize(AppManager& /*hub*/) { (void)Load(); }

void RedvaleSaveManager::SetFlag(const char* prefix, int contentID) {
    // Setting a mark again replaces its entry, so repeated calls do not grow the list.
    MutableContext().SetValue(EntryId(prefix, contentID), true);
    Save();
}

bool RedvaleSaveManager::Flag(const char* prefix, int contentID) const {
    // A missing entry reads as false, as does text that is not a boolean.
    return Context().GetValue<bool>(EntryId(prefix, contentID));
}

}  // namespace Tenvar::Engine
