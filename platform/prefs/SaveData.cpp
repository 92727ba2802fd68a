/*
 * Registers a PrefsStore with the engine as a system, and looks it up again for callers.
 */
#include "platform/prefs/SaveData.h"

#include "platform/core/Engine.h"

namespace bi {

SaveData& install_prefs(Engine& engine, const std::filesystem::path& file) {
    return engine.add_system<SaveData>(file.empty() ? PrefsStore::open_in_memory(engine.log())
                                                    : PrefsStore::open(file, engine.log()));
}

PrefsStore& save_store(Engine& engine) {
    if (SaveData* data = engine.system<SaveData>()) return data->store();
    // Installing registers the store, so later calls find this same one.
    return install_prefs(engine, {}).store();
}

}  // namespace bi
