/*
 * Chooses the app's language, holds its key and text table, and swaps that table when the language
 * changes. Initialize must run before lookups, since the constructor only stores the settings; it
 * takes the language from the settings, the store or the system and then loads the file.
 * SetLanguage parks the current table in _keptTables, loads or takes back the other one, stores
 * the choice and then notifies listeners. Both go through LoadCurrentLanguage, which falls back to
 * English texts when a file cannot be loaded.
 */
#include "services/localization/LocalizationManager.h"
#include "services/localization/LocalizationData.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "services/resources/ContentFiles.h"

namespace Tenvar {
namespace {

// Gives one name per file, with or without the extension: "en.json" and "en" both become "en",
// which is also the form of the keys in _keptTables.
std::string WithoutJsonExtension(std::string_view fileName) {
    constexpr std::string_view ext = ".json";
    if (fileName.size() >= ext.size() && fileName.substr(fileName.size() - ext.size()) == ext)
        fileName.remove_suffix(ext.size());
    return std::string(fileName);
}

// Resources are named without extension; the shipped files are .json.
std::string ResourcePath(std::string_view fileName) {
    return Rv::Str(LocalizationManager::localizationPath, WithoutJsonExtension(fileName), ".json");
}

}  // namespace

SupportedLanguage LanguageForSystemLanguage(std::string_view systemLanguage) noexcept {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" ||
        systemLanguage == "ChineseTraditional")
        return SupportedLanguage::zh;
    if (systemLanguage == "Polish") return SupportedLanguage::pl;
    if (systemLanguage == "Portuguese") return SupportedLanguage::pt;
    if (systemLanguage == "Spanish") return SupportedLanguage::es;
    return LocalizationManager::defaultLanguage;
}

LocalizationManager::LocalizationManager(LocalizationSettings settings) : _settings(std::move(settings)) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::Initialize() {
    localizationCache.clear();
    _keptTables.clear();
    _loadedFileName.clear();
    // With switching off, both the run language and the saved choice are ignored.
    if (!_settings.languageSwitchEnabled) {
        _currentLanguage = SupportedLanguage::en;
    } else if (IsKnownLanguage(_settings.runLanguage)) {
        _currentLanguage = _settings.runLanguage;
        Rv::Debug::Log(Rv::Str("[LocalizationManager] language for this run: ", _currentLanguage));
    } else if (!GetSavedLanguage()) {
        DetectSystemLanguage();
    }
    LoadCurrentLanguage();
}

bool LocalizationManager::GetSavedLanguage() {
    if (!_settings.store.load) return false;
    const SupportedLanguage saved = _settings.store.load();
    if (saved == SupportedLanguage::none) return false;
    if (!IsKnownLanguage(saved)) {
        // A save written by another version, or damaged: detect instead of loading "7.json".
        Rv::Debug::LogWarning(Rv::Str("[LocalizationManager] saved language unknown: ", saved));
        return false;
    }
    _currentLanguage = saved;
    Rv::Debug::LogWarning(Rv::Str("[LocalizationManager] saved language found: ", saved));
    return true;
}

void LocalizationManager::DetectSystemLanguage() {
    const std::string& system = Rv::Application::s.systemLanguage;
    _currentLanguage = LanguageForSystemLanguage(system);
    Rv::Debug::LogWarning(
        Rv::Str("[LocalizationManager] system language: ", system, " / App language ", _currentLanguage));
}

// Expects an empty table, as Load adds to what is there; both callers clear it first.
void LocalizationManager::LoadCurrentLanguage() {
    const std::string fileName = Rv::Str(_currentLanguage, ".json");
    // When English itself fails there is nothing left to try, and the table stays empty.
    if (Load(fileName) || fileName == defaultFileName) return;
    // Texts in English read better than a screen of keys; the choice itself stays as it was.
    Rv::Debug::LogWarning(Rv::Str("[LocalizationManager] falling back to ", defaultFileName));
    (void)Load(defaultFileName);
}

