#pragma once
// The running game's save file: the engine-owned home of the PrefsStore, found by components
// through `engine.system<SaveData>()`.

#include <filesystem>

#include "platform/core/EngineSystem.h"
#include "platform/prefs/PrefsStore.h"

namespace bi {

class Engine;

class SaveData : public EngineSystem {
public:
    explicit SaveData(PrefsStore store) : store_(std::move(store)) {}
    PrefsStore& store() { return store_; }

private:
    PrefsStore store_;
};

// Opens (or recovers) the save file at `file` and makes it the engine's save data; an empty
// path keeps the save data in memory.
SaveData& install_prefs(Engine& engine, const std::filesystem::path& file);
// The engine's store; a headless engine without a save file gets one in memory on first use.
PrefsStore& save_store(Engine& engine);

}  // namespace bi
