#pragma once
// A list that keeps its first N elements in place and only the rest on the heap: for snapshots
// taken on every call (handlers, listeners), which are almost always short.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace Rv {

template <class T, size_t N>
class InlineBuffer {
public:
    void push_back(T value) {
        if (_size < N)
            _first[_size] = std::move(value);
        else
            _more.push_back(std::move(value));
        ++_size;
    }
    [[nodiscard]] size_t size() const noexcept { return _size; }
    [[nodiscard]] bool empty() const noexcept { return _size == 0; }
    [[nodiscard]] T& operator[](size_t i) noexcept { return i < N ? _first[i] : _more[i - N]; }

private:
    std::array<T, N> _first{};
    std::vector<T> _more;
    size_t _size = 0;
};

}  // namespace Rv
