#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tenvar {

/// The vocabulary of page tags, as bit flags; the timeline shows pages whose mask shares a bit
/// with its filter.
enum class TagFilter : int32_t {
    None = 0,
    Apollo11 = 1,
    AR = 2,
    Quiz = 4,
    Video = 8,
    Mercury1 = 16,
    Mercury2 = 32,
    Mercury3 = 64,
    Mercury6 = 128,
    GeminiIV = 256,
    Apollo1 = 512,
    Apollo4 = 1024,
    Apollo7 = 2048,
    Apollo8 = 4096,
    Apollo9 = 8192,
    Apollo10 = 16384,
    Apollo12 = 32768,
    Apollo13 = 65536,
    Apollo14 = 131072,
    Apollo15 = 262144,
    Apollo16 = 524288,
    Apollo17 = 1048576,
    Experience = 2097152,
    Other = 1073741824,
    All = -1,
};

std::string_view EnumName(TagFilter tag) noexcept;

/// The value named `name`, letter case ignored, or nullopt.
[[nodiscard]] std::optional<TagFilter> TagFilterFromName(std::string_view name) noexcept;

}  // namespace Tenvar
