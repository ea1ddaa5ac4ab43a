#pragma once
#include "core/pools/PoolBase.h"

namespace Tenvar::PoolSystem {

/// The pool of the UI: timeline thumbnails, page fragments, gallery images, quiz and tutorial pages.
class UIPool final : public PoolBase<UIPool> {};

}  // namespace Tenvar::PoolSystem
