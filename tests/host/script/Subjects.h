/*
 * Declares a family of small classes that together cover the shapes a script binding meets:
 * overloads, default arguments, out parameters, references, delegates, events, containers and
 * several kinds of inheritance. Keeper is the widest of them and takes or returns the others, such
 * as Pen, Animal and INoisy. Short bodies stand here, and most return a fixed string or number
 * that tells which function ran.
 */
#pragma once

// Classes that show scripts one of everything.

#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"
#include "host/script/LuaTable.h"

#include <array>

namespace Zoo {

using namespace Host;

// The values are not consecutive, so an enumerator's position cannot stand in for its number: Meat
// is 4, not 2.
enum class Diet { Plants = 1, Meat = 4 };

// A new pen has size 1 and no signs, so Keeper::Inspect returns 1 when its inspector changes
// nothing.
struct UE_SCRIPT UE_BY_REFERENCE Pen {
    int size = 1;
    List<std::string> signs;

    // A pen that scripts may not change offers only the second.
    std::string Measure(int) { return "int"; }
    std::string Measure(double) const { return "double"; }
};

class UE_SCRIPT INoisy {
public:
    virtual ~INoisy() = default;
    virtual std::string Noise() const = 0;
};

class UE_SCRIPT Animal : public Object {
public:
    enum class Age { Young, Old };

    // An animal made this way has 0 legs, while the named constructor gives 4 unless told
    // otherwise.
    Animal() = default;
    explicit Animal(std::string name, int legs = 4) : name(std::move(name)), legs(legs) {}

    std::string name;
    int legs = 0;
    UE_READ_ONLY int serial = 7;
    Diet diet = Diet::Plants;
    Vector3 position;
    std::optional<std::string> nickname;
    Ref<Animal> mate;
    static inline int population = 0;

    // Getter and setter share one name and are told apart by their parameters. Both work on
    // mWeight, which Feed also raises.
    UE_PROPERTY float Weight() const { return mWeight; }
    UE_PROPERTY void Weight(float weight) { mWeight = weight; }
    virtual std::string Kind() const;
    Animal& Feed(float amount);
    UE_HIDDEN void Secret() {}

private:
    float mWeight = 0;
};

// Kind replaces the one from Animal, while Noise fills the pure virtual of INoisy, so a wolf can
// be passed where either base is wanted.
class UE_SCRIPT Wolf : public Animal, public INoisy {
public:
    std::string Kind() const override;
    std::string Noise() const override { return "howl"; }
};

/// Scripts do not know it, and see a wolf.
class Cub : public Wolf {};

class UE_SCRIPT Keeper : public Object {
public:
    List<int> numbers;
    List<Pen> pens;
    Pen yard;
    UE_READ_ONLY Pen gate;
    std::array<float, 3> weights{};
    Bytes food;
    OrderedMap<int, std::string> names;
    LuaTable notes;
    Delegate<bool(int, const std::string&)> filter;
    Event<void(int)> onVisit;
    // One event shared by all keepers, whereas each keeper has its own onVisit.
    static inline Event<void(float, float)> onMove;

    // Each Pick overload returns a different word, so the result shows which one the argument
    // types selected. Bool, int and double lie close together, as do the Animal and Wolf
    // references.
    std::string Pick(bool) const { return "bool"; }
    std::string Pick(int) const { return "int"; }
    std::string Pick(double) const { return "double"; }
    std::string Pick(const std::string&) const { return "text"; }
    std::string Pick(const Bytes&) const { return "bytes"; }
    std::string Pick(const Ref<Animal>&) const { return "animal"; }
    std::string Pick(const Ref<Wolf>&) const { return "wolf"; }
    std::string Pick(const Type*) const { return "class"; }
    // The last parameter has a default, so this overload takes two or three integers and does not
    // compete for a single one.
    std::string Pick(int, int, int = 0) const { return "several"; }

    // The static type is Animal but the object is a Cub, two levels further down.
    static Ref<Animal> Breed() { return New<Cub>(); }
    // An empty reference is allowed and gives "silence".
    static std::string Hear(const Ref<INoisy>& noisy) { return noisy ? noisy->Noise() : "silence"; }
    static std::string Greet(const std::string& word = "hello", int times = 1);
    static void Enlarge(Pen& pen) { ++pen.size; }
    static void Append(List<int>& list) { list.Add(9); }
    static Delegate<int(int)> Adder(int amount);
    static void Fail() { throw std::runtime_error("out of hay"); }
    static void Run(const Delegate<void()>& action) { action(); }
    static int Inspect(const Delegate<void(Pen&)>& inspector);
    static void CloseScripts();
    // Hands out the member itself, not a copy, so the reference lasts only as long as the keeper.
    const List<int>& GetNumbers() const { return numbers; }
    int Sum(const List<int>& list) const;
    bool Divide(int number, Out<int> half, InOut<int> total) const;

    // For hooks.
    int Count(int step);
    int Count(const std::string& text);
    int CountTwice(int step);
    static int Price(int tickets);

    int counted = 0;
};

/// A record whose constructor refuses some numbers.
struct UE_SCRIPT Weight {
    Weight() = default;
    explicit Weight(float kilograms);

    float kilograms = 0;
};

/// Methods of the plain kinds that scripts call through entries made for their signatures.
class UE_SCRIPT Scales : public Object {
public:
    float Weigh(const Vector3& load, float scale, Out<Vector3> normal) const;
    uint32_t Hash(uint32_t value, Diet diet, bool twice = false) const;
    int64_t Wide(int64_t value) const;
    int8_t Small(int8_t value) const;
    void Tare(double amount);
    UE_PROPERTY double Tared() const { return mTared; }
    static Vector3 Middle(const Vector3& first, const Vector3& second);
    void Break() const;

private:
    double mTared = 0;
};

/// Its scales lie after another base.
class UE_SCRIPT FineScales : public INoisy, public Scales {
public:
    std::string Noise() const override { return "tick"; }
};

class UE_SCRIPT Spinner : public Behaviour {
public:
    // At the default speed a full turn takes four seconds.
    UE_SAVED float degreesPerSecond = 90;

    bool TryGetTurns(Out<int> turns) const;
    UE_HIDDEN void Update() override;

private:
    float mAngle = 0;
};

} // namespace Zoo
