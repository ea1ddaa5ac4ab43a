#pragma once
#include <cstdint>
#include <string_view>

namespace Tenvar {

/// Compared by value: "at most PROGRESS" means INIT or PROGRESS.
enum class LevelState : int32_t { INIT = 0, PROGRESS = 10, FAILED = 20, COMPLETE = 30, CLOSED = 40 };

std::string_view EnumName(LevelState s) noexcept;

}  // namespace Tenvar
