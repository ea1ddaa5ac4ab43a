// A process that keeps saving until it is killed, for the crash test: it runs the app's save
// manager on the headless engine, loads the save under the given folder, then each frame adds one
// entry and bumps `defaultInt` to the entry count, so any complete file holds entries 1..n with
// defaultInt == n. Once loaded it writes one byte to standard output.
//
//   save_writer_child <persistent-folder> <sync|async>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    using Tenvar::Engine::RedvaleSaveManager;
    if (argc != 3) return 2;
    Rv::Application::s.persistentDataPath = argv[1];
    const bool async = std::strcmp(argv[2], "async") == 0;

    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    Rv::GameObject& hub = Rv::GameObject::Create("hub");
    RedvaleSaveManager& save = *hub.AddComponent<RedvaleSaveManager>([async](RedvaleSaveManager& m) {
        m.config = std::make_shared<const Tenvar::SaveSystem::SaveSystemConfig>(
            Tenvar::SaveSystem::SaveSystemConfig{.saveAsync = async});
    });
    if (!save.Load()) return 3;
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 4;

    for (int n = save.DefaultInt() + 1;; ++n) {
        save.SaveUnlockedVideo(n);
        save.SetDefaultInt(n);
        runtime.Frame();
    }
}
