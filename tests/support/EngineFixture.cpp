/*
 * Gives each test fresh application state and its own temporary data folder, and deletes that
 * folder afterwards.
 */
#include "tests/support/EngineFixture.h"

#include "engine/platform/Application.h"

namespace Rv::Testing {

EngineFixture::EngineFixture() {
    dataRoot = HeadlessPlatform::MakeTemporaryRoot("redvale-test");
    Application::s = ApplicationState{};
    Application::s.persistentDataPath = dataRoot.string();
    Application::s.temporaryCachePath = (dataRoot / "tmp").string();
    if (const char* content = std::getenv("REDVALE_CONTENT_DIR")) Application::s.contentPath = content;
}

EngineFixture::~EngineFixture() {
    // With an error code a failed removal is ignored; the throwing overload could end the process
    // from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataRoot, ec);
}

}  // namespace Rv::Testing
