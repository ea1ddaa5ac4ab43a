#pragma once
// Where and how the save file is kept; a configuration asset authored with the scene data.
#include <string>

namespace Tenvar::SaveSystem {

struct SaveSystemConfig {
    std::string SavesFolder = "Saves";     ///< folder under the persistent data folder
    std::string SaveFilename = "save.dat";  ///< file name inside that folder
    bool saveAsync = false;                 ///< write on a worker thread
    bool encryptionEnabled = false;         ///< store Base64 of the UTF-16LE text
    bool firstRunMode = false;              ///< ignore any stored file at load
};

}  // namespace Tenvar::SaveSystem
