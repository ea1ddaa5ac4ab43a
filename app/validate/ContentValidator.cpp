/*
 * Checks a content folder against what the app will look up in it and describes each mismatch by
 * file, field and message. Validator::Run loads the catalogue first and hands it to the checks
 * that need it; if it cannot be loaded, that is reported and the remaining checks still run. The
 * problems collect in one list in the order of the checks. RequiredKeys is shared by the language
 * check and by the translation report. RunValidate is the command-line entry, which reads the
 * arguments and turns the outcome into an exit code.
 */
#include "app/validate/ContentValidator.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/scenes/AppScenes.h"
#include "app/validate/CodeLabels.h"
#include "app/validate/TranslationReport.h"
#include "engine/core/Strings.h"
#include "services/content/CMSData.h"
#include "services/content/ContentManager.h"
#include "services/content/TagFilter.h"
#include "services/localization/LocalizationData.h"
#include "services/localization/LocalizationLabelType.h"
#include "services/localization/SupportedLanguage.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/resources/ContentFiles.h"
#include "services/styles/StyleSheetLoader.h"

namespace Redvale {
namespace {

namespace fs = std::filesystem;
using Tenvar::CMSData;
using Tenvar::CMSPage;

// Relative to the content folder, and also the file name that catalogue problems are reported
// under.
constexpr std::string_view kContentFile = "Content/content.json";
// Tried in this order, after the name exactly as the catalogue gives it.
constexpr std::array<std::string_view, 2> kImageExtensions = {".png", ".jpg"};
constexpr std::array<int, 9> kRequiredPages = {1, 2, 117, 118, 119, 120, 121, 131, 134};
// 131 and 134 are also required pages: ids are unique within one kind of record, not across kinds,
// and a page with a scene finds its tutorial by having the same id.
constexpr std::array<int, 4> kRequiredTutorials = {200, 270, 131, 134};
constexpr auto kTipsPages = Tenvar::ContentManager::kTipsPageIDs;
// The styles the app's own texts name.
constexpr std::array<std::string_view, 7> kRequiredStyles = {"H1", "H4", "H4Small", "Body", "P2", "CAPTION",
                                                             "CAPTION3"};

// The number is the record's id and not its place in the array: page 117 with member "name" gives
// "pages[id=117].name", and without a member "pages[id=117]".
std::string Field(std::string_view kind, int id, std::string_view member = {}) {
    return member.empty() ? Rv::Str(kind, "[id=", id, "]") : Rv::Str(kind, "[id=", id, "].", member);
}

// `reason` is filled only when `ok` is false. An empty file is a successful read with empty text,
// so test `ok` and not `text`.
struct ReadFile {
    bool ok = false;
    std::string text;
    std::string reason;
};

// Does not throw for an absent or unreachable path: the error_code form makes the file test answer
// false. A folder at that path counts as a missing file too. Binary mode keeps the bytes as they
// are on every platform.
ReadFile Read(const fs::path& path) {
    ReadFile r;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        r.reason = "file is missing";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        r.reason = "file cannot be read";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    r.ok = true;
    r.text = std::move(text).str();
    return r;
}

// Meant for one use: Run moves the collected problems out. The labels and pictures are borrowed
// spans, so the caller's lists must outlive the object.
class Validator {
public:
    Validator(fs::path contentDir, std::span<const CodeLabel> labels, std::span<const CodePicture> pictures)
        : _dir(std::move(contentDir)), _labels(labels), _pictures(pictures) {}

    std::vector<ContentProblem> Run() {
        // Empty when the catalogue could not be loaded. CheckLanguages accepts that and still
        // looks for the keys that do not depend on the catalogue.
        const std::optional<CMSData> data = LoadCatalogue();
        if (data) CheckCatalogue(*data);
        CheckCodeLabels();
        CheckLanguages(data);
        CheckSubtitles();
        CheckStyleSheet();
        return std::move(_problems);
    }

    // Every key the catalogue, the label types and the app's screens look up, with who needs it.
    std::map<std::string, std::string> NeededKeys() { return RequiredKeys(LoadCatalogue()); }

private:
    // An empty `field` means that the problem concerns the file as a whole, and FormatProblem then
    // leaves that part out.
    void Report(std::string_view file, std::string field, std::string message) {
        _problems.push_back({std::string(file), std::move(field), std::move(message)});
    }

