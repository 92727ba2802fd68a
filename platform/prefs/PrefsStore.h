#pragma once
// Player prefs: the game's save file. Integers, floats and strings by key, each set committed to
// disk before it returns (or with its Batch). Opening never fails the game: a damaged file is
// moved aside and a fresh store takes its place, a file that cannot be written is only read, and
// when no file can be used at all the store lives in memory.
//
// One thread at a time: the store reuses its prepared statements.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bi {

class Log;
namespace detail {
struct PrefsDb;
}

enum class PrefType { int_value, float_value, string_value };

// "int", "float", "string": the words the prefs command uses.
std::string_view to_string(PrefType type);
std::optional<PrefType> pref_type_from_string(std::string_view text);

struct PrefEntry {
    std::string key;
    PrefType type;
    std::string value;  // as text: "42", "0.5", or the string itself
};

class PrefsStore {
public:
    // Creates missing parent folders. Logs one warning when a damaged file was moved aside to
    // <file>.corrupt-<UTC time> or when a file that cannot be written is opened read-only, one
    // error when the store had to fall back to memory.
    static PrefsStore open(const std::filesystem::path& path, Log& log);
    // A store that lives and dies with the process (headless runs without a save file).
    static PrefsStore open_in_memory(Log& log);

    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    ~PrefsStore();

    // The fallback comes back when the key is absent or holds another type.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    // True once the value is committed. A failure is logged (file, key, reason) and leaves the
    // old value in place. A new type replaces the old value.
    bool set_int(std::string_view key, int value);
    bool set_float(std::string_view key, float value);  // NaN is refused
    bool set_string(std::string_view key, std::string_view value);

    bool has(std::string_view key) const;
    bool erase(std::string_view key);  // true when nothing is left under `key`
    bool erase_all();

    // Every set already commits; this is the point where the game says "save now", kept so
    // callers need not know that.
    void flush();

    std::optional<PrefEntry> find(std::string_view key) const;
    std::vector<PrefEntry> keys() const;  // sorted by key

    // Writes that belong together: the sets and erases made while a Batch lives commit together
    // at commit(), so a kill in between leaves all of them or none. Without commit() they are
    // rolled back. A batch inside another joins it.
    class Batch {
    public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit();

    private:
        PrefsStore& store_;
        bool outermost_ = false;
        bool done_ = false;
    };

    bool in_memory() const { return in_memory_; }
    // A file that could be read but not written: every set and erase fails.
    bool read_only() const { return read_only_; }
    const std::filesystem::path& path() const { return path_; }

private:
    PrefsStore() noexcept;
    template <class Read>
    bool lookup(std::string_view key, Read&& read) const;
    bool committed(int code, std::string_view action, std::string_view key) const;
    void log_failure(std::string_view action, std::string_view key,
                     std::string_view reason) const noexcept;

    std::filesystem::path path_;
    Log* log_ = nullptr;
    bool in_memory_ = false;
    bool read_only_ = false;
    int batch_depth_ = 0;
    std::unique_ptr<detail::PrefsDb> db_;
};

}  // namespace bi