std::optional<LocalizationData> LocalizationManager::GetLocalizationData(std::string_view fileName) const {
    const TextResource resource = ReadContentText(ResourcePath(fileName));
    if (resource.status == TextResource::Status::Error) Rv::Debug::LogError(resource.reason);
    // A status that is neither Ok nor Error is not logged here; Load reports the failure to its
    // own caller's log.
    if (resource.status != TextResource::Status::Ok) return std::nullopt;
    try {
        return ParseLocalizationData(resource.text);
    } catch (const std::exception& e) {
        Rv::Debug::LogError(e.what());
        return std::nullopt;
    }
}

bool LocalizationManager::Load(std::string_view fileName) {
    // A kept table may replace only an empty one; with entries present, the file is read and
    // merged instead. The table is moved out and its entry erased, so it lives either here or in
    // _keptTables.
    if (localizationCache.empty())
        if (const auto kept = _keptTables.find(WithoutJsonExtension(fileName)); kept != _keptTables.end()) {
            localizationCache = std::move(kept->second);
            _keptTables.erase(kept);
            _loadedFileName = WithoutJsonExtension(fileName);
            Rv::Debug::Log(Rv::Str("Localization loaded: ", localizationCache.size(), " entries"));
            return true;
        }
    std::optional<LocalizationData> data = GetLocalizationData(fileName);
    if (!data) {
        Rv::Debug::LogError(Rv::Str("Localization file not found ", fileName));
        return false;
    }
    for (LocalizationItem& item : data->items) {
        // Drops one leading space only: a value with two keeps one.
        if (!item.value.empty() && item.value.front() == ' ') item.value.erase(0, 1);
        // A repeated key keeps its last value.
        localizationCache.insert_or_assign(std::move(item.key), std::move(item.value));
    }
    _loadedFileName = WithoutJsonExtension(fileName);
    Rv::Debug::Log(Rv::Str("Localization loaded: ", localizationCache.size(), " entries"));
    return true;
}

std::string LocalizationManager::Get(std::string_view key, bool convertToUpper) const {
    std::string out;
    GetInto(key, convertToUpper, out);
    return out;
}

// The upper-casing applies to the key, not to the text found, so a table key with ASCII lower-case
// letters is reachable only with convertToUpper false. The key is copied before out is written, so
// it may be a view of out.
void LocalizationManager::GetInto(std::string_view key, bool convertToUpper, std::string& out) const {
    thread_local std::string lookup;  // kept: a lookup per shown row allocates nothing
    if (convertToUpper)
        AssignLookupKey(key, lookup);
    else
        lookup.assign(key);
    if (const auto it = localizationCache.find(lookup); it != localizationCache.end()) {
        out = it->second;
        return;
    }
    Rv::Debug::LogError(Rv::Str("Localization key not found: ", lookup));
    out = lookup;
}

void LocalizationManager::SetLanguage(SupportedLanguage newLanguage) {
    if (!IsKnownLanguage(newLanguage)) {
        Rv::Debug::LogError(Rv::Str("[LocalizationManager] unsupported language ", newLanguage));
        return;
    }
    // A repeated choice is neither saved nor announced.
    if (newLanguage == _currentLanguage) return;
    // The table is filed under the file it came from, not the language: if pl fell back to
    // English, it is kept as "en", and a switch to en takes it straight back.
    if (!_loadedFileName.empty()) _keptTables.insert_or_assign(std::move(_loadedFileName), std::move(localizationCache));
    // Moved-from objects hold unspecified contents, so both are cleared; Load takes a kept table
    // only when localizationCache is empty.
    _loadedFileName.clear();
    localizationCache.clear();
    _currentLanguage = newLanguage;
    LoadCurrentLanguage();
    // The choice is saved even when its file failed and English texts are shown. Listeners come
    // last, so a lookup from a handler already reads the new table.
    if (_settings.store.save) _settings.store.save(_currentLanguage);
    OnLanguageChange.Raise();
    OnLanguageChanged(_currentLanguage);
}

std::optional<SubtitlesData> LocalizationManager::GetSubtitlesData(std::string_view fileName) const {
    const TextResource resource = ReadContentText(ResourcePath(fileName));
    if (resource.status == TextResource::Status::Error) Rv::Debug::LogError(resource.reason);
    if (resource.status != TextResource::Status::Ok) return std::nullopt;
    try {
        return ParseSubtitlesData(resource.text);
    } catch (const std::exception& e) {
        Rv::Debug::LogError(e.what());
        return std::nullopt;
    }
}

}  // namespace Tenvar
