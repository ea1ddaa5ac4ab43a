/*
 * Gives each test a content folder under the engine fixture's data root and points the
 * application's content path at it before the test body runs.
 */
#pragma once
// A test's own content folder: files written here are what the services read.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {

class ContentFolderFixture : public Rv::Testing::EngineFixture {
protected:
    ContentFolderFixture() : contentDir(dataRoot / "content") {
        std::filesystem::create_directories(contentDir);
        Rv::Application::s.contentPath = contentDir.string();
    }

    // Creates missing parent folders and replaces a file already there; the stream closes before
    // the return, so a service can read it at once.
    void Write(std::string_view relativePath, std::string_view text) const {
        const std::filesystem::path path = contentDir / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path contentDir;
};

}  // namespace Tenvar::Testing
