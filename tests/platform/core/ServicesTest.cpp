// The engine's small services: random numbers, the log, asset paths and loading ahead, the
// parallel loop.

#include <atomic>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "platform/core/ParallelFor.h"
#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

// Compares the set of drawn values with the full expected set, so a value that never turns up
// fails just as one out of range does. The first bound may be the larger: (9, -9) yields 9 down to
// -8, and (3, 0) yields 1 to 3. Equal bounds yield that one value.
TEST(RandomNumbers, IntegerRangeIncludesTheFirstBoundOnly) {
    struct Case {
        int first, second, low, high;
    } cases[] = {{9, -9, -8, 9}, {0, 3, 0, 2}, {-5, -2, -5, -3}, {3, 0, 1, 3},
                 {4, 5, 4, 4},   {5, 4, 5, 5}, {7, 7, 7, 7}};
    Random random(42);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.range(c.first, c.second));
        std::set<int> all;
        for (int v = c.low; v <= c.high; ++v) all.insert(v);
        EXPECT_EQ(seen, all) << "(" << c.first << ", " << c.second << ")";
    }
    for (int i = 0; i < 100; ++i) {
        // The span from INT_MIN to INT_MAX does not fit in an int, so these bounds catch a width
        // computed in int arithmetic. The excluded bound is again the second one: INT_MIN here,
        // INT_MAX in the swapped call.
        const int v = random.range(INT_MAX, INT_MIN);
        EXPECT_GT(v, INT_MIN);
        EXPECT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomNumbers, FloatsStayInTheClosedRange) {
    Random random(7);
    // The width of (-FLT_MAX, FLT_MAX) overflows a float to infinity, and in a range such as (0.1,
    // 0.7) rounding can push a result just past the upper bound.
    struct Case {
        float first, second;
    } cases[] = {{0, 1}, {2, -3}, {0.1f, 0.7f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}, {5, 5}};
    for (const auto& c : cases) {
        const float low = std::min(c.first, c.second), high = std::max(c.first, c.second);
        for (int i = 0; i < 2000; ++i) {
            const float v = random.range(c.first, c.second);
            // Written as two positive comparisons so that NaN, for which both are false, fails
            // too.
            ASSERT_TRUE(v >= low && v <= high)
                << v << " from (" << c.first << ", " << c.second << ")";
        }
    }
    // Each starts at the opposite end so that draws can only pull it outward. If evenly spread,
    // about 50 of the 5000 draws fall below 0.01 and about 50 above 0.99.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.value();
        ASSERT_TRUE(v >= 0 && v <= 1) << v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(RandomNumbers, SameSeedSameSequence) {
    Random a(123), b(999);
    b.seed(123);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.value(), b.value());
        ASSERT_EQ(a.range(-1.f, 1.f), b.range(-1.f, 1.f));
    }
    Engine e1(EngineOptions{.seed = 5, .echo_log = false}),
        e2(EngineOptions{.seed = 5, .echo_log = false});
    EXPECT_EQ(e1.random().range(0, 1 << 30), e2.random().range(0, 1 << 30));
}