    std::optional<CMSData> LoadCatalogue() {
        const ReadFile file = Read(_dir / kContentFile);
        if (!file.ok) {
            Report(kContentFile, "", file.reason);
            return std::nullopt;
        }
        // The text is parsed twice: first as plain JSON, to see which top-level arrays are absent,
        // then into records. An absent array is reported without ending the load; an exception
        // from either parse is reported as malformed and gives no data. A root that is not an
        // object skips the array test and is left to the second parse.
        try {
            const nlohmann::json root = nlohmann::json::parse(file.text);
            if (root.is_object())
                for (const char* kind : {"pages", "categories", "galleries", "quizzes", "quizQuestions", "tutorials"})
                    if (!root.contains(kind)) Report(kContentFile, kind, "required array is missing");
            return Tenvar::ParseCMSData(file.text);
        } catch (const std::exception& e) {
            Report(kContentFile, "", Rv::Str("malformed: ", e.what()));
            return std::nullopt;
        }
    }

    template <class T>
    void CheckUniqueIds(const std::vector<T>& records, std::string_view kind) {
        // The first record with an id passes and each later one is reported, so an id used three
        // times gives two problems.
        std::set<int> ids;
        for (const T& r : records)
            if (!ids.insert(r.id).second) Report(kContentFile, Field(kind, r.id), "duplicate id");
    }

    template <class T>
    static bool Has(const std::vector<T>& records, int id) {
        return std::any_of(records.begin(), records.end(), [id](const T& r) { return r.id == id; });
    }

    // An image named by the catalogue: under Galleries/ by its name or in the page's sub-folder.
    bool ImageExists(std::string_view name, std::optional<int> pageID) const {
        // A name has to pass this test before it is joined to the folder; one that fails is
        // treated like an image that is not there.
        if (!Tenvar::IsContainedRelativePath(name)) return false;
        const fs::path galleries = _dir / "Content" / "Galleries";
        // For "dune" on page 117 the candidates are Galleries/dune, dune.png and dune.jpg, then
        // the same three under Galleries/117. Without a page only the first folder is searched.
        std::vector<fs::path> bases = {galleries / fs::path(name)};
        if (pageID) bases.push_back(galleries / std::to_string(*pageID) / fs::path(name));
        for (const fs::path& base : bases) {
            std::error_code ec;
            if (fs::is_regular_file(base, ec)) return true;
            for (const std::string_view ext : kImageExtensions) {
                fs::path candidate = base;
                // Appends to the file name instead of replacing an extension, so "a.b" becomes
                // "a.b.png" and not "a.png".
                candidate += std::string(ext);
                if (fs::is_regular_file(candidate, ec)) return true;
            }
        }
        return false;
    }

    // The page's folder is mentioned in the message only when there is a page, so the text lists
    // the places that were really searched.
    void CheckImage(std::string_view name, std::optional<int> pageID, std::string field) {
        if (ImageExists(name, pageID)) return;
        const std::string where = pageID ? Rv::Str(" (nor Content/Galleries/", *pageID, "/", name, ")") : "";
        Report(kContentFile, std::move(field),
               Rv::Str("image '", name, "' not found at Content/Galleries/", name, where));
    }

    // Accepts the name as written or with ".mp4" added. A name that fails the path test skips the
    // lookup and falls through to the report.
    void CheckVideo(std::string_view name, std::string field) {
        if (Tenvar::IsContainedRelativePath(name)) {
            std::error_code ec;
            const fs::path base = _dir / "Content" / "Videos" / fs::path(name);
            fs::path withExtension = base;
            withExtension += ".mp4";
            if (fs::is_regular_file(base, ec) || fs::is_regular_file(withExtension, ec)) return;
        }
        Report(kContentFile, std::move(field), Rv::Str("video '", name, "' not found at Content/Videos/", name, ".mp4"));
    }

