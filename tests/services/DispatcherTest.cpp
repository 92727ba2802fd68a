// The main-thread dispatcher and the package's lock-free events, from one thread and under
// several: actions run in order in the frame, those queued by a running action in the same
// frame, a failing one is logged without holding back the rest; enqueueing from worker threads
// while the main thread runs the queue loses and reorders nothing (a ThreadSanitizer run checks
// the threads meet cleanly).

#include <atomic>
#include <thread>

#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::MainThreadDispatcher;

bi::Sequence set_after_a_second(bool& flag) {
    co_await bi::wait_unscaled_seconds(1);
    flag = true;
}

TEST_F(ServicesTest, QueuedActionsRunInOrderInTheFrameAndTheObjectStaysAcrossLoads) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->game_object().name(), "OrvellaMainThreadDispatcher");
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    step();
    std::vector<int> ran;
    dispatcher->Enqueue([&] {
        ran.push_back(1);
        dispatcher->Enqueue([&] { ran.push_back(3); });
    });
    dispatcher->Enqueue([&] { throw std::runtime_error("broken"); });
    dispatcher->Enqueue([&] { ran.push_back(2); });
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(count("OrvellaMainThreadDispatcher: a queued action failed: broken"), 1u);

    launch();
    step();
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    bool later = false;
    dispatcher->EnqueueSequence(set_after_a_second(later));
    launch();
    run(1.1);
    EXPECT_TRUE(later);
}

TEST_F(ServicesTest, WorkerThreadsEnqueueWhileTheMainThreadRunsTheQueue) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    step();
    constexpr int threads = 4, per_thread = 2000;
    std::vector<std::vector<int>> seen(threads);  // touched on the main thread only
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < per_thread; ++i)
                dispatcher->Enqueue([&seen, t, i] { seen[t].push_back(i); });
            ++finished;
        });
    Orvella::AtomicEvent<> event;
    std::atomic<int> raised{0};
    std::thread subscriber([&] {
        for (int i = 0; i < 500; ++i) {
            event.add(&raised, i, [&] { ++raised; });
            if (i % 2) event.remove(&raised, i - 1);
        }
    });
    while (finished < threads) {
        step();
        event.raise();
    }
    for (auto& w : workers) w.join();
    subscriber.join();
    step();
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(per_thread)) << "thread " << t;
        for (int i = 0; i < per_thread; ++i) ASSERT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(event.size(), 250u);
    event.raise_once();
    EXPECT_TRUE(event.empty());
}

TEST(AtomicEvent, HandlersAreIdentifiedRemovedBeforeTheirTurnAndRaisedOnceWhenAsked) {
    struct Owner {
        int calls = 0;
        void OnEvent(int n) { calls += n; }
    } a, b;
    Orvella::AtomicEvent<int> event;
    event.add(&a, &Owner::OnEvent);
    event.add(&b, &Owner::OnEvent);
    event.add(&a, 7, [&](int) { event.remove(&b, &Owner::OnEvent); });
    event.raise(2);  // b's handler was removed before its turn... it came before the remover
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
    event.raise(1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_FALSE(event.remove(&b, &Owner::OnEvent));
    EXPECT_TRUE(event.remove(&a, 7));
    event.raise_once(1);
    EXPECT_EQ(a.calls, 4);
    event.raise(1);
    EXPECT_EQ(a.calls, 4);
}

}  // namespace
}  // namespace services::test