TEST(EngineLog, TestsReadWhatOneEngineSaid) {
    Log log(false);
    std::vector<std::string> sunk;
    log.add_sink([&](const LogLine& line) {
        sunk.push_back(std::string(to_string(line.level)) + " " + line.text);
    });
    log.info("hello");
    log.warning("careful");
    log.error("broken thing");
    EXPECT_THAT(sunk,
                ::testing::ElementsAre("info hello", "warning careful", "error broken thing"));
    EXPECT_TRUE(log.contains("broken"));
    EXPECT_FALSE(log.contains("absent"));
    EXPECT_EQ(log.count(LogLevel::error), 1u);
    EXPECT_EQ(log.first(LogLevel::warning), "careful");
    log.error("second break");
    EXPECT_EQ(log.first(LogLevel::error), "broken thing");
    // Four lines are already in the log, so this overfills it by 14. The oldest go first, which
    // pushes out "hello" and leaves exactly kept_lines.
    for (size_t i = 0; i < Log::kept_lines + 10; ++i) log.info("line");
    EXPECT_EQ(log.lines().size(), Log::kept_lines);
    EXPECT_FALSE(log.contains("hello"));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(AssetPaths, StayInsideTheContentFolder) {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("blendin_core_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels" / "one.json") << "{}";
    // This file really exists beside the content folder, so the refusals below come from the path
    // leaving the folder and not from a missing file.
    std::ofstream(root.parent_path() / "outside.json") << "{}";
    AssetCache cache(root);
    const std::string absolute = (root / "levels/one.json").string();
    struct Case {
        const char* path;
        bool ok;
        const char* why;
    } cases[] = {
        {"levels/one.json", true, ""},
        {"levels/./one.json", true, ""},
        {"levels/two.json", false, "not found"},
        {"", false, "must be relative"},
        {"/etc/passwd", false, "must be relative"},
        {absolute.c_str(), false, "must be relative"},
        {"../outside.json", false, "leaves the content folder"},
        {"levels/../../outside.json", false, "leaves the content folder"},
        {"levels/..", false, "leaves the content folder"},
        {"levels", false, "not found"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file;
        std::string why;
        // A "." segment is accepted. A directory such as "levels" counts as not found because it
        // is no file, and "levels/..", which ends at the content folder itself, already counts as
        // leaving it.
        EXPECT_EQ(cache.resolve(c.path, file, why), c.ok) << c.path;
        EXPECT_THAT(why, ::testing::HasSubstr(c.why)) << c.path;
    }
    std::string why;
    EXPECT_EQ(cache.read_text("levels/one.json", why), "{}");
    EXPECT_FALSE(cache.read_text("../outside.json", why));
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "outside.json");
}

// Files preloaded side by side: only those a rule names, each read once (a thread that wants a
// file another is reading waits for it) and kept for `load`, an asset that loads others through
// the cache sharing the very objects the cache hands out, and failures and throwing loaders left
// for `load` to report.
TEST(AssetPreload, LoadsTheNamedFilesOnceAndLeavesFailuresForLoad) {
    struct Blob {
        std::string text;
    };
    struct Pair {  // names two blobs, like a material its texture
        std::shared_ptr<Blob> first, second;
    };
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("blendin_core_preload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "blobs");
    std::filesystem::create_directories(root / "pairs");
    std::filesystem::create_directories(root / "other");
    constexpr int blobs = 24;
    for (int i = 0; i < blobs; ++i)
        std::ofstream(root / "blobs" / (std::to_string(i) + ".blob")) << "blob " << i;
    std::ofstream(root / "blobs" / "bad.blob") << "bad";
    std::ofstream(root / "blobs" / "throws.blob") << "throws";
    // Each of these two breaks one half of the Blob rule below: notes.txt has the folder but not
    // the ending, far.blob the ending but not the folder.
    std::ofstream(root / "blobs" / "notes.txt") << "notes";
    std::ofstream(root / "other" / "far.blob") << "far";
    // Steps by two so that each blob belongs to one pair: 2.pair names 2.blob and 3.blob, and 24
    // blobs make 12 pairs.
    for (int i = 0; i < blobs; i += 2)
        std::ofstream(root / "pairs" / (std::to_string(i) + ".pair"))
            << "blobs/" << i << ".blob blobs/" << i + 1 << ".blob";

    AssetCache cache(root);
    // Loaders can run on several preload threads at once, so counting needs the lock. The test
    // itself reads the map without it, once the preload has finished.
    std::mutex calls_mutex;
    std::map<std::string, int> calls;
    const auto called = [&](const std::filesystem::path& file) {
        std::lock_guard lock(calls_mutex);
        ++calls[file.lexically_relative(root).generic_string()];
    };
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    cache.set_loader<Blob>(
        [&](const std::filesystem::path& file, std::string& why) -> std::shared_ptr<Blob> {
            called(file);
            std::string text = read(file);
            if (text == "bad") return why = "a bad blob", nullptr;
            if (text == "throws") throw std::runtime_error("a blob that throws");
            return std::make_shared<Blob>(Blob{text});
        });
    cache.set_loader<Pair>([&](const std::filesystem::path& file, std::string& why) {
        called(file);
        std::istringstream names(read(file));
        std::string a, b;
        names >> a >> b;
        // Calls back into the cache from inside a loader, possibly while another thread is still
        // reading the same blob. A cache that held a plain mutex while running loaders would
        // deadlock here.
        return std::make_shared<Pair>(Pair{cache.load<Blob>(a, why), cache.load<Blob>(b, why)});
    });
    cache.preload_files<Blob>("blobs/", ".blob");
    cache.preload_files<Pair>("", ".pair");

    std::vector<std::string> paths = {"blobs/bad.blob", "blobs/throws.blob", "blobs/missing.blob",
                                      "blobs/notes.txt", "other/far.blob"};
    for (int i = 0; i < blobs; ++i) paths.push_back("blobs/" + std::to_string(i) + ".blob");
    for (int i = 0; i < blobs; i += 2) paths.push_back("pairs/" + std::to_string(i) + ".pair");
    // Waiting makes the counts below exact, since no preload is then still running. The bad,
    // throwing and missing files in the list must not make this line fail.
    cache.preload(paths).wait();

    std::string why;
    for (int i = 0; i < blobs; ++i) {
        const std::string path = "blobs/" + std::to_string(i) + ".blob";
        auto blob = cache.load<Blob>(path, why);
        ASSERT_TRUE(blob) << path;
        EXPECT_EQ(blob->text, "blob " + std::to_string(i));
        // For blobs/2.blob the preload list, pairs/2.pair and the load above all ask for the file,
        // yet its loader has run once.
        EXPECT_EQ(calls[path], 1) << path;
        if (i % 2 == 0) {
            auto pair = cache.load<Pair>("pairs/" + std::to_string(i) + ".pair", why);
            ASSERT_TRUE(pair);
            // Compares the shared pointers, so a second object with equal text would not pass.
            EXPECT_EQ(pair->first, blob) << "a pair holds another copy of " << path;
            EXPECT_EQ(pair->second,
                      cache.load<Blob>("blobs/" + std::to_string(i + 1) + ".blob", why));
        }
    }
    EXPECT_EQ(calls.count("blobs/notes.txt") + calls.count("other/far.blob"), 0u)
        << "no rule names them";
    // The one call so far came from the preload. The load below runs the loader again, which makes
    // the second call and fills in why.
    ASSERT_EQ(calls["blobs/bad.blob"], 1);
    EXPECT_FALSE(cache.load<Blob>("blobs/bad.blob", why));
    EXPECT_EQ(why, "a bad blob");
    EXPECT_EQ(calls["blobs/bad.blob"], 2) << "a failure is not kept";
    // Two attempts show that the exception is not used up by the first load that meets it.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(cache.load<Blob>("blobs/throws.blob", why), std::runtime_error)
            << "attempt " << attempt;
    EXPECT_FALSE(cache.load<Blob>("blobs/missing.blob", why));
    EXPECT_THAT(why, ::testing::HasSubstr("not found"));
    EXPECT_EQ(cache.load<Blob>("other/far.blob", why)->text, "far");
    std::filesystem::remove_all(root);
}

TEST(ParallelLoop, CoversEveryIndexOnce) {
    struct Case {
        int begin, end, serial_below;
    } cases[] = {{0, 10000, 64}, {5, 6, 64}, {-100, 100, 1}, {0, 1000, 0},
                 {3, 3, 8},      {7, 2, 8},  {0, 50, 100}};
    for (const auto& c : cases) {
        const int n = std::max(0, c.end - c.begin);
        // Atomic because chunks may run on different threads, and sized once here because atomics
        // cannot be moved. The spare slot keeps the vector non-empty when n is 0, as for (3, 3)
        // and (7, 2).
        std::vector<std::atomic<int>> hits(size_t(n) + 1);
        parallel_for(c.begin, c.end, c.serial_below, [&](int first, int last) {
            ASSERT_LE(c.begin, first);
            ASSERT_LE(last, c.end);
            // Shifts by the start of the range: with begin -100, index -100 lands in slot 0 and 99
            // in slot 199.
            for (int i = first; i < last; ++i) hits[size_t(i - c.begin)]++;
        });
        for (int i = 0; i < n; ++i) ASSERT_EQ(hits[size_t(i)], 1) << "index " << c.begin + i;
    }
}

}  // namespace
}  // namespace bi::test
