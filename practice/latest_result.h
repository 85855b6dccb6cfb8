// A window's slow work done on a pool thread, where only the newest request
// counts: a new request cancels the one before it, and a result that is no
// longer the newest is never handed back, however late it comes.
#pragma once

#include <QFutureWatcher>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tamvel::practice {

template <class Result>
class LatestResult {
public:
    // True once a newer request came; the work asks between its steps and
    // may give up, its result going nowhere anyway.
    using Cancelled = std::function<bool()>;
    using Work = std::function<Result(const Cancelled &)>;

    // `show` gets each result that is still the newest, `fail` the message
    // of work that threw; both on the thread that made this object.
    LatestResult(std::function<void(Result)> show, std::function<void(const QString &)> fail)
        : show_(std::move(show)), fail_(std::move(fail))
    {
        QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_, [this] { Finished(); });
    }
    ~LatestResult() { watcher_.cancel(); }
    LatestResult(const LatestResult &) = delete;
    LatestResult &operator=(const LatestResult &) = delete;

    void Request(Work work)
    {
        watcher_.cancel();
        auto promise = std::make_shared<QPromise<Outcome>>();
        promise->start();
        // The watcher follows the newest future only: the older ones' ends
        // are no longer reported.
        watcher_.setFuture(promise->future());
        pending_ = true;
        QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
            const Cancelled cancelled = [&promise] { return promise->isCanceled(); };
            if (!cancelled()) {
                Outcome outcome;
                try {
                    outcome.result.emplace(work(cancelled));
                } catch (const std::exception &error) {
                    outcome.error = QString::fromUtf8(error.what());
                }
                promise->addResult(std::move(outcome));
            }
            promise->finish();
        });
    }

    // A request was made whose result has not been handed back yet.
    bool Pending() const { return pending_; }

private:
    struct Outcome {
        std::optional<Result> result;
        QString error;
    };

    void Finished()
    {
        // The end of a replaced future may already have been on its way.
        if (!watcher_.isFinished() || watcher_.future().resultCount() == 0)
            return;
        pending_ = false;
        Outcome outcome = watcher_.future().takeResult();
        if (outcome.result)
            show_(std::move(*outcome.result));
        else
            fail_(outcome.error);
    }

    std::function<void(Result)> show_;
    std::function<void(const QString &)> fail_;
    QFutureWatcher<Outcome> watcher_;
    bool pending_ = false;
};

} // namespace tamvel::practice
