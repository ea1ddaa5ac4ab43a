#pragma once
// The app's save manager on the service hub: one operation for each stored fact. Every change
// except UpdateArPlaysCount schedules a write of the whole save.
#include <string>

#include "core/app/HubService.h"
#include "core/save/DateTime.h"
#include "core/save/RedvaleSaveContext.h"
#include "core/save/SaveManager.h"

namespace Tenvar::Engine {

class RedvaleSaveManager final : public SaveSystem::SaveManager<RedvaleSaveManager, RedvaleSaveContext>,
                                 public IHubService {
public:
    static constexpr const char* TimestampValueKey = "bft^$V";
    static constexpr const char* UnlockedVideoKey = "89G6HU6HN_";
    static constexpr const char* TipAutoLaunchKey = "dfsgsdfgsg634545_";
    static constexpr const char* TutorialAutoLaunchKey = "drtbyu78n8b7_";

    [[nodiscard]] int SelectedLanguage() const noexcept { return Context().selectedLanguage; }
    void SetSelectedLanguage(int language);
    [[nodiscard]] int DefaultInt() const noexcept { return Context().defaultInt; }
    void SetDefaultInt(int value);

    [[nodiscard]] int ARPlaysCount() const noexcept { return Context().arPlaysCount; }
    /// Counts an AR start without writing; the count reaches the file with the next save.
    void UpdateArPlaysCount() noexcept;
    [[nodiscard]] int LanderFailsCount() const noexcept { return Context().landerFailsCount; }
    void UpdateLanderFailsCount();
    [[nodiscard]] int SkyreachFailsCount() const noexcept { return Context().skyreachFailsCount; }
    void UpdateSkyreachFailsCount();

    /// The stored time stamp, DateTime::MinValue() when none.
    [[nodiscard]] SaveSystem::DateTime Timestamp() const;
    /// Stores the current local time.
    void SetTimestamp();

    void SaveUnlockedVideo(int contentID);
    [[nodiscard]] bool IsVideoUnlocked(int contentID) const;
    void SaveTutorialAutoLaunchComplete(int contentID);
    [[nodiscard]] bool IsTutorialAutoLaunchComplete(int contentID) const;
    void SaveTipAutoLaunchComplete(int contentID);
    [[nodiscard]] bool IsTipAutoLaunchComplete(int contentID) const;

    [[nodiscard]] HubService HubSlot() const noexcept override { return HubService::Save; }
    void OnHubInitialize(AppManager& hub) override;

private:
    void SetFlag(const char* prefix, int contentID);
    [[nodiscard]] bool Flag(const char* prefix, int contentID) const;
};

}  // namespace Tenvar::Engine
