// A committed set_int through the store beside the same write done with raw SQLite, both on a WAL
// database with synchronous=NORMAL in the same folder, so the difference is the store's own cost.
// Goal: set_int at or under 50 us. Beside them, what a tap's batch of sets costs.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A handful of keys rewritten in turn, like a game saving its counters.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 64; ++i) v.push_back("stat." + std::to_string(i));
        return v;
    }();
    return names;
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("blendin_prefs_bench_" + std::to_string(getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

void store_set_int(benchmark::State& state) {
    Folder folder;
    bi::Log log(false);
    auto store = bi::PrefsStore::open(folder.path / "prefs.db", log);
    if (store.in_memory()) state.SkipWithError("store fell back to memory");
    int i = 0;
    for (auto _ : state) {
        if (!store.set_int(keys()[size_t(i) % keys().size()], i)) state.SkipWithError("set failed");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(store_set_int)->Unit(benchmark::kMicrosecond);

void raw_sqlite_insert_or_replace(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ready =
        sqlite3_open((folder.path / "raw.db").c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", -1,
                           &insert, nullptr) == SQLITE_OK;
    if (!ready) state.SkipWithError(sqlite3_errmsg(db));
    int i = 0;
    for (auto _ : state) {
        if (!ready) break;
        const std::string& key = keys()[size_t(i) % keys().size()];
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, i);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(insert);
        ++i;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(raw_sqlite_insert_or_replace)->Unit(benchmark::kMicrosecond);

// A batch of N sets, as every tap commits what its listeners save: 0 for a tap that saves
// nothing, 5 for the winning screen's way on (coins, position, count, step, gift).
void store_batch(benchmark::State& state) {
    Folder folder;
    bi::Log log(false);
    auto store = bi::PrefsStore::open(folder.path / "prefs.db", log);
    if (store.in_memory()) state.SkipWithError("store fell back to memory");
    const int sets = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        bi::PrefsStore::Batch batch(store);
        for (int n = 0; n < sets; ++n, ++i) store.set_int(keys()[size_t(i) % keys().size()], i);
        if (!batch.commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(store_batch)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
