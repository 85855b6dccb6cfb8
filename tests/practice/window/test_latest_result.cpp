// Work on a pool thread where only the newest request counts: the older one
// is told to stop, and its result never comes back, however late.
#include "latest_result.h"

#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tamvel::practice {
namespace {

// Runs LatestResult<int> on real pool threads and checks what its callbacks bring back. Each test
// makes one or more requests, then spins the event loop with qWaitFor until Pending() is false and
// reads what the callbacks stored here. The callbacks hold references to the Delivered, so it is
// declared before the Latest and outlives it.
struct Delivered {
    std::vector<int> results;
    std::vector<QString> errors;
};

using Latest = LatestResult<int>;

TEST(LatestResultTest, ANewerRequestCancelsTheOlderAndOnlyItsResultComesBack)
{
    Delivered delivered;
    Latest latest([&](int result) { delivered.results.push_back(result); },
                  [&](const QString &error) { delivered.errors.push_back(error); });
    std::atomic<bool> started = false, release = false, sawCancel = false;
    latest.Request([&](const Latest::Cancelled &cancelled) {
        started = true;
        // Holds the older work on its pool thread until the test sets release, so cancelled() is
        // read only after the newer result was shown.
        while (!release)
            QThread::msleep(1);
        sawCancel = cancelled();
        return 1;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 10000));
    latest.Request([](const Latest::Cancelled &) { return 2; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !latest.Pending(); }, 10000));
    EXPECT_EQ(delivered.results, std::vector<int>{2});

    // The older work ends only now, after the newer was shown.
    release = true;
    QThreadPool::globalInstance()->waitForDone();
    // waitForDone blocks this thread without running its event loop; spinning the loop here lets a
    // late delivery arrive, so the checks below would catch it.
    QTest::qWait(20);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(delivered.results, std::vector<int>{2});
    EXPECT_TRUE(delivered.errors.empty());
}

TEST(LatestResultTest, RequestsMadeInARowShowOnlyTheLast)
{
    Delivered delivered;
    Latest latest([&](int result) { delivered.results.push_back(result); }, [](const QString &) {});
    for (int i = 1; i <= 20; ++i)
        latest.Request([i](const Latest::Cancelled &) { return i; });
    EXPECT_TRUE(latest.Pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !latest.Pending(); }, 10000));
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    EXPECT_EQ(delivered.results, std::vector<int>{20});
}

TEST(LatestResultTest, WorkThatThrowsComesBackAsItsMessage)
{
    Delivered delivered;
    Latest latest([&](int result) { delivered.results.push_back(result); },
                  [&](const QString &error) { delivered.errors.push_back(error); });
    // The return type is spelled out because a body that only throws would be deduced as void, not
    // int.
    latest.Request([](const Latest::Cancelled &) -> int { throw std::runtime_error("Не хватает памяти"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !latest.Pending(); }, 10000));
    EXPECT_TRUE(delivered.results.empty());
    EXPECT_EQ(delivered.errors, std::vector<QString>{QStringLiteral("Не хватает памяти")});
}

} // namespace
} // namespace tamvel::practice
