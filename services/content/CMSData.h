#pragma once
// The records of the content catalogue, read from Content/content.json. All visible texts come
// from the localization tables by id; the text members here are switches and internal names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scenes/SceneID.h"

namespace Tenvar {

struct CMSElement {
    int id = 0;
    std::string name;  ///< internal name; for pages the analytics scene name, for images the file name
};

struct CMSPage : CMSElement {
    std::string description;            ///< non-empty: the page has a description section
    std::string experienceDescription;  ///< non-empty: experience description and a Play button
    std::string date;                   ///< shown as is
    SceneID sceneID = SceneID::None;    ///< None: no experience
    int galleryID = -1;
    int secondGalleryID = -1;
    std::optional<std::vector<std::string>> galleryNameOverrides;  ///< title keys of the two galleries
    int categoryID = -1;                                           ///< -1: a plain page
    int quizID = -1;
    std::string videoDescription;  ///< non-empty: the page has a video section
    std::string video;
    std::optional<std::vector<std::string>> tags;
    std::string backgroundImage;
    bool recModeNoUI = false;

    /// The tags as TagFilter bits; no tag list at all is `Other`, names outside the vocabulary add nothing.
    [[nodiscard]] int TagsMask() const noexcept;
};

struct CMSCategory : CMSElement {
    std::vector<int> pagesIDs;
    std::vector<int> subcategoriesIDs;
};

struct CMSGalleryImage : CMSElement {
    std::string description;
};

struct CMSGallery : CMSElement {
    std::vector<CMSGalleryImage> images;
};

struct CMSQuiz : CMSElement {
    std::vector<int> questions;
};

struct CMSQuizQuestion : CMSElement {
    std::string question;
    std::vector<std::string> answers;
    int correctAnswerId = 0;  ///< -1 accepts any answer
    std::string image;

    [[nodiscard]] bool IsCorrectAnswer(int answerIndex) const noexcept {
        return correctAnswerId == -1 || answerIndex == correctAnswerId;
    }
};

struct CMSTutorial : CMSElement {
    std::vector<std::string> images;
    std::vector<std::string> videos;

    /// Pages that have both an image and a video slot (the lists should be of equal length).
    [[nodiscard]] int PageCount() const noexcept {
        return static_cast<int>(images.size() < videos.size() ? images.size() : videos.size());
    }
};

struct CMSData {
    std::vector<CMSPage> pages;
    std::vector<CMSCategory> categories;
    std::vector<CMSGallery> galleries;
    std::vector<CMSQuiz> quizzes;
    std::vector<CMSQuizQuestion> quizQuestions;
    std::vector<CMSTutorial> tutorials;
};

/// Parses the catalogue; throws std::exception with the reason when the text is not of its shape.
/// Absent arrays read as empty, except a page's `tags` and `galleryNameOverrides`.
[[nodiscard]] CMSData ParseCMSData(std::string_view text);

}  // namespace Tenvar
