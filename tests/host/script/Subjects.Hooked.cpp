/*
 * Supplies the bodies behind the sample classes, mostly small sums and strings whose results a
 * caller can predict. Several calls leave state behind: Feed, Tare, Count and Update add to
 * members of their object, and later calls or getters show the total.
 */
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

// Refuses a negative number by throwing, so the object never comes to exist; zero is accepted.
Weight::Weight(float kilograms) : kilograms(kilograms) {
    if (kilograms < 0)
        throw std::invalid_argument("a weight is never below nothing");
}

float Scales::Weigh(const Vector3& load, float scale, Out<Vector3> normal) const {
    normal = load.Normalized();
    return load.y * scale;
}

uint32_t Scales::Hash(uint32_t value, Diet diet, bool twice) const {
    // With value 5, Diet::Meat (4) and twice set, 5 ^ 4 is 1 and the result is 2. Unsigned
    // arithmetic wraps on overflow.
    return (value ^ static_cast<uint32_t>(diet)) * (twice ? 2u : 1u);
}

int64_t Scales::Wide(int64_t value) const {
    return value;
}

int8_t Scales::Small(int8_t value) const {
    return value;
}

void Scales::Tare(double amount) {
    mTared += amount;
}

Vector3 Scales::Middle(const Vector3& first, const Vector3& second) {
    return (first + second) / 2;
}

void Scales::Break() const {
    throw std::runtime_error("the spring snapped");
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
    // The inspector gets the local pen by reference, so its changes to size show in the result.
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
    // For number 7, half becomes 3, total grows by 7 and the result is false.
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
    // The cast drops the fraction: 450 degrees give 1 turn. At 90 degrees turns is 0, yet the
    // result is true.
    turns = static_cast<int>(mAngle / 360);
    return mAngle != 0;
}

void Spinner::Update() {
    mAngle += degreesPerSecond * Time::Delta();
}

} // namespace Zoo