    // Looks at ids within each kind first, then at the records the app requires, then at
    // references from one record to another. One broken reference does not stop the others from
    // being checked.
    void CheckCatalogue(const CMSData& data) {
        CheckUniqueIds(data.pages, "pages");
        CheckUniqueIds(data.categories, "categories");
        CheckUniqueIds(data.galleries, "galleries");
        CheckUniqueIds(data.quizzes, "quizzes");
        CheckUniqueIds(data.quizQuestions, "quizQuestions");
        CheckUniqueIds(data.tutorials, "tutorials");
        for (const int id : kRequiredPages)
            if (!Has(data.pages, id)) Report(kContentFile, "pages", Rv::Str("required page ", id, " is missing"));
        if (!Has(data.pages, 204))
            Report(kContentFile, "pages", "required page 204 (the timeline's default centre) is missing");
        for (const int id : kRequiredTutorials)
            if (!Has(data.tutorials, id))
                Report(kContentFile, "tutorials", Rv::Str("required tutorial ", id, " is missing"));

        // A gallery's images are looked for in the folder of each page that shows it.
        for (const CMSPage& page : data.pages) CheckPage(data, page);
        // A category may list pages in any order; the test is only that each listed id belongs to
        // some page.
        for (const Tenvar::CMSCategory& category : data.categories)
            for (const int id : category.pagesIDs)
                if (!Has(data.pages, id))
                    Report(kContentFile, Field("categories", category.id, "pagesIDs"),
                           Rv::Str("page ", id, " does not exist"));
        for (const Tenvar::CMSQuiz& quiz : data.quizzes)
            for (const int id : quiz.questions)
                if (!Has(data.quizQuestions, id))
                    Report(kContentFile, Field("quizzes", quiz.id, "questions"),
                           Rv::Str("quiz question ", id, " does not exist"));
        // With four answers the accepted values are -1 to 3, so 4 is reported; with no answers
        // only -1 passes. The size is cast to int because comparing -1 with an unsigned size would
        // turn it into a huge number.
        for (const Tenvar::CMSQuizQuestion& q : data.quizQuestions)
            if (q.correctAnswerId < -1 || q.correctAnswerId >= static_cast<int>(q.answers.size()))
                Report(kContentFile, Field("quizQuestions", q.id, "correctAnswerId"),
                       Rv::Str(q.correctAnswerId, " is not -1 or an index of the ", q.answers.size(), " answers"));
        for (const Tenvar::CMSTutorial& t : data.tutorials) {
            // The two lists run in parallel: entry i of both belongs to the same tutorial step,
            // and tutorialKeys reads them with one index. A step that lacks one of the two has an
            // empty string there, which the loops below skip.
            if (t.images.size() != t.videos.size())
                Report(kContentFile, Field("tutorials", t.id),
                       Rv::Str("images (", t.images.size(), ") and videos (", t.videos.size(), ") differ in length"));
            // No page is passed, so tutorial images are searched for directly under Galleries.
            for (const std::string& image : t.images)
                if (!image.empty()) CheckImage(image, std::nullopt, Field("tutorials", t.id, "images"));
            for (const std::string& video : t.videos)
                if (!video.empty()) CheckVideo(video, Field("tutorials", t.id, "videos"));
        }
    }

