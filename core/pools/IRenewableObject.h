#pragma once

namespace Tenvar::PoolSystem {

/// A poolable component. `Cache()` resets the component's own state, deactivates or detaches its
/// object as it needs, and hands the component back to its pool with `Add`.
class IRenewableObject {
public:
    virtual ~IRenewableObject() = default;
    virtual void Cache() = 0;
};

}  // namespace Tenvar::PoolSystem
