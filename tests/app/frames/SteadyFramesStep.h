#pragma once
// The "steadyFrames" script step of the scene scripts in scenes/: {"steadyFrames": "label",
// "warmup": 60, "frames": 120, "sway": [x, y, pixels]} waits `warmup` frames, then calls the
// hook as the `frames` frames it watches begin and again once they are over. With "sway" a
// finger is held at the point (script coordinates) from the start and moved up and down by
// `pixels` a frame (a scroll or a drag that never ends), and lifted at the end. The allocation
// test counts allocations between the two calls; the scene benchmark times them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/headless/HeadlessPlatform.h"

namespace Redvale {

class SteadyFramesStep final : public ScriptStep {
public:
    /// `begins` is true as the watched frames begin, false once they are over.
    using Hook = std::function<void(const std::string& label, long frames, bool begins)>;

    /// Registers the verb; every step made from it calls `hook`.
    static void Register(Hook hook) {
        ScriptActions::Register("steadyFrames", [hook](const nlohmann::json& v, const nlohmann::json& step,
                                                       std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!v.is_string()) {
                error = "steadyFrames needs a label";
                return nullptr;
            }
            std::optional<glm::vec3> sway;
            if (const auto it = step.find("sway"); it != step.end() && it->is_array() && it->size() == 3)
                sway = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
            return std::make_unique<SteadyFramesStep>(v.get<std::string>(), step.value("warmup", 60L),
                                                      step.value("frames", 120L), sway, hook);
        });
    }

    SteadyFramesStep(std::string label, long warmup, long frames, std::optional<glm::vec3> sway, Hook hook)
        : _label(std::move(label)), _warmup(warmup), _frames(frames), _sway(sway), _hook(std::move(hook)) {}

    StepStatus Tick(ScriptContext& ctx) override {
        if (_sway) {
            const Rv::TouchPhase phase = _tick == 0 ? Rv::TouchPhase::Began : Rv::TouchPhase::Moved;
            if (_tick > 0) _y += ((_tick / 40) % 2 == 0 ? 1.0f : -1.0f) * _sway->z;
            ctx.platform.QueueTouch(0, ScriptToScreen({_sway->x, _sway->y + _y}), phase);
        }
        if (_tick == _warmup) _hook(_label, _frames, true);
        if (_tick == _warmup + _frames) {
            _hook(_label, _frames, false);
            if (_sway) ctx.platform.QueueTouch(0, ScriptToScreen({_sway->x, _sway->y + _y}), Rv::TouchPhase::Ended);
            return StepStatus::Done;
        }
        ++_tick;
        return StepStatus::Running;
    }

private:
    std::string _label;
    long _warmup, _frames;
    std::optional<glm::vec3> _sway;
    Hook _hook;
    long _tick = 0;
    float _y = 0.0f;
};

}  // namespace Redvale
