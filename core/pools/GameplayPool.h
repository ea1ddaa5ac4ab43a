#pragma once
#include "core/pools/PoolBase.h"

namespace Tenvar::PoolSystem {

/// A second pool for gameplay scenes.
class GameplayPool final : public PoolBase<GameplayPool> {};

}  // namespace Tenvar::PoolSystem
