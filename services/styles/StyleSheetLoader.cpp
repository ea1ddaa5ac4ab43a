/*
 * Builds the app's text styles from a JSON sheet, with a built-in sheet to fall back on. Load
 * reads the file and hands its text to Parse, which reads the styles one by one through ReadStyle.
 * Errors travel as exceptions up to Parse, which turns them into an error string; Load logs it and
 * returns the fallback, so its callers receive a sheet either way.
 */
#include "services/styles/StyleSheetLoader.h"

#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/resources/ContentFiles.h"
#include "services/resources/JsonFields.h"

namespace Tenvar {
namespace {

// The error message in ReadStyle spells this limit out, so the two change together.
constexpr float kMaxSize = 1000.0f;

Rv::TextStyle ReadStyle(const nlohmann::json& item) {
    Json::RequireObject(item, "style");
    std::string name = Json::ReadString(item, "name");
    if (name.empty()) throw Json::JsonFieldError("member 'name' must be a non-empty string");
    const float size = Json::ReadFloat(item, "size", 0.0f);
    // Size has no usable default: an absent one reads as 0 and is refused here.
    if (!(size > 0.0f && size <= kMaxSize)) throw Json::JsonFieldError("member 'size' must be in (0, 1000]");
    std::optional<Rv::Color> color;
    // An absent or empty colour leaves the style without one, whereas text that does not parse as
    // a colour is an error.
    if (const std::string text = Json::ReadString(item, "color"); !text.empty()) {
        color = Rv::ParseColor(text);
        if (!color) throw Json::JsonFieldError("member 'color' must be a colour such as #RRGGBB");
    }
    Rv::TextStyle style = Rv::TextStyle::Sized(std::move(name), size, color, Json::ReadBool(item, "bold", false));
    if (Json::ReadBool(item, "italic", false)) {
        // The italic tag opens last and closes first, so the pairs stay nested: with "<b>" and
        // "</b>" already there, the result is "<b><i>" and "</i></b>".
        style.openingTags += "<i>";
        style.closingTags = "</i>" + style.closingTags;
    }
    return style;
}

}  // namespace

StyleSheetParse StyleSheetLoader::Parse(std::string_view text) noexcept {
    StyleSheetParse result;
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        Json::RequireObject(root, "style sheet");
        const nlohmann::json* styles = Json::FindArray(root, "styles");
        // FindArray accepts an absent member, but a sheet needs this one. An empty array passes
        // and gives an empty sheet.
        if (!styles) throw Json::JsonFieldError("member 'styles' must be an array");
        Rv::TextStyleSheet sheet;
        for (const nlohmann::json& item : *styles) sheet.Add(ReadStyle(item));
        // Set only after the whole list has been read, so one bad style rejects the sheet and no
        // partial sheet gets out.
        result.sheet = std::move(sheet);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::shared_ptr<const Rv::TextStyleSheet> StyleSheetLoader::Fallback() {
    struct Entry {
        const char* name;
        float size;
        bool bold;
    };
    static constexpr Entry kStyles[] = {
        {"H1", 64, true},      {"H2", 54, true}, {"H3", 46, true},      {"H4", 40, true},
        {"H4Small", 32, true}, {"Body", 34, false}, {"P1", 34, false},  {"P2", 30, false},
        {"CAPTION", 26, false}, {"CAPTION2", 24, false}, {"CAPTION3", 44, true},
    };
    auto sheet = std::make_shared<Rv::TextStyleSheet>();
    // These styles set no colour of their own.
    for (const Entry& e : kStyles) sheet->Add(Rv::TextStyle::Sized(e.name, e.size, std::nullopt, e.bold));
    return sheet;
}

std::shared_ptr<const Rv::TextStyleSheet> StyleSheetLoader::Load() {
    const TextResource resource = ReadContentText(styleSheetPath);
    if (resource.status == TextResource::Status::Ok) {
        StyleSheetParse parsed = Parse(resource.text);
        if (parsed.sheet) return std::make_shared<const Rv::TextStyleSheet>(std::move(*parsed.sheet));
        Rv::Debug::LogError(parsed.error);
    } else if (resource.status == TextResource::Status::Error) {
        Rv::Debug::LogError(resource.reason);
    }
    // Reached by every failure, including a missing file, which has no reason of its own to log
    // above.
    Rv::Debug::LogError(Rv::Str("Style sheet file not found ", styleSheetPath));
    return Fallback();
}

}  // namespace Tenvar
