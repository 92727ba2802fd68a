// The player's save file.
//
// Durability: each set or erase is one autocommit transaction on a WAL database with
// synchronous=NORMAL. When the call returns, the commit is in the -wal file (at least in the OS
// page cache), so the process being killed right after loses nothing. A power cut may drop the
// last commits; NORMAL trades that for not paying an fsync per set. flush() has nothing left to do.
//
// Recovery: opening never fails the game. A file that SQLite cannot open, that is not a database,
// that fails PRAGMA quick_check or that holds no usable prefs table is renamed, with its -wal and
// -shm, to <file>.corrupt-<UTC time> (one warning line) and an empty store replaces it. A file that
// is merely locked or hits an I/O error is left alone: that says nothing about its contents, and
// moving it would hide the player's progress. When no file can be used, prefs live in memory for
// the session (one error line).
//
// Later failures are one error line naming file, key and SQLite's reason; nothing is thrown.
// Log lines carry keys and file names, never values.

#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <ctime>

#include "platform/core/Log.h"

namespace bi {

namespace fs = std::filesystem;

namespace {

constexpr const char* schema_sql =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    // No declared type, so SQLite keeps each value as bound and the type is the value's own.
    // The check refuses NaN, which SQLite would otherwise store as NULL.
    " value CONSTRAINT value_type CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID";

// Resets on scope exit: a statement left mid-step holds a read transaction, which keeps WAL
// checkpoints from completing and the -wal file growing.
class Step {
public:
    explicit Step(sqlite3_stmt* statement) : statement_(statement) {}
    ~Step() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // An empty string_view may have a null data(), which SQLite would bind as NULL.
    void bind(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data() ? text.data() : "", int(text.size()),
                          SQLITE_STATIC);
    }
    int run() { return sqlite3_step(statement_); }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

std::string column_text(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::optional<PrefType> column_type(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return PrefType::int_value;
        case SQLITE_FLOAT:
            return PrefType::float_value;
        case SQLITE_TEXT:
            return PrefType::string_value;
        default:
            return std::nullopt;  // only a file written by something else holds these
    }
}

std::string float_text(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Reads columns (key, value) into an entry; nullopt for a value of a type the store never writes.
std::optional<PrefEntry> read_entry(sqlite3_stmt* statement) {
    auto type = column_type(statement, 1);
    if (!type) return std::nullopt;
    PrefEntry entry{column_text(statement, 0), *type, {}};
    if (*type == PrefType::float_value)
        entry.value = float_text(float(sqlite3_column_double(statement, 1)));
    else
        entry.value = column_text(statement, 1);  // SQLite's own text for an integer is exact
    return entry;
}

std::string utc_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Counts a dangling link too: it still occupies the name.
bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file and its -wal/-shm to <file>.corrupt-<stamp>[-N]. The WAL must go too: left
// beside a fresh database, SQLite would replay its frames into it. Returns the new name, or
// nullopt with `reason` set.
std::optional<fs::path> move_aside(const fs::path& file, std::string& reason) {
    std::string base = file.string() + ".corrupt-" + utc_stamp();
    fs::path aside = base;
    for (int n = 2; present(aside) || present(aside.string() + "-wal"); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file.string() + suffix;
        if (!present(from)) continue;
        std::error_code ec;
        fs::rename(from, aside.string() + suffix, ec);
        if (ec) {
            reason = "could not move " + from.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

struct detail::PrefsDb {
    sqlite3* handle = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* remove_all = nullptr;
    sqlite3_stmt* list = nullptr;

    ~PrefsDb() {
        for (auto* statement : {select, upsert, remove, remove_all, list})
            sqlite3_finalize(statement);
        sqlite3_close(handle);
    }

    const char* error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
};

namespace {

struct Failure {
    std::string reason;
    bool damaged = false;  // the file itself is unusable, as opposed to locked or unreadable now
};

// Whether the prefs table has the columns the store reads and writes: a key that is the primary
// key and a value without a declared type (a REAL column would turn every integer into a float).
bool prefs_table_is_ours(sqlite3* handle, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(handle,
                              "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
                              -1, &statement, nullptr);
    if (code != SQLITE_OK) return false;
    std::vector<std::string> columns;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        columns.push_back(column_text(statement, 0) + " " + column_text(statement, 1) + " " +
                          column_text(statement, 2));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return columns == std::vector<std::string>{"key TEXT 1", "value  0"};
}

// Long enough for another instance's commit to finish, short enough not to stall the game long.
constexpr int busy_timeout_ms = 250;

bool damaged_code(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // the schema is not ours: no prefs table we can use
            return true;
        default:
            return false;
    }
}

// Runs a single-row pragma and returns its first column.
std::optional<std::string> pragma(sqlite3* handle, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        result = column_text(statement, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return result;
}

enum class Access { memory, file, file_read_only };

// A file read without writing anything beside it. Without a -wal (a closed save has none) it is
// opened immutable: no -shm or -wal is made, which an unwritable folder would refuse and which,
// made by another account, would stop the owner's next writes.
std::string read_only_uri(const std::string& file) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += char(c);
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return present(file + "-wal") ? uri : uri + "?immutable=1";
}

// Opens `name` (a file path or ":memory:") ready for use, or returns null with `failure` set.
// A file opened read-only is only read: no schema is created, no journal mode changed.
std::unique_ptr<detail::PrefsDb> open_db(const std::string& name, Access access, Failure& failure) {
    auto db = std::make_unique<detail::PrefsDb>();
    auto fail = [&](int code, std::string reason) {
        failure = {std::move(reason), damaged_code(code)};
        // Leave a damaged file exactly as found: no checkpoint into it, no deleting its WAL.
        if (db->handle) sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return nullptr;
    };

    const bool on_disk = access != Access::memory;
    int code = access == Access::file_read_only
                   ? sqlite3_open_v2(read_only_uri(name).c_str(), &db->handle,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                   : sqlite3_open_v2(name.c_str(), &db->handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return fail(code, db->error());
    // The file is the player's to edit; its schema may only run plain SQL.
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Another instance's commit holds the lock for moments; waiting that out beats losing a save.
    sqlite3_busy_timeout(db->handle, busy_timeout_ms);

    if (on_disk) {
        // SQLite opens a write-protected file read-only without complaint; every set would fail.
        if (access == Access::file && sqlite3_db_readonly(db->handle, "main") == 1)
            return fail(SQLITE_READONLY, "the file cannot be written");
        auto check = pragma(db->handle, "PRAGMA quick_check", code);
        if (!check) return fail(code, db->error());
        if (*check != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + check->substr(0, 200));
    }
    if (access != Access::file_read_only) {
        code = sqlite3_exec(db->handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(db->handle, schema_sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code, db->error());
    }
    if (!prefs_table_is_ours(db->handle, code))
        return fail(code == SQLITE_OK ? SQLITE_ERROR : code,
                    code == SQLITE_OK ? "the prefs table is not ours" : db->error());

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&db->select, "SELECT key, value FROM prefs WHERE key = ?1"},
        {&db->upsert, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)"},
        {&db->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&db->remove_all, "DELETE FROM prefs"},
        {&db->list, "SELECT key, value FROM prefs ORDER BY key"},
    };
    for (auto [statement, sql] : statements) {
        code =
            sqlite3_prepare_v3(db->handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return fail(code, db->error());
    }
    // Last, so a file that turned out not to be ours is moved aside with its header untouched.
    if (access == Access::file) {
        auto mode = pragma(db->handle, "PRAGMA journal_mode=WAL", code);
        if (!mode) return fail(code, db->error());
        if (*mode != "wal") return fail(SQLITE_IOERR, "cannot use WAL journal (got " + *mode + ")");
    }
    return db;
}

std::unique_ptr<detail::PrefsDb> open_memory() noexcept {
    try {
        Failure ignored;
        return open_db(":memory:", Access::memory, ignored);
    } catch (...) {
        return nullptr;
    }
}

void write_line(Log* log, LogLevel level, std::string_view text) noexcept {
    try {
        if (log) log->write(level, text);
    } catch (...) {
        // A throwing sink must not take the save file down with it.
    }
}

}  // namespace

std::string_view to_string(PrefType type) {
    switch (type) {
        case PrefType::int_value:
            return "int";
        case PrefType::float_value:
            return "float";
        case PrefType::string_value:
            return "string";
    }
    return "?";
}

std::optional<PrefType> pref_type_from_string(std::string_view text) {
    for (auto type : {PrefType::int_value, PrefType::float_value, PrefType::string_value})
        if (to_string(type) == text) return type;
    return std::nullopt;
}

PrefsStore::PrefsStore() noexcept = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

PrefsStore PrefsStore::open(const fs::path& path, Log& log) {
    PrefsStore store;
    store.log_ = &log;
    try {
        store.path_ = path;
        const std::string file = path.string();
        std::error_code folder_error;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), folder_error);

        Failure failure;
        store.db_ = open_db(file, Access::file, failure);
        if (store.db_) return store;

        std::string reason = failure.reason;
        if (folder_error) reason += "; cannot create its folder: " + folder_error.message();
        if (failure.damaged && present(path)) {
            std::string move_error;
            if (auto aside = move_aside(path, move_error)) {
                write_line(&log, LogLevel::warning,
                           "prefs: " + file + " is unusable (" + reason + "); moved it to " +
                               aside->string() + " and started an empty store");
                store.db_ = open_db(file, Access::file, failure);
                if (store.db_) return store;
                reason = failure.reason;
            } else {
                reason += "; " + move_error;
            }
        } else if (present(path)) {
            // Readable but not writable here (permissions, a read-only folder, another owner):
            // the player's progress is shown as it is and the file stays exactly as it was.
            Failure read_failure;
            store.db_ = open_db(file, Access::file_read_only, read_failure);
            if (store.db_) {
                store.read_only_ = true;
                write_line(&log, LogLevel::warning,
                           "prefs: cannot write " + file + " (" + reason +
                               "); reading it as it is, changes this session are not saved");
                return store;
            }
        }
        store.in_memory_ = true;
        store.db_ = open_memory();
        write_line(&log, LogLevel::error,
                   "prefs: cannot use " + file + " (" + reason +
                       "); keeping prefs in memory for this session");
    } catch (...) {
        // Out of memory or a throwing log sink; whatever it was, the game goes on.
        store.in_memory_ = true;
        store.db_ = open_memory();
    }
    return store;
}

PrefsStore PrefsStore::open_in_memory(Log& log) {
    PrefsStore store;
    store.log_ = &log;
    store.path_ = ":memory:";
    store.in_memory_ = true;
    store.db_ = open_memory();
    return store;
}

void PrefsStore::log_failure(std::string_view action, std::string_view key,
                             std::string_view reason) const noexcept {
    try {
        std::string text = "prefs: could not ";
        text.append(action).append(" \"").append(key).append("\" in ").append(path_.string());
        text.append(": ").append(reason);
        write_line(log_, LogLevel::error, text);
    } catch (...) {
    }
}

template <class Read>
bool PrefsStore::lookup(std::string_view key, Read&& read) const {
    if (!db_) return false;
    Step step(db_->select);
    step.bind(1, key);
    int code = step.run();
    if (code == SQLITE_ROW) {
        read(step.get());
        return true;
    }
    if (code != SQLITE_DONE) log_failure("read", key, db_->error());
    return false;
}

int PrefsStore::get_int(std::string_view key, int fallback) const {
    int result = fallback;
    lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= INT32_MIN && value <= INT32_MAX) result = int(value);
    });
    return result;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    float result = fallback;
    lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) == SQLITE_FLOAT)
            result = float(sqlite3_column_double(row, 1));
    });
    return result;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view fallback) const {
    try {
        std::optional<std::string> found;
        lookup(key, [&](sqlite3_stmt* row) {
            if (sqlite3_column_type(row, 1) == SQLITE_TEXT) found = column_text(row, 1);
        });
        return found ? std::move(*found) : std::string(fallback);
    } catch (...) {
        return {};
    }
}

