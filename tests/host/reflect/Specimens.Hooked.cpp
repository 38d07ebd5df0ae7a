/*
 * Bodies for the specimen classes, small enough that a test can work out the results by hand.
 * Several of them read or change `total`; Add with two numbers is virtual, so a call through
 * Counter may land in LoudCounter.
 */
#include "host/reflect/Specimens.h"

namespace Specimens {

void Counter::OnConstructed() {
    ++sMade;
}

int Counter::Doubled() const {
    return total * 2;
}

// Integer halving drops the remainder: setting 7 stores 3, which reads back as 6.
void Counter::Doubled(int doubled) {
    total = doubled / 2;
}

int Counter::Add(int amount, int times) {
    return total += amount * times;
}

int Counter::Add(const std::string& digits) /* { */ {
    return total += std::stoi(digits);
}

bool Counter::Split(Out<int> half, InOut<std::string> log) const {
    half = total / 2;
    log += "split";
    return total % 2 == 0;
}

int Counter::Sum(std::span<const int> numbers, const char* unit, const std::function<int(int)>& map) {
    int sum = 0;
    for (const int number : numbers)
        sum += map ? map(number) : number;
    return unit == std::string_view("dozen") ? sum * 12 : sum;
}

const std::string& Counter::Label() const {
    return mLabel;
}

Counter& Counter::Reset() {
    total = 0;
    return *this;
}

void Counter::Keep(const Ref<NeverDefined>&) {}

std::unique_ptr<int> Counter::Pass(std::unique_ptr<int> box, int, Step step) {
    mLabel = std::move(step.label);
    return box;
}

int Counter::Countdown(int steps) {
    return steps == 0 ? 0 : 1 + Countdown(steps - 1);
}

void Counter::Fail() {
    throw Error("failed");
}

int Counter::AddTwice(int amount) {
    Add(amount);
    return Add(amount);
}

// Counter::Add is named in full, as a virtual call would come back here. Adding 3 once to a total
// of 1 gives 31.
int LoudCounter::Add(int amount, int times) {
    return Counter::Add(amount * 10, times);
}

int LoudCounter::Hear() const {
    return total;
}

int Counter::Line() {
    return __LINE__;
}

} // namespace Specimens
