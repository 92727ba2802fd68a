// Class-wide events: handlers by owner and member, raising on a snapshot while handlers change
// the list, and the shared variant under several threads (run this one under ThreadSanitizer).

#include <atomic>
#include <thread>

#include "platform/core/Event.h"
#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;

// Checks which handlers an event calls, and in what order, by letting listeners append to one
// shared `heard` list that each test compares with the expected lines. A handler is identified by
// its owner's address together with a member function or an integer key, so listeners must stay at
// one address while registered. Some handlers edit the event that is calling them, which is why a
// listener may carry pointers to the event and to another listener. The threaded test counts in an
// atomic sum instead, as the order of calls is not fixed there.
struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    // Needed only by the handlers that edit the list; `remove_victim` and `add_late` also need
    // `victim`. Neither is checked for null.
    Event<int>* event = nullptr;
    Listener* victim = nullptr;

    void on_score(int v) { heard->push_back(name + ":" + std::to_string(v)); }
    void on_other(int v) { heard->push_back(name + "/other:" + std::to_string(v)); }
    void leave(int) {
        heard->push_back(name + " leaves");
        event->remove(this, &Listener::leave);
    }
    void remove_victim(int) {
        heard->push_back(name + " removes " + victim->name);
        event->remove(victim, &Listener::on_score);
    }
    void add_late(int) {
        heard->push_back(name + " adds");
        event->add(victim, &Listener::on_other);
    }
};

TEST(Events, HandlersAreKnownByOwnerAndMember) {
    std::vector<std::string> heard;
    Event<int> scored;
    Listener a{&heard, "a"}, b{&heard, "b"};
    scored.add(&a, &Listener::on_score);
    scored.add(&a, &Listener::on_other);
    scored.add(&b, &Listener::on_score);
    scored.raise(1);
    EXPECT_THAT(heard, ElementsAre("a:1", "a/other:1", "b:1"));
    EXPECT_TRUE(scored.remove(&a, &Listener::on_score));
    EXPECT_FALSE(scored.remove(&a, &Listener::on_score));
    // `b` is registered, but with `on_score`; owner and member must both match for a removal.
    EXPECT_FALSE(scored.remove(&b, &Listener::on_other));
    heard.clear();
    scored.raise(2);
    EXPECT_THAT(heard, ElementsAre("a/other:2", "b:2"));
    scored.remove_all_of(&a);
    EXPECT_EQ(scored.size(), 1u);

    int total = 0;
    // A lambda has no member function to be known by, so the key 7 stands in for it and the same
    // owner and key remove it again.
    scored.add(&total, 7, [&](int v) { total += v; });
    scored.raise(5);
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(scored.remove(&total, 7));
    scored.clear();
    EXPECT_EQ(scored.size(), 0u);
}

TEST(Events, HandlersMayChangeTheListWhileRaised) {
    std::vector<std::string> heard;
    Event<int> e;
    Listener leaver{&heard, "leaver", &e};
    Listener remover{&heard, "remover", &e};
    Listener adder{&heard, "adder", &e};
    Listener victim{&heard, "victim", &e};
    remover.victim = &victim;
    adder.victim = &victim;
    e.add(&leaver, &Listener::leave);
    e.add(&remover, &Listener::remove_victim);
    e.add(&adder, &Listener::add_late);
    e.add(&victim, &Listener::on_score);
    e.raise(1);
    // A handler removed before its turn is not called (its owner may be going away); one added
    // during the raise waits for the next.
    EXPECT_THAT(heard, ElementsAre("leaver leaves", "remover removes victim", "adder adds"));
    heard.clear();
    // Without this the second raise would add an "adder adds" line. The remover stays, and its
    // attempt to remove the already removed `on_score` does no harm.
    e.remove(&adder, &Listener::add_late);
    e.raise(2);
    EXPECT_THAT(heard, ElementsAre("remover removes victim", "victim/other:2"));
}

TEST(Events, SharedEventAcrossThreads) {
    SharedEvent<int> e;
    std::atomic<long> sum{0};
    struct Counter {
        std::atomic<long>* sum;
        // Raises on several threads can run the same counter's handler at once, so the sum has to
        // be atomic.
        void add(int v) { *sum += v; }
    };
    constexpr int threads = 4, rounds = 2000;
    std::vector<Counter> counters(threads, Counter{&sum});
    // Holds the workers back until all have been started, so that their rounds overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // Each thread owns a different element, so its removals cannot hit another thread's
            // handlers. The vector must not grow while the workers run, since that would move the
            // owners.
            Counter* mine = &counters[size_t(t)];
            for (int i = 0; i < rounds; ++i) {
                e.add(mine, &Counter::add);
                e.raise(1);
                EXPECT_TRUE(e.remove(mine, &Counter::add));
                e.add(mine, int(i), [mine](int v) { mine->add(v); });
                EXPECT_TRUE(e.remove(mine, int(i)));
                (void)e.size();
            }
        });
    }
    go = true;
    for (auto& w : workers) w.join();
    EXPECT_EQ(e.size(), 0u);
    // Each raise reaches at least the raiser's own handler and at most every thread's.
    EXPECT_GE(sum.load(), long(threads) * rounds);
    // A thread has at most one handler registered at a time, so a raise finds at most 4. With 4 *
    // 2000 = 8000 raises, the sum lies between 8000 and 32000.
    EXPECT_LE(sum.load(), long(threads) * threads * rounds);
    // Growing the vector may move the counters, which is fine now that the threads have been
    // joined and no handler is left.
    counters.push_back(Counter{&sum});
    e.add(&counters.back(), &Counter::add);
    e.remove_all_of(&counters.back());
    EXPECT_EQ(e.size(), 0u);
}

}  // namespace
}  // namespace bi::test