namespace {

template <class Bind>
int run_write(sqlite3_stmt* statement, std::string_view key, Bind&& bind_value) {
    Step step(statement);
    step.bind(1, key);
    bind_value(step);
    return step.run();
}

}  // namespace

bool PrefsStore::committed(int code, std::string_view action, std::string_view key) const {
    if (code == SQLITE_DONE) return true;
    log_failure(action, key, db_->error());
    return false;
}

bool PrefsStore::set_int(std::string_view key, int value) {
    return db_ && committed(run_write(db_->upsert, key,
                                      [&](Step& s) { sqlite3_bind_int(s.get(), 2, value); }),
                            "save", key);
}

bool PrefsStore::set_float(std::string_view key, float value) {
    return db_ && committed(run_write(db_->upsert, key,
                                      [&](Step& s) { sqlite3_bind_double(s.get(), 2, value); }),
                            "save", key);
}

bool PrefsStore::set_string(std::string_view key, std::string_view value) {
    return db_ &&
           committed(run_write(db_->upsert, key, [&](Step& s) { s.bind(2, value); }), "save", key);
}

bool PrefsStore::has(std::string_view key) const {
    return lookup(key, [](sqlite3_stmt*) {});
}

bool PrefsStore::erase(std::string_view key) {
    return db_ && committed(run_write(db_->remove, key, [](Step&) {}), "erase", key);
}

