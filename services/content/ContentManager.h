#pragma once
// The content catalogue: id-keyed tables loaded once from Content/content.json, the browsing
// position (current page and a history for going back), the values shared between the main menu
// and the experiences, the timeline's tag filter, and the resources the catalogue names.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <array>
#include <vector>

#include "core/app/HubService.h"
#include "engine/core/Event.h"
#include "services/content/CMSData.h"

namespace Tenvar {

struct ContentSettings {
    bool isPromoBuild = false;  ///< AppConfig::IsPromoBuild: the root is page 1 instead of 2
    int debugTutorialID = -1;   ///< AppConfig::DebugTutorialID, used inside the editor only
};

/// An image of the catalogue, found by path. Empty path: none.
struct SpriteRef {
    std::string path;
};
/// A video clip of the catalogue, found by path.
struct VideoClipRef {
    std::string path;
};

class ContentManager : public Engine::IHubObject {
public:
    static constexpr std::string_view _contentFolderName = "Content";
    static constexpr std::string_view _galleriesFolderName = "Galleries";
    static constexpr std::string_view _videosFolderName = "Videos";
    static constexpr std::string_view _defaultFileName = "content.json";
    static constexpr std::string_view _contentPath = "Content/";

    /// Loads the catalogue and makes the root page the first history entry.
    explicit ContentManager(ContentSettings settings = {});
    ~ContentManager() override;
    ContentManager(const ContentManager&) = delete;
    ContentManager& operator=(const ContentManager&) = delete;

    // Lookups: the record, or nullptr. Records live as long as the manager and never change.
    [[nodiscard]] const CMSPage* GetPage(int id) const;
    [[nodiscard]] const CMSCategory* GetCategory(int id) const;
    [[nodiscard]] const CMSGallery* GetContentGallery(int id) const;
    [[nodiscard]] const CMSQuiz* GetQuiz(int id) const;
    [[nodiscard]] const CMSQuizQuestion* GetQuizQuestion(int id) const;
    /// Inside the editor a set debug tutorial id replaces `id`.
    /// The experiences that have tips: the Mars exploration, the rovers overview and the two games.
    static constexpr std::array<int, 4> kTipsPageIDs = {131, 134, 137, 138};

    [[nodiscard]] const CMSTutorial* GetTutorial(int id) const;
    /// The ids of every tutorial record, ascending.
    [[nodiscard]] std::vector<int> TutorialIDs() const;

    [[nodiscard]] int CurrentPageID() const noexcept { return _currentPageID; }
    [[nodiscard]] const CMSPage* CurrentPage() const { return GetPage(_currentPageID); }
    [[nodiscard]] const CMSPage* Root() const noexcept { return _cmsRoot; }
    void SetRootAsCurrentPage();
    void SetCurrentPage(const CMSPage& page);
    /// Steps back in the history: the new current page, or nullptr when the history ran out.
    const CMSPage* GetPreviousElement();
    [[nodiscard]] bool PreviousElementExist() const noexcept;
    [[nodiscard]] size_t HistoryDepth() const noexcept { return _history.size(); }
    /// Only the experiences of pages 131 and 134 have tips.
    [[nodiscard]] bool CurrentExperienceTipsExist() const;

    [[nodiscard]] std::optional<SpriteRef> GetSprite(std::string_view name) const;
    [[nodiscard]] std::optional<VideoClipRef> GetVideo(std::string_view name) const;
    [[nodiscard]] std::optional<VideoClipRef> GetVideoFromGallery(std::string_view name) const;

    [[nodiscard]] int TimelineFilterMask() const noexcept { return _timelineFilterMask; }
    void SetTimelineFilterMask(int mask);
    Rv::Event<int> onTimelineFilterMaskChange;

    [[nodiscard]] int LastSelectedTimelineElementID() const noexcept {
        return _lastSelectedTimelineElementID;
    }
    void SetLastSelectedTimelineElementID(int id) noexcept { _lastSelectedTimelineElementID = id; }
    [[nodiscard]] bool LastSelectedTimelineElementInRecModeNoUI() const noexcept {
        return _lastSelectedInRecModeNoUI;
    }
    void SetLastSelectedTimelineElementInRecModeNoUI(bool value) noexcept {
        _lastSelectedInRecModeNoUI = value;
    }
    [[nodiscard]] int CurrentQuizCompleted() const noexcept { return _currentQuizCompleted; }
    void SetCurrentQuizCompleted(int id) noexcept { _currentQuizCompleted = id; }

    [[nodiscard]] size_t PageCount() const noexcept { return _pagesCache.size(); }

private:
    void LoadContent();
    [[nodiscard]] int TutorialLookupID(int id) const noexcept;

    ContentSettings _settings;
    std::unordered_map<int, CMSPage> _pagesCache;
    std::unordered_map<int, CMSCategory> _categoriesCache;
    std::unordered_map<int, CMSGallery> _galleriesCache;
    std::unordered_map<int, CMSQuiz> _quizzesCache;
    std::unordered_map<int, CMSQuizQuestion> _quizQuestionsCache;
    std::unordered_map<int, CMSTutorial> _tutorialsCache;
    std::vector<const CMSPage*> _history;  // top = back(); an entry may be empty (a page not in the file)
    int _currentPageID = 0;
    int _lastSelectedTimelineElementID = -1;
    bool _lastSelectedInRecModeNoUI = false;
    int _currentQuizCompleted = -1;
    const CMSPage* _cmsRoot = nullptr;
    int _timelineFilterMask = -1;
};

/// Registers the hub's factory for the content catalogue; it reads AppManager::Config() when it
/// runs (absent: a normal build without a debug tutorial).
void RegisterContentFactory();

}  // namespace Tenvar