    // An id of -1 and a scene of None stand for "no reference" and are skipped; another value has
    // to lead to an existing record.
    void CheckPage(const CMSData& data, const CMSPage& page) {
        if (page.name.empty()) Report(kContentFile, Field("pages", page.id, "name"), "empty (analytics names the page by it)");
        if (page.sceneID != Tenvar::SceneID::None) {
            const auto& scenes = ShippedScenesConfig()->Scenes();
            const bool shipped = std::any_of(scenes.begin(), scenes.end(),
                                             [&](const auto& s) { return s.sceneID == page.sceneID; });
            // The value must both have a name in the enum and belong to a shipped scene. The
            // message prints the number, since an unknown value has no name to show.
            if (Tenvar::EnumName(page.sceneID).empty() || !shipped)
                Report(kContentFile, Field("pages", page.id, "sceneID"),
                       Rv::Str("unknown scene id ", static_cast<int>(page.sceneID)));
        }
        // Pairs each id with its member name, so that both gallery references go through one check
        // and the report still says which of them is wrong.
        for (const auto& [member, id] : {std::pair{"galleryID", page.galleryID},
                                         std::pair{"secondGalleryID", page.secondGalleryID}}) {
            if (id == -1) continue;
            // The lambda copies `id` under a new name because not all compilers let a lambda
            // capture a structured binding directly.
            const auto gallery = std::find_if(data.galleries.begin(), data.galleries.end(),
                                              [wanted = id](const auto& g) { return g.id == wanted; });
            if (gallery == data.galleries.end()) {
                Report(kContentFile, Field("pages", page.id, member), Rv::Str("gallery ", id, " does not exist"));
                continue;
            }
            // Runs once for each page that shows the gallery, because the page's own folder is
            // part of the search. An image missing for two pages is therefore reported twice, with
            // a different folder in each message.
            for (const Tenvar::CMSGalleryImage& image : gallery->images)
                CheckImage(image.name, page.id, Field("galleries", id, "images"));
        }
        if (page.categoryID != -1 && !Has(data.categories, page.categoryID))
            Report(kContentFile, Field("pages", page.id, "categoryID"),
                   Rv::Str("category ", page.categoryID, " does not exist"));
        if (page.quizID != -1 && !Has(data.quizzes, page.quizID))
            Report(kContentFile, Field("pages", page.id, "quizID"), Rv::Str("quiz ", page.quizID, " does not exist"));
        if (!page.backgroundImage.empty())
            CheckImage(page.backgroundImage, page.id, Field("pages", page.id, "backgroundImage"));
        if (!page.video.empty()) {
            // The video's name serves twice: as an image under Galleries and as a film under
            // Videos. Either can be missing without the other.
            CheckImage(page.video, page.id, Field("pages", page.id, "video"));  // its thumbnail
            CheckVideo(page.video, Field("pages", page.id, "video"));
            // Codes 1 to 5 are the languages that need files. CheckLanguages has the same bounds,
            // so a new language has to be added in both places. The problem is filed under the
            // absent subtitle file, and its message names the page that wants it.
            for (int code = 1; code <= 5; ++code) {
                const std::string file = Rv::Str("Localization/Subtitles/",
                                                  Tenvar::EnumName(static_cast<Tenvar::SupportedLanguage>(code)), "_",
                                                  page.video, ".json");
                std::error_code ec;
                if (!fs::is_regular_file(_dir / file, ec))
                    Report(file, "", Rv::Str("file is missing (subtitles of ", Field("pages", page.id, "video"), ")"));
            }
        }
        // Absent tags count as an empty list. value_or returns a copy, which the loop keeps alive
        // until it ends.
        for (const std::string& tag : page.tags.value_or(std::vector<std::string>{}))
            if (!Tenvar::TagFilterFromName(tag))
                Report(kContentFile, Field("pages", page.id, "tags"), Rv::Str("'", tag, "' is not a tag name"));
    }

    // A label the app's code writes is either symbols and numbers, or the text of a key.
    void CheckCodeLabels() {
        // IsUnlocalized decides, so a label of digits and signs passes without a key, while one
        // with letters needs a key.
        for (const CodeLabel& label : _labels)
            if (IsUnlocalized(label))
                Report(Rv::Str("app: ", label.scene), label.path,
                       Rv::Str("label '", label.text, "' is written in code without a localization key"));
        // The pictures the app's screens name themselves must ship too.
        std::set<std::string> seen;
        for (const CodePicture& picture : _pictures) {
            // A picture used by several objects is looked for once, and a missing one is reported
            // against the first object that names it.
            if (!seen.insert(picture.file).second) continue;
            std::error_code ec;
            // Tries the path as written and then with an extension added: "UI/logo" is found as
            // UI/logo, UI/logo.png or UI/logo.jpg. The path test in the condition below comes
            // first, so a path that fails it is not looked up.
            const auto exists = [&](const std::string& suffix) {
                return fs::is_regular_file(_dir / fs::path(picture.file + suffix), ec);
            };
            if (!Tenvar::IsContainedRelativePath(picture.file) || !(exists("") || exists(".png") || exists(".jpg")))
                Report(Rv::Str("app: ", picture.scene), picture.path, Rv::Str("picture '", picture.file, "' is missing"));
        }
    }