bool PrefsStore::erase_all() {
    if (!db_) return false;
    Step step(db_->remove_all);
    return committed(step.run(), "erase", "*");
}

void PrefsStore::flush() {}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    if (!store_.db_ || store_.batch_depth_++ > 0) return;
    // IMMEDIATE takes the write lock now (waiting out another writer), so the batch's sets
    // cannot meet a lock halfway through.
    const int code = sqlite3_exec(store_.db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    outermost_ = code == SQLITE_OK;
    if (!outermost_) store_.log_failure("begin a batch", "*", store_.db_->error());
}

bool PrefsStore::Batch::commit() {
    if (done_ || !store_.db_) return false;
    done_ = true;
    --store_.batch_depth_;
    if (!outermost_) return true;
    const int code = sqlite3_exec(store_.db_->handle, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    store_.log_failure("commit a batch", "*", store_.db_->error());
    sqlite3_exec(store_.db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

PrefsStore::Batch::~Batch() {
    if (done_ || !store_.db_) return;
    --store_.batch_depth_;
    if (outermost_) sqlite3_exec(store_.db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<PrefEntry> PrefsStore::find(std::string_view key) const {
    try {
        std::optional<PrefEntry> entry;
        lookup(key, [&](sqlite3_stmt* row) { entry = read_entry(row); });
        return entry;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<PrefEntry> PrefsStore::keys() const {
    std::vector<PrefEntry> entries;
    if (!db_) return entries;
    try {
        Step step(db_->list);
        int code;
        while ((code = step.run()) == SQLITE_ROW)
            if (auto entry = read_entry(step.get())) entries.push_back(std::move(*entry));
        if (code != SQLITE_DONE) log_failure("list", "*", db_->error());
    } catch (...) {
    }
    return entries;
}

}  // namespace bi
