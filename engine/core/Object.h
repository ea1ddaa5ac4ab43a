#pragma once
// Base of everything that lives in a scene, and the weak handle that refers to it.
#include <cassert>
#include <concepts>
#include <cstdint>
#include <memory>

namespace Rv {

class Object;

/// Shared between an object and every handle to it; the object clears it when it goes.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] int InstanceId() const noexcept { return _instanceId; }
    [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const noexcept { return _life; }

private:
    std::shared_ptr<ObjectLife> _life;
    int _instanceId;
};

/// Weak handle to a scene object (or to an interface of one). Reads empty once the object is
/// destroyed; `if (ref)` asks whether it is live. Never store a raw pointer to a scene object.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

    template <class U>
        requires std::convertible_to<U*, T*> && std::convertible_to<U*, const Object*>
    Ref(U* target)  // NOLINT(google-explicit-constructor)
        : _ptr(target), _life(target ? static_cast<const Object*>(target)->Life() : nullptr) {}

    /// A handle to `target` that lives as long as `owner` (for interfaces not derived from Object).
    Ref(T* target, const Object& owner) : _ptr(target), _life(target ? owner.Life() : nullptr) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) noexcept  // NOLINT(google-explicit-constructor)
        : _ptr(other.RawUnchecked()), _life(other.LifeUnchecked()) {}

    [[nodiscard]] T* Get() const noexcept { return (_life && _life->object) ? _ptr : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept {
        assert(Get() && "dereferencing an empty Ref");
        return Get();
    }
    T& operator*() const noexcept { return *operator->(); }
    void Reset() noexcept {
        _ptr = nullptr;
        _life.reset();
    }

    /// Same live target (two empty handles are equal).
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

    // For conversions between handle types only.
    [[nodiscard]] T* RawUnchecked() const noexcept { return _ptr; }
    [[nodiscard]] const std::shared_ptr<ObjectLife>& LifeUnchecked() const noexcept { return _life; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

/// Handle with a checked downcast: empty when `from` is empty or not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    T* t = dynamic_cast<T*>(from.Get());
    if (!t) return {};
    return Ref<T>(t, *dynamic_cast<const Object*>(from.Get()));
}

}  // namespace Rv
