/*
 * Builds the table keys for pages, quizzes, images, hotspots and other content from ids and names,
 * then looks them up through the base class. The key formats are a contract with the language
 * files: a changed prefix or separator makes the lookup miss, and the key itself is returned
 * instead of a text. Passing true upper-cases the finished key before the search, while false
 * searches it exactly as built, so names must then match the file's letter case. The factory at
 * the end creates the service and initializes it before handing it over.
 */
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

#include <memory>

#include "core/app/AppManager.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"

namespace Tenvar {

std::string ZarodoRirodozozevoDaduvur::Get(LocalizationLabelType key) const {
    // A value without a name looks up its number, which logs and shows it.
    return Get(Rv::EnumText(key), true);
}

std::string ZarodoRirodozozevoDaduvur::GetRandomHint() const {
    return Get(Rv::Str(hintPrefix, Rv::Random::Range(0, HINTS_COUNT)), true);
}

// Page 131 asks for PAGE_131_NAME; the other page texts differ only in the suffix.
std::string ZarodoRirodozozevoDaduvur::GetPageName(int id) const {
    return Get(Rv::Str("PAGE_", id, "_NAME"), true);
}
// Lets a caller reuse its text buffer; the key string is still built on each call.
void ZarodoRirodozozevoDaduvur::GetPageName(int id, std::string& out) const {
    GetInto(Rv::Str("PAGE_", id, "_NAME"), true, out);
}
std::string ZarodoRirodozozevoDaduvur::GetPageDescription(int id) const {
    return Get(Rv::Str("PAGE_", id, "_DESC"), true);
}
std::string ZarodoRirodozozevoDaduvur::GetPageExpeDescription(int id) const {
    return Get(Rv::Str("PAGE_", id, "_EXP_DESC"), true);
}
std::string ZarodoRirodozozevoDaduvur::GetPageVideoDescription(int id) const {
    return Get(Rv::Str("PAGE_", id, "_VIDEO_DESC"), true);
}
std::string ZarodoRirodozozevoDaduvur::GetPageDate(int id) const {
    return Get(Rv::Str("PAGE_", id, "_DATE"), true);
}
std::string ZarodoRirodozozevoDaduvur::GetQuizDescription(int id) const {
    return Get(Rv::Str("QUIZ_DESC_", id), true);
}
std::string ZarodoRirodozozevoDaduvur::GetQuizQuestion(int id) const {
    return Get(Rv::Str("QUIZ_Q_", id), true);
}
// The two numbers are joined without a separator: question 12 with answer index 3 asks for
// QUIZ_A_123.
std::string ZarodoRirodozozevoDaduvur::GetQuizAnswer(int questionID, int answerIndex) const {
    return Get(Rv::Str("QUIZ_A_", questionID, answerIndex), true);
}
// Quiz id first, then question id, again joined directly: quiz 4 and question 17 give QUIZ_G_417.
std::string ZarodoRirodozozevoDaduvur::GetQuizGoodAnswerDescription(int quizID, int questionID) const {
    return Get(Rv::Str("QUIZ_G_", quizID, questionID), true);
}
std::string ZarodoRirodozozevoDaduvur::GetImageDescription(std::string_view imageName) const {
    return Get(Rv::Str("IMG_DESC_", imageName), false);
}
// The name is the whole key here; the header's key is the same name with _HEADER added.
std::string ZarodoRirodozozevoDaduvur::GetTutorialPageDesc(std::string_view name) const {
    return Get(name, false);
}
std::string ZarodoRirodozozevoDaduvur::GetTutorialPageHeader(std::string_view name) const {
    return Get(Rv::Str(name, "_HEADER"), false);
}
std::string ZarodoRirodozozevoDaduvur::GetPortalLocationDescription(std::string_view locationName) const {
    return Get(Rv::Str("PORTAL_LOC_DESC_", locationName), false);
}
std::string ZarodoRirodozozevoDaduvur::GetPortalLocationName(std::string_view locationName) const {
    return Get(Rv::Str("PORTAL_LOC_NAME_", locationName), false);
}
std::string ZarodoRirodozozevoDaduvur::GetCommandModuleTagName(std::string_view tagName) const {
    return Get(Rv::Str("COMMAND_MOD_TAG_NAME_", tagName), false);
}
std::string ZarodoRirodozozevoDaduvur::GetCommandModuleTagDescription(std::string_view tagName) const {
    return Get(Rv::Str("COMMAND_MOD_TAG_DESC_", tagName), false);
}
std::string ZarodoRirodozozevoDaduvur::GetSuitTagName(std::string_view tagName) const {
    return Get(Rv::Str("SUIT_TAG_NAME_", tagName), false);
}
std::string ZarodoRirodozozevoDaduvur::GetSuitTagDescription(std::string_view tagName) const {
    return Get(Rv::Str("SUIT_TAG_DESC_", tagName), false);
}
// The prefix has lower-case letters, so passing true would search for ARSTEP2 instead of ARStep2.
std::string ZarodoRirodozozevoDaduvur::GetARStepText(int step) const {
    return Get(Rv::Str("ARStep", step), false);
}
std::string ZarodoRirodozozevoDaduvur::GetRoverHotspotDescription(std::string_view roverType, int id) const {
    return Get(Rv::Str("ROVER_HOTSPOT_DESC_", roverType, "_", id), false);
}
std::string ZarodoRirodozozevoDaduvur::GetRoverHotspotTitle(std::string_view roverType, int id) const {
    return Get(Rv::Str("ROVER_HOTSPOT_TITLE_", roverType, "_", id), false);
}
std::string ZarodoRirodozozevoDaduvur::GetMarsOverviewDescription(int id) const {
    return Get(Rv::Str("MARS_OVERVIEW_HOTSPOT_DESC_", id), false);
}
std::string ZarodoRirodozozevoDaduvur::GetMarsOverviewTitle(std::string_view spotType) const {
    return Get(Rv::Str("MARS_OVERVIEW_HOTSPOT_TITLE_", spotType), false);
}
std::string ZarodoRirodozozevoDaduvur::GetMarsExplorerMessage(std::string_view messageType) const {
    return Get(Rv::Str("MARS_EXPLORER_MSG_", messageType), false);
}

// With Polish current, the path for a video named intro ends in pl_intro.json. No English fallback
// is tried, so a missing file gives nullopt. Nothing is cached: each call reads and parses the
// file.
std::optional<SubtitlesData> ZarodoRirodozozevoDaduvur::GetVideoSubtitles(std::string_view videoName) const {
    return GetSubtitlesData(Rv::Str(_videoSubtitlesFolderName, CurrentLanguage(), "_", videoName, ".json"));
}

void RegisterLocalizationFactory(LanguageStore store, SupportedLanguage runLanguage) {
    Engine::AppManager::SetFactory(
        Engine::HubService::Localization,
        [store = std::move(store), runLanguage]() -> std::unique_ptr<Engine::IHubObject> {
            // Without a config the switch counts as off, and Initialize then picks English.
            const Engine::AppConfig* config = Engine::AppManager::Config();
            // The captured store is copied, not moved, so the factory can run again with its
            // callbacks intact.
            auto localization = std::make_unique<ZarodoRirodozozevoDaduvur>(LocalizationSettings{
                .languageSwitchEnabled = config && config->IsLanguageSwitchEnabled(),
                                   .runLanguage = runLanguage,
                                   .store = store});
            // Runs after construction because Initialize may call the virtual
            // DetectSystemLanguage, which inside the base constructor would not reach an override.
            localization->Initialize();
            return localization;
        });
}

}  // namespace Tenvar
