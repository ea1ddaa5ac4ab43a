#pragma once
// What a layout component feeds into the layout pass, watched for changes. Layout components
// keep plain fields (a text's string, a group's spacing) that callers set directly; each one
// derives from LayoutInputs and answers whether those changed since it was last asked, and the
// layout pass asks all of them once a frame, so it visits only the rectangles that changed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace Rv {

class Component;

/// A digest of a component's layout inputs: plain values mixed eight bytes at a time (it only has
/// to change when one of them does).
class LayoutDigest {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    LayoutDigest& Add(const T& value) noexcept {
        unsigned char bytes[(sizeof(T) + 7) / 8 * 8] = {};
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t at = 0; at < sizeof bytes; at += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            _h = (_h ^ word) * 1099511628211ull;
            _h ^= _h >> 32;  // the product carries a word's high bits only upwards
        }
        return *this;
    }
    [[nodiscard]] uint64_t Value() const noexcept { return _h; }

private:
    uint64_t _h = 1469598103934665603ull;
};

class LayoutInputs {
public:
    LayoutInputs(const LayoutInputs&) = delete;
    LayoutInputs& operator=(const LayoutInputs&) = delete;

    /// Marks the rectangle of every component whose inputs changed. Runs once a frame, and again
    /// when a layout pass ran since (its callbacks may have changed inputs).
    static void CheckAll();
    /// How many layout components exist (for tests and benchmarks).
    [[nodiscard]] static size_t Count() noexcept;

protected:
    explicit LayoutInputs(Component& owner);
    virtual ~LayoutInputs();

    /// Whether the inputs changed since the last call. The default compares LayoutInputsDigest().
    [[nodiscard]] virtual bool LayoutInputsChanged();
    /// A digest of what the component feeds into the layout (its enabled state included).
    [[nodiscard]] virtual uint64_t LayoutInputsDigest() const { return 0; }

private:
    friend class LayoutRebuilder;
    static void PassRan() noexcept;

    Component* _owner;
    size_t _slot = 0;
    uint64_t _digest = 0;
    bool _activeWhenChecked = true;  // so the first check always runs
};

}  // namespace Rv
