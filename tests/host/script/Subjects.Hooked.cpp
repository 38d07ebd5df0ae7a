#include "host/script/Subjects.h"

#include "host/object/Time.h"
#include "host/script/LuaState.h"

namespace Zoo {

std::string Animal::Kind() const {
    return "animal";
}

Animal& Animal::Feed(float amount) {
    mWeight += amount;
    return *this;
}

std::string Wolf::Kind() const {
    return "wolf";
}

std::string Keeper::Greet(const std::string& word, int times) {
    return word + std::to_string(times);
}

Delegate<int(int)> Keeper::Adder(int amount) {
    return [amount](int number) { return number + amount; };
}

int Keeper::Inspect(const Delegate<void(Pen&)>& inspector) {
    Pen pen;
    inspector(pen);
    return pen.size;
}

void Keeper::CloseScripts() {
    LuaState::Main()->Close();
}

int Keeper::Sum(const List<int>& list) const {
    return std::accumulate(list.begin(), list.end(), 0);
}

bool Keeper::Divide(int number, Out<int> half, InOut<int> total) const {
    half = number / 2;
    total += number;
    return number % 2 == 0;
}

int Keeper::Count(int step) {
    return counted += step;
}

int Keeper::Count(const std::string& text) {
    return counted += static_cast<int>(text.size());
}

int Keeper::CountTwice(int step) {
    Count(step);
    return Count(step);
}

int Keeper::Price(int tickets) {
    return 10 * tickets;
}

bool Spinner::TryGetTurns(Out<int> turns) const {
    turns = static_cast<int>(mAngle / 360);
    return mAngle != 0;
}

void Spinner::Update() {
    mAngle += degreesPerSecond * Time::Delta();
}

} // namespace Zoo
