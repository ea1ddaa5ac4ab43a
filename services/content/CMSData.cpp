/*
 * Parses the content catalogue's JSON into plain records. ParseCMSData runs ReadRecords over each
 * top-level array; that template reads the shared id and name, then hands the item to a lambda for
 * the fields of its type. Records refer to each other by id, and those ids are not resolved here.
 * Errors leave as exceptions, so a caller gets either a complete CMSData or none.
 */
#include "services/content/CMSData.h"

#include <nlohmann/json.hpp>

#include "services/content/TagFilter.h"
#include "services/resources/JsonFields.h"

namespace Tenvar {
namespace {

using nlohmann::json;

// A record without an id gets 0, so several such records in one array share that id.
void ReadElement(const json& j, CMSElement& e) {
    e.id = Json::ReadInt(j, "id", 0);
    e.name = Json::ReadString(j, "name");
}

// T must derive from CMSElement, as ReadElement fills that base before read adds the rest. An
// absent array gives an empty vector, while an item that is not an object fails the whole parse.
template <class T, class Read>
std::vector<T> ReadRecords(const json& parent, std::string_view member, Read read) {
    std::vector<T> out;
    const json* array = Json::FindArray(parent, member);
    if (!array) return out;
    out.reserve(array->size());
    for (const json& item : *array) {
        Json::RequireObject(item, member);
        T record;
        ReadElement(item, record);
        read(item, record);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace

int CMSPage::TagsMask() const noexcept {
    // An absent list and an empty one differ: without a list the page counts as Other, with an
    // empty list the mask is 0.
    if (!tags) return static_cast<int>(TagFilter::Other);
    int mask = 0;
    for (const std::string& tag : *tags)
        if (const std::optional<TagFilter> value = TagFilterFromName(tag)) mask |= static_cast<int>(*value);
    return mask;
}

CMSData ParseCMSData(std::string_view text) {
    const json root = json::parse(text);
    Json::RequireObject(root, "content data");
    CMSData data;
    data.pages = ReadRecords<CMSPage>(root, "pages", [](const json& j, CMSPage& p) {
        p.description = Json::ReadString(j, "description");
        p.experienceDescription = Json::ReadString(j, "experienceDescription");
        p.date = Json::ReadString(j, "date");
        p.sceneID = static_cast<SceneID>(Json::ReadInt(j, "sceneID", 0));
        // Links default to -1 and not 0, because 0 is what a record without an id gets and would
        // look like a real link.
        p.galleryID = Json::ReadInt(j, "galleryID", -1);
        p.secondGalleryID = Json::ReadInt(j, "secondGalleryID", -1);
        p.galleryNameOverrides = Json::ReadOptionalStrings(j, "galleryNameOverrides");
        p.categoryID = Json::ReadInt(j, "categoryID", -1);
        p.quizID = Json::ReadInt(j, "quizID", -1);
        p.videoDescription = Json::ReadString(j, "videoDescription");
        p.video = Json::ReadString(j, "video");
        p.tags = Json::ReadOptionalStrings(j, "tags");
        p.backgroundImage = Json::ReadString(j, "backgroundImage");
        p.recModeNoUI = Json::ReadBool(j, "recModeNoUI", false);
    });
    data.categories = ReadRecords<CMSCategory>(root, "categories", [](const json& j, CMSCategory& c) {
        c.pagesIDs = Json::ReadInts(j, "pagesIDs");
        c.subcategoriesIDs = Json::ReadInts(j, "subcategoriesIDs");
    });
    data.galleries = ReadRecords<CMSGallery>(root, "galleries", [](const json& j, CMSGallery& g) {
        // Images are nested, so they are read from the gallery's own object, not from the root.
        g.images = ReadRecords<CMSGalleryImage>(j, "images", [](const json& ij, CMSGalleryImage& i) {
            i.description = Json::ReadString(ij, "description");
        });
    });
    data.quizzes = ReadRecords<CMSQuiz>(
        root, "quizzes", [](const json& j, CMSQuiz& q) { q.questions = Json::ReadInts(j, "questions"); });
    data.quizQuestions =
        ReadRecords<CMSQuizQuestion>(root, "quizQuestions", [](const json& j, CMSQuizQuestion& q) {
            q.question = Json::ReadString(j, "question");
            q.answers = Json::ReadStrings(j, "answers");
            // An absent value makes the first answer, index 0, the correct one.
            q.correctAnswerId = Json::ReadInt(j, "correctAnswerId", 0);
            q.image = Json::ReadString(j, "image");
        });
    data.tutorials = ReadRecords<CMSTutorial>(root, "tutorials", [](const json& j, CMSTutorial& t) {
        t.images = Json::ReadStrings(j, "images");
        t.videos = Json::ReadStrings(j, "videos");
    });
    return data;
}

}  // namespace Tenvar
