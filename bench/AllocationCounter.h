#pragma once
// Heap allocations of the whole process so far, counted by a replaced operator new, so the
// benchmarks can report allocations per measured step.

namespace RedvaleBench {

[[nodiscard]] long AllocationCount() noexcept;

}  // namespace RedvaleBench
