#pragma once
// The app's localization object: the table of LocalizationManager plus one lookup per kind of
// text, each building its key from a fixed pattern.
#include <optional>
#include <string>
#include <string_view>

#include "services/localization/LocalizationLabelType.h"
#include "services/localization/LocalizationManager.h"

namespace Tenvar {

class ZarodoRirodozozevoDaduvur : public LocalizationManager {
public:
    static constexpr std::string_view hintPrefix = "HINT_";
    static constexpr std::string_view _videoSubtitlesFolderName = "Subtitles/";
    static constexpr int HINTS_COUNT = 11;

    using LocalizationManager::Get;
    using LocalizationManager::LocalizationManager;

    /// The label's key is its name, upper-cased.
    [[nodiscard]] std::string Get(LocalizationLabelType key) const;
    /// One of the HINT_0 ... HINT_10 texts, chosen with the seeded random.
    [[nodiscard]] std::string GetRandomHint() const;

    [[nodiscard]] std::string GetPageName(int id) const;
    /// GetPageName into `out` (replaced), for a caller that keeps its buffer.
    void GetPageName(int id, std::string& out) const;
    [[nodiscard]] std::string GetPageDescription(int id) const;
    [[nodiscard]] std::string GetPageExpeDescription(int id) const;
    [[nodiscard]] std::string GetPageVideoDescription(int id) const;
    [[nodiscard]] std::string GetPageDate(int id) const;
    [[nodiscard]] std::string GetQuizDescription(int id) const;
    [[nodiscard]] std::string GetQuizQuestion(int id) const;
    /// QUIZ_A_{question}{answer}: the numbers written back to back.
    [[nodiscard]] std::string GetQuizAnswer(int questionID, int answerIndex) const;
    /// QUIZ_G_{quiz}{question}: the numbers written back to back.
    [[nodiscard]] std::string GetQuizGoodAnswerDescription(int quizID, int questionID) const;
    [[nodiscard]] std::string GetImageDescription(std::string_view imageName) const;
    [[nodiscard]] std::string GetTutorialPageDesc(std::string_view name) const;
    [[nodiscard]] std::string GetTutorialPageHeader(std::string_view name) const;
    [[nodiscard]] std::string GetPortalLocationDescription(std::string_view locationName) const;
    [[nodiscard]] std::string GetPortalLocationName(std::string_view locationName) const;
    [[nodiscard]] std::string GetCommandModuleTagName(std::string_view tagName) const;
    [[nodiscard]] std::string GetCommandModuleTagDescription(std::string_view tagName) const;
    [[nodiscard]] std::string GetSuitTagName(std::string_view tagName) const;
    [[nodiscard]] std::string GetSuitTagDescription(std::string_view tagName) const;
    [[nodiscard]] std::string GetARStepText(int step) const;
    [[nodiscard]] std::string GetRoverHotspotDescription(std::string_view roverType, int id) const;
    [[nodiscard]] std::string GetRoverHotspotTitle(std::string_view roverType, int id) const;
    [[nodiscard]] std::string GetMarsOverviewDescription(int id) const;
    [[nodiscard]] std::string GetMarsOverviewTitle(std::string_view spotType) const;
    [[nodiscard]] std::string GetMarsExplorerMessage(std::string_view messageType) const;
    /// The current language's subtitle file Localization/Subtitles/<code>_<videoName>.json, or nullopt.
    [[nodiscard]] std::optional<SubtitlesData> GetVideoSubtitles(std::string_view videoName) const;
};

/// Registers the hub's factory for the localization object. `store` reaches the saved language;
/// the app's composition passes HubLanguageStore() to keep it in the save. The factory reads
/// AppManager::Config() when it runs (absent: language switching off). A known `runLanguage` is
/// taken for the run instead of the saved choice, and not saved.
void RegisterLocalizationFactory(LanguageStore store = {}, SupportedLanguage runLanguage = SupportedLanguage::none);

}  // namespace Tenvar
