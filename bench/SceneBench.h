#pragma once
// Steady frames of the real app's scenes, reached by the scripts of tests/app/frames/scenes/
// (the ones the allocation test uses): each script's "steadyFrames" steps are timed here, and
// every label becomes a benchmark reporting the time and the allocations per frame.
#include <string>
#include <vector>

namespace RedvaleBench {

/// Registers one benchmark per label of the script `scene` (a file name without .json). A run
/// whose script fails (the scene was not reached, or an expectation after it failed) reports
/// an error instead of a figure.
void RegisterSceneBenchmarks(const std::string& scene, const std::vector<std::string>& labels);

}  // namespace RedvaleBench
