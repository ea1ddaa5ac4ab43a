#pragma once
// Drives the headless engine for a test: one runtime per test, the log captured from the start.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"

namespace Rv::Testing {

/// The shipped content folder (REDVALE_CONTENT_DIR, which CTest sets), else "content".
[[nodiscard]] inline std::string ShippedContentDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? content : "content";
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    void Frame() { runtime.Frame(); }
    void Frames(int n) { runtime.RunFrames(n); }
    void Seconds(double s) { runtime.RunSeconds(s); }
    GameObject& Make(std::string name, Transform* parent = nullptr) {
        return GameObject::Create(std::move(name), parent);
    }

    LogCapture log;
    HeadlessPlatform platform;
    Runtime runtime{platform};
    std::filesystem::path dataRoot;
};

}  // namespace Rv::Testing
