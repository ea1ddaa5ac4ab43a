/*
 * Loads the content catalogue once at construction and answers lookups by id from hash maps. It
 * also tracks page navigation: a history stack, whose top is the page being shown, and the current
 * page id that goes with it. Getters return pointers into the maps, so they are valid only while
 * the manager lives. Images and videos are looked up as files on request and returned as path
 * references.
 */
#include "services/content/ContentManager.h"

#include <algorithm>

#include <array>
#include <exception>
#include <memory>
#include <span>

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "services/resources/ContentFiles.h"

namespace Tenvar {
namespace {

// The pointer survives later insertions, since unordered_map does not move its elements when it
// rehashes.
template <class T>
const T* Find(const std::unordered_map<int, T>& map, int id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

template <class T>
void AddAll(std::unordered_map<int, T>& map, std::vector<T>& records) {
    // A repeated id keeps the first record, so what is already handed out stays as it was.
    for (T& record : records) map.try_emplace(record.id, std::move(record));
}

constexpr std::array<std::string_view, 2> kImageExtensions = {".png", ".jpg"};
constexpr std::array<std::string_view, 1> kVideoExtensions = {".mp4"};

// Both failures give an empty result, but only a real error is logged; a missing file is left for
// the caller to handle.
template <class R>
std::optional<R> LookUp(std::string_view path, std::span<const std::string_view> extensions) {
    const ResourceLookup found = FindContentFile(path, extensions);
    if (found.status == TextResource::Status::Error) {
        Rv::Debug::LogError(Rv::Str("GetResource error ", path));
        return std::nullopt;
    }
    if (found.status == TextResource::Status::Missing) return std::nullopt;
    return R{found.path};
}

}  // namespace

// The content must be loaded before the root is looked up. The root has id 1 in a promo build and
// 2 otherwise.
ContentManager::ContentManager(ContentSettings settings) : _settings(settings) {
    LoadContent();
    _cmsRoot = GetPage(_settings.isPromoBuild ? 1 : 2);
    // With no pages at all the load has already logged its error, so only a filled catalogue
    // without its root is reported here.
    if (!_cmsRoot && !_pagesCache.empty())
        Rv::Debug::LogError(Rv::Str("[ContentManager] the catalogue has no root page ", _settings.isPromoBuild ? 1 : 2));
    // The root is pushed even when null, so code reading the top of the history has to check for
    // that.
    _history.push_back(_cmsRoot);
}

ContentManager::~ContentManager() = default;

// Absent, unreadable and malformed files each log their own message, then meet at the check below
// and leave the maps empty. Nothing is added until the whole text has parsed.
void ContentManager::LoadContent() {
    const std::string path = Rv::Str(_contentPath, _defaultFileName);
    const TextResource resource = ReadContentText(path);
    std::optional<CMSData> data;
    if (resource.status == TextResource::Status::Missing) {
        Rv::Debug::Log("Get content data failed!");
    } else if (resource.status == TextResource::Status::Error) {
        Rv::Debug::LogError(resource.reason);
    } else {
        try {
            data = ParseCMSData(resource.text);
        } catch (const std::exception& e) {
            Rv::Debug::LogError(e.what());
        }
    }
    if (!data) {
        Rv::Debug::LogError(Rv::Str("Content file not found ", _defaultFileName));
        return;
    }
    AddAll(_pagesCache, data->pages);
    AddAll(_categoriesCache, data->categories);
    AddAll(_galleriesCache, data->galleries);
    AddAll(_quizzesCache, data->quizzes);
    AddAll(_quizQuestionsCache, data->quizQuestions);
    AddAll(_tutorialsCache, data->tutorials);
}

const CMSPage* ContentManager::GetPage(int id) const {
    return Find(_pagesCache, id);
}
const CMSCategory* ContentManager::GetCategory(int id) const {
    return Find(_categoriesCache, id);
}
const CMSGallery* ContentManager::GetContentGallery(int id) const {
    return Find(_galleriesCache, id);
}
const CMSQuiz* ContentManager::GetQuiz(int id) const {
    return Find(_quizzesCache, id);
}
const CMSQuizQuestion* ContentManager::GetQuizQuestion(int id) const {
    return Find(_quizQuestionsCache, id);
}

// In the editor a debug id other than -1 replaces the requested one: with debug id 7, asking for 3
// gives 7 there and 3 on a device.
int ContentManager::TutorialLookupID(int id) const noexcept {
    return (Rv::Application::IsEditor() && _settings.debugTutorialID != -1) ? _settings.debugTutorialID : id;
}

std::vector<int> ContentManager::TutorialIDs() const {
    std::vector<int> ids;
    ids.reserve(_tutorialsCache.size());
    for (const auto& [id, _] : _tutorialsCache) ids.push_back(id);
    // The map has no defined order, so the ids are sorted to give a stable result.
    std::sort(ids.begin(), ids.end());
    return ids;
}

const CMSTutorial* ContentManager::GetTutorial(int id) const {
    return Find(_tutorialsCache, TutorialLookupID(id));
}

void ContentManager::SetRootAsCurrentPage() {
    // The root may be missing from a broken file; the id stays the one the root should have.
    _currentPageID = _cmsRoot ? _cmsRoot->id : (_settings.isPromoBuild ? 1 : 2);
    _history.push_back(_cmsRoot);
}

void ContentManager::SetCurrentPage(const CMSPage& page) {
    _currentPageID = page.id;
    // Showing the same page again adds no second entry, so one step back really leaves it. From
    // root 2, opening 5 twice gives 2, 5, and going back returns to 2.
    if (!_history.empty() && _history.back() && _history.back()->id == page.id) return;
    // Stores the manager's own record, not the caller's reference, which may not live as long as
    // the history.
    _history.push_back(GetPage(_currentPageID));
}

// Drops the current page and returns the one beneath it. When nothing is left, or that entry is a
// null root, the result is null and the current page id keeps its value.
const CMSPage* ContentManager::GetPreviousElement() {
    if (_history.empty()) return nullptr;
    _history.pop_back();
    if (_history.empty()) return nullptr;
    const CMSPage* top = _history.back();
    if (top) _currentPageID = top->id;
    return top;
}

bool ContentManager::PreviousElementExist() const noexcept {
    return !_history.empty() && _history.back();
}

// Tips need both a tutorial record and an entry in the fixed list of tip pages. The debug id
// applies here too, so the answer agrees with what GetTutorial would return.
bool ContentManager::CurrentExperienceTipsExist() const {
    const int id = TutorialLookupID(_lastSelectedTimelineElementID);
    return Find(_tutorialsCache, id) && std::find(kTipsPageIDs.begin(), kTipsPageIDs.end(), id) != kTipsPageIDs.end();
}

std::optional<SpriteRef> ContentManager::GetSprite(std::string_view name) const {
    return LookUp<SpriteRef>(Rv::Str(_contentPath, _galleriesFolderName, "/", name), kImageExtensions);
}

std::optional<VideoClipRef> ContentManager::GetVideo(std::string_view name) const {
    return LookUp<VideoClipRef>(Rv::Str(_contentPath, _videosFolderName, "/", name), kVideoExtensions);
}

// Gallery videos lie in the same folder as the gallery images; only the extension list tells the
// two lookups apart.
std::optional<VideoClipRef> ContentManager::GetVideoFromGallery(std::string_view name) const {
    return LookUp<VideoClipRef>(Rv::Str(_contentPath, _galleriesFolderName, "/", name), kVideoExtensions);
}

void ContentManager::SetTimelineFilterMask(int mask) {
    if (mask == _timelineFilterMask) return;
    // Stored before the event is raised, so a listener that reads the mask, or sets the same one
    // again, meets the new value.
    _timelineFilterMask = mask;
    onTimelineFilterMaskChange.Raise(mask);
}

// Registration only stores the factory. The configuration is read when the hub calls it, and
// without one the settings keep their defaults.
void RegisterContentFactory() {
    Engine::AppManager::SetFactory(Engine::HubService::Content, []() -> std::unique_ptr<Engine::IHubObject> {
        const Engine::AppConfig* config = Engine::AppManager::Config();
        ContentSettings settings;
        if (config) {
            settings.isPromoBuild = config->IsPromoBuild();
            settings.debugTutorialID = config->DebugTutorialID();
        }
        return std::make_unique<ContentManager>(settings);
    });
}

}  // namespace Tenvar