    // Every key a screen may look up, with the place in the catalogue that needs it.
    std::map<std::string, std::string> RequiredKeys(const std::optional<CMSData>& data) const {
        std::map<std::string, std::string> keys;
        // try_emplace keeps the first reason given for a key, so the order of the blocks below
        // decides which user of a shared key is named. A key needed in many places still appears
        // once.
        auto need = [&keys](std::string key, std::string why) { keys.try_emplace(std::move(key), std::move(why)); };
        // Starts at 1, so the label type with value 0 asks for no key.
        for (int label = 1; label < Tenvar::LocalizationLabelTypeCount; ++label)
            need(std::string(Tenvar::EnumName(static_cast<Tenvar::LocalizationLabelType>(label))), "label types");
        // Hints are numbered from 0, the last being HINTS_COUNT - 1.
        for (int hint = 0; hint < Tenvar::ZarodoRirodozozevoDaduvur::HINTS_COUNT; ++hint)
            need(Rv::Str(Tenvar::ZarodoRirodozozevoDaduvur::hintPrefix, hint), "hints");
        need("FILTERS", "timeline filters");
        // Keys pass through LookupKey so that the required name has the form used for looking it
        // up.
        for (const CodeLabel& label : _labels)
            if (!label.key.empty()) need(Tenvar::LookupKey(label.key), Rv::Str("the label ", label.scene, ": ", label.path));
        // Without a catalogue the keys gathered so far are still returned, as they come from the
        // code alone.
        if (!data) return keys;

        // A step's key is its image name, or its video name when there is no image. The key is
        // needed itself and with "_HEADER"; with `tips` also with "TUT" turned into "TIP".
        // "TUT_DRIVE" thus asks for TUT_DRIVE, TUT_DRIVE_HEADER and TIP_DRIVE. An id without a
        // tutorial asks for nothing, and CheckCatalogue reports the ones that are required.
        auto tutorialKeys = [&](int id, bool tips, const std::string& why) {
            const auto t = std::find_if(data->tutorials.begin(), data->tutorials.end(),
                                        [id](const auto& r) { return r.id == id; });
            if (t == data->tutorials.end()) return;
            for (int i = 0; i < t->PageCount(); ++i) {
                const size_t at = static_cast<size_t>(i);
                const std::string key = t->images[at].empty() ? t->videos[at] : t->images[at];
                if (key.empty()) continue;
                need(key, why);
                need(key + "_HEADER", why);
                if (!tips) continue;
                std::string tip = key;
                // Replaces each "TUT" in the key, not just the first. Both words have three
                // letters, so going on from pos + 3 lands just after the replacement.
                for (size_t pos = tip.find("TUT"); pos != std::string::npos; pos = tip.find("TUT", pos + 3))
                    tip.replace(pos, 3, "TIP");
                need(tip, why);
            }
        };
        // Asked for outright, whether or not a page with a scene has these ids. Other tutorials
        // are reached through their page at the end of the page loop.
        for (const int id : {200, 270}) tutorialKeys(id, false, Field("tutorials", id));

        for (const CMSPage& page : data->pages) {
            const std::string why = Field("pages", page.id);
            // The name's key is needed for each page, while the others depend on the catalogue's
            // own text: a filled `date` on page 117 asks for PAGE_117_DATE, and an empty one asks
            // for nothing.
            need(Rv::Str("PAGE_", page.id, "_NAME"), why);
            if (!page.date.empty()) need(Rv::Str("PAGE_", page.id, "_DATE"), why);
            if (!page.description.empty()) need(Rv::Str("PAGE_", page.id, "_DESC"), why);
            if (!page.experienceDescription.empty()) need(Rv::Str("PAGE_", page.id, "_EXP_DESC"), why);
            if (!page.videoDescription.empty()) need(Rv::Str("PAGE_", page.id, "_VIDEO_DESC"), why);
            // An unknown tag is passed over because CheckPage reports it, and Other is a known tag
            // that needs no key.
            for (const std::string& tag : page.tags.value_or(std::vector<std::string>{}))
                if (const auto filter = Tenvar::TagFilterFromName(tag); filter && *filter != Tenvar::TagFilter::Other)
                    need(Tenvar::LookupKey(Tenvar::EnumName(*filter)), why + ".tags");
            for (const std::string& key : page.galleryNameOverrides.value_or(std::vector<std::string>{}))
                need(Tenvar::LookupKey(key), why + ".galleryNameOverrides");
            // An id without a gallery simply matches nothing here; CheckPage reports it. If both
            // members name the same gallery, the second pass adds no new keys.
            for (const int galleryID : {page.galleryID, page.secondGalleryID})
                for (const Tenvar::CMSGallery& g : data->galleries)
                    if (g.id == galleryID)
                        for (const Tenvar::CMSGalleryImage& image : g.images)
                            need("IMG_DESC_" + image.name, Field("galleries", g.id, "images"));
            // Starting from the page means that a quiz no page uses asks for no keys.
            for (const Tenvar::CMSQuiz& quiz : data->quizzes) {
                if (quiz.id != page.quizID) continue;
                need(Rv::Str("QUIZ_DESC_", quiz.id), Field("quizzes", quiz.id));
                // `number` is the question's place in this quiz. A question shared by two quizzes
                // has the same question and answer keys in both, but its own explanation key in
                // each: second in quiz 3 it is QUIZ_G_32.
                for (size_t number = 0; number < quiz.questions.size(); ++number)
                    for (const Tenvar::CMSQuizQuestion& q : data->quizQuestions) {
                        if (q.id != quiz.questions[number]) continue;
                        const std::string qWhy = Field("quizQuestions", q.id);
                        if (!q.question.empty()) need(Rv::Str("QUIZ_Q_", q.id), qWhy);
                        // The answer's index counts from 0 and follows the question's id without a
                        // separator, so the first answer of question 12 is QUIZ_A_120. An empty
                        // answer needs no key but still takes up its index.
                        for (size_t i = 0; i < q.answers.size(); ++i)
                            if (!q.answers[i].empty()) need(Rv::Str("QUIZ_A_", q.id, i), qWhy);
                        // The explanation is keyed by the quiz and the question's 1-based place in it.
                        need(Rv::Str("QUIZ_G_", quiz.id, number + 1), qWhy);
                    }
            }
            // The page's own id is used as the tutorial's id. Only pages listed in kTipsPages also
            // need the "TIP" form of the keys.
            if (page.sceneID != Tenvar::SceneID::None)
                tutorialKeys(page.id, std::find(kTipsPages.begin(), kTipsPages.end(), page.id) != kTipsPages.end(),
                             Field("tutorials", page.id));
        }
        return keys;
    }

