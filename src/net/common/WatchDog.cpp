#include "net/common/WatchDog.h"

namespace VORN::Common {
namespace {

using namespace std::chrono;

std::atomic<int64_t> advancedSeconds = 0;

std::mutex observersMutex;
List<Weak<WatchDog::Observer>> observers;
/// Kept apart from the clock, so that merely reading a new second does not swallow its notification.
int64_t lastNotified = 0;

/// Empty when this second was announced already.
List<Weak<WatchDog::Observer>> TakeObserversDue() {
    const std::lock_guard lock(observersMutex);
    const int64_t now = WatchDog::GetTime();
    if (std::exchange(lastNotified, now) == now)
        return {};
    observers.RemoveAll([](const auto& observer) { return !observer; });
    return observers;
}

} // namespace

void WatchDog::Attach(const Ref<Observer>& observer) {
    const std::lock_guard lock(observersMutex);
    observers.Add(observer);
}

void WatchDog::Update(bool updateobservers) {
    if (!updateobservers)
        return;
    for (const Weak<Observer>& entry : TakeObserversDue()) {
        if (const Ref<Observer> observer = entry.Lock())
            observer->Update();
    }
}

int64_t WatchDog::GetTime() {
    static const auto epoch = steady_clock::now() - system_clock::now().time_since_epoch();
    return (steady_clock::now() - epoch) / seconds(1) + advancedSeconds;
}

void WatchDog::Advance(int seconds) {
    advancedSeconds += seconds;
}

} // namespace VORN::Common
