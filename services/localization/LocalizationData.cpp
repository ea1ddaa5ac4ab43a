/*
 * Normalises lookup keys and turns the JSON text of language and subtitle files into plain lists;
 * the parsers keep file order and leave repeated keys for the caller to settle.
 */
#include "services/localization/LocalizationData.h"

#include <nlohmann/json.hpp>

#include "services/resources/JsonFields.h"

namespace Tenvar {

void AssignLookupKey(std::string_view key, std::string& out) {
    out.assign(key);
    // Only the bytes a to z change, so page_7_name becomes PAGE_7_NAME and the bytes of multi-byte
    // UTF-8 characters stay intact.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string LookupKey(std::string_view key) {
    std::string out;
    AssignLookupKey(key, out);
    return out;
}

LocalizationData ParseLocalizationData(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    Json::RequireObject(root, "localization data");
    LocalizationData data;
    if (const nlohmann::json* items = Json::FindArray(root, "items")) {
        data.items.reserve(items->size());
        for (const auto& item : *items) {
            // One item that is not an object throws, so the caller gets no partial list.
            Json::RequireObject(item, "localization item");
            data.items.push_back({Json::ReadString(item, "key"), Json::ReadString(item, "value")});
        }
    }
    return data;
}

SubtitlesData ParseSubtitlesData(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    Json::RequireObject(root, "subtitles data");
    SubtitlesData data;
    if (const nlohmann::json* items = Json::FindArray(root, "items")) {
        data.items.reserve(items->size());
        for (const auto& item : *items) {
            Json::RequireObject(item, "subtitle item");
            // Times are copied as read, neither sorted nor compared with each other.
            data.items.push_back({Json::ReadFloat(item, "start", 0.0f), Json::ReadFloat(item, "end", 0.0f),
                                  Json::ReadString(item, "text")});
        }
    }
    return data;
}

}  // namespace Tenvar