    // Holds every language to the same list of keys. A file that cannot be read or parsed gives
    // one problem and is skipped, so the report is not flooded with one missing key after another.
    void CheckLanguages(const std::optional<CMSData>& data) {
        const std::map<std::string, std::string> keys = RequiredKeys(data);
        for (int code = 1; code <= 5; ++code) {
            const std::string file =
                Rv::Str("Localization/", Tenvar::EnumName(static_cast<Tenvar::SupportedLanguage>(code)), ".json");
            const ReadFile read = Read(_dir / file);
            if (!read.ok) {
                Report(file, "", read.reason);
                continue;
            }
            Tenvar::LocalizationData parsed;
            try {
                parsed = Tenvar::ParseLocalizationData(read.text);
            } catch (const std::exception& e) {
                Report(file, "", Rv::Str("malformed: ", e.what()));
                continue;
            }
            std::set<std::string> present;
            // Problems are placed by the item's index from 0, since an empty or repeated key could
            // not tell which item is meant. Empty keys are not added to `present`.
            for (size_t i = 0; i < parsed.items.size(); ++i) {
                const Tenvar::LocalizationItem& item = parsed.items[i];
                if (item.key.empty()) Report(file, Rv::Str("items[", i, "].key"), "empty key");
                else if (!present.insert(item.key).second)
                    Report(file, Rv::Str("items[", i, "].key"), Rv::Str("duplicate key ", item.key));
            }
            // The map is sorted by key, so missing keys come out in the same order for each
            // language and each run.
            for (const auto& [key, why] : keys)
                if (present.count(key) == 0)
                    Report(file, "items", Rv::Str("missing key ", key, " (needed by ", why, ")"));
        }
    }

    void CheckSubtitles() {
        const fs::path folder = _dir / "Localization" / "Subtitles";
        std::error_code ec;
        // An absent folder is passed over in silence; CheckPage already reports the subtitle files
        // that a page's video needs.
        if (!fs::is_directory(folder, ec)) return;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // The order in which a folder is listed is unspecified; sorting keeps the report the same
        // from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string file = "Localization/Subtitles/" + path.filename().string();
            const ReadFile read = Read(path);
            if (!read.ok) {
                Report(file, "", read.reason);
                continue;
            }
            // The parsed result is thrown away: the call is made to see whether it throws. Files
            // that no page asks for are checked as well.
            try {
                (void)Tenvar::ParseSubtitlesData(read.text);
            } catch (const std::exception& e) {
                Report(file, "", Rv::Str("malformed: ", e.what()));
            }
        }
    }

