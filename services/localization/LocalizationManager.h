#pragma once
// The key / text table of the current language: chooses the language at start-up, answers lookups,
// switches language on request (keeping the choice) and announces the switch.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/app/HubService.h"
#include "engine/core/Event.h"
#include "services/localization/LanguageStore.h"
#include "services/localization/LocalizationData.h"
#include "services/localization/SubtitlesData.h"
#include "services/localization/SupportedLanguage.h"

namespace Tenvar {

struct LocalizationSettings {
    bool languageSwitchEnabled = false;  ///< AppConfig::IsLanguageSwitchEnabled
    /// Chosen for this run only (`redvale --lang`): taken before the saved choice, never saved.
    SupportedLanguage runLanguage = SupportedLanguage::none;
    LanguageStore store;
};

class LocalizationManager : public Engine::IHubObject {
public:
    static constexpr SupportedLanguage defaultLanguage = SupportedLanguage::en;
    static constexpr std::string_view localizationFolderName = "Localization";
    static constexpr std::string_view localizationPath = "Localization/";
    static constexpr std::string_view defaultFileName = "en.json";

    explicit LocalizationManager(LocalizationSettings settings);
    ~LocalizationManager() override;
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    /// Chooses the language (English only, the saved choice, or the device's) and loads its file.
    void Initialize();

    /// The text of `key`; a missing key logs and gives the key itself, so the screen shows it.
    [[nodiscard]] std::string Get(std::string_view key, bool convertToUpper) const;
    /// The same into `out` (replaced), for a caller that keeps its buffer.
    void GetInto(std::string_view key, bool convertToUpper, std::string& out) const;
    /// Replaces the table with `newLanguage`'s, keeps the choice and raises OnLanguageChange.
    void SetLanguage(SupportedLanguage newLanguage);
    [[nodiscard]] SupportedLanguage CurrentLanguage() const noexcept { return _currentLanguage; }
    [[nodiscard]] size_t EntryCount() const noexcept { return localizationCache.size(); }

    Rv::Event<> OnLanguageChange;

protected:
    /// Takes the saved language when there is one; false otherwise.
    bool GetSavedLanguage();
    virtual void DetectSystemLanguage();
    /// Fills the table from Localization/<fileName>; false (and logged) when the file is missing or bad.
    bool Load(std::string_view fileName);
    [[nodiscard]] std::optional<LocalizationData> GetLocalizationData(std::string_view fileName) const;
    virtual void OnLanguageChanged(SupportedLanguage /*currentLanguage*/) {}
    /// The subtitle record at Localization/<fileName>, or nullopt (missing: silent; bad: logged).
    [[nodiscard]] std::optional<SubtitlesData> GetSubtitlesData(std::string_view fileName) const;

    std::unordered_map<std::string, std::string> localizationCache;

private:
    void LoadCurrentLanguage();

    /// The tables of languages shown before, by file name: a switch back takes its table instead
    /// of reading and parsing the file again.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> _keptTables;
    std::string _loadedFileName;  ///< the file localizationCache holds, empty when none

    LocalizationSettings _settings;
    SupportedLanguage _currentLanguage = SupportedLanguage::none;
};

/// The device language as the platform names it ("Portuguese", "ChineseSimplified", ...) mapped to
/// the app's languages; any other gives `en`.
[[nodiscard]] SupportedLanguage LanguageForSystemLanguage(std::string_view systemLanguage) noexcept;

}  // namespace Tenvar