    void CheckStyleSheet() {
        const std::string_view file = Tenvar::StyleSheetLoader::styleSheetPath;
        const ReadFile read = Read(_dir / file);
        if (!read.ok) {
            Report(file, "", read.reason);
            return;
        }
        // This parser hands back an error text with an empty sheet, unlike the JSON parsers above,
        // which throw, so no try block is used.
        const Tenvar::StyleSheetParse parsed = Tenvar::StyleSheetLoader::Parse(read.text);
        if (!parsed.sheet) {
            Report(file, "", Rv::Str("malformed: ", parsed.error));
            return;
        }
        // Styles beyond the required ones are allowed and go unmentioned.
        for (const std::string_view name : kRequiredStyles)
            if (!parsed.sheet->Find(name)) Report(file, "styles", Rv::Str("style ", name, " is missing"));
    }

    fs::path _dir;
    std::span<const CodeLabel> _labels;
    std::span<const CodePicture> _pictures;
    std::vector<ContentProblem> _problems;
};

}  // namespace

// Uses the app's own labels and pictures, so the first call in a process also builds the app's
// scenes.
std::vector<ContentProblem> ValidateContent(const std::filesystem::path& contentDir) {
    return ValidateContent(contentDir, AppCodeLabels(), AppCodePictures());
}

// Works on the lists it is given and does not build scenes itself, so a caller can check a folder
// against labels of its own.
std::vector<ContentProblem> ValidateContent(const std::filesystem::path& contentDir, std::span<const CodeLabel> labels,
                                            std::span<const CodePicture> pictures) {
    return Validator(contentDir, labels, pictures).Run();
}

// Problems met while loading the catalogue are dropped here. If it cannot be loaded, the result
// holds just the keys that the code needs by itself.
std::map<std::string, std::string> RequiredLocalizationKeys(const std::filesystem::path& contentDir) {
    return Validator(contentDir, AppCodeLabels(), AppCodePictures()).NeededKeys();
}

std::string FormatProblem(const ContentProblem& problem) {
    return problem.field.empty() ? Rv::Str(problem.file, ": ", problem.message)
                                 : Rv::Str(problem.file, ": ", problem.field, ": ", problem.message);
}

// Returns 0 when no problem is found, 1 when there are some, and 2 for wrong arguments or an
// absent folder. With --translations the code comes from PrintTranslationReport. Complaints about
// usage go to `err` and findings to `out`. If --content is given twice, the last one counts.
int RunValidate(std::span<const std::string> args, const std::string& defaultContentDir, std::ostream& out,
                std::ostream& err) {
    std::string contentDir = defaultContentDir;
    bool translations = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--translations") {
            translations = true;
        } else if (args[i] == "--content") {
            // Tested before the index moves on: with --content as the last argument, args[++i]
            // below would read past the end.
            if (i + 1 == args.size()) {
                err << "redvale validate: --content needs a value\n";
                return 2;
            }
            contentDir = args[++i];
        } else {
            err << "redvale validate: unknown argument '" << args[i] << "' (usage: redvale validate [--translations] [--content DIR])\n";
            return 2;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        err << "redvale validate: no content folder at '" << contentDir << "'\n";
        return 2;
    }
    // This branch returns before ValidateContent is called, so the problem list is not printed
    // along with the translation report.
    if (translations)
        return PrintTranslationReport(
            BuildTranslationReport(contentDir, RequiredLocalizationKeys(contentDir), AppLabelBoxes()), out);
    const std::vector<ContentProblem> problems = ValidateContent(contentDir);
    for (const ContentProblem& p : problems) out << FormatProblem(p) << '\n';
    if (problems.empty()) {
        out << "validate: " << contentDir << " is sound\n";
        return 0;
    }
    out << "validate: " << problems.size() << " problem(s) in " << contentDir << '\n';
    return 1;
}

}  // namespace Redvale
