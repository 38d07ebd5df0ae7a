// Classes with one of everything that the generator handles.
#pragma once

#include "host/math/Vector3.h"
#include "host/object/Asset.h"
#include "host/object/Behaviour.h"
#include "host/object/Delegate.h"
#include "host/object/OrderedMap.h"
#include "host/object/Out.h"

#include <functional>
#include <optional>
#include <span>

namespace Specimens {

using namespace Host;

// Stays declared without a body, so Keep can take a Ref to it while reflection knows no more than
// that it is opaque.
class NeverDefined;

// The value -3 needs the signed int8_t. The display name holds a comma and quotes of its own, yet
// has to arrive as one argument.
enum class Mood : int8_t { Calm UE_ATTRIBUTE(DisplayName, "At ease, \"mostly\""), Angry = -3 };

struct UE_RECORD Step {
    std::string label = "none";
    Mood mood = Mood::Calm;
    Handle<Transform> target;
};

// Not an Object. As LoudCounter's second base it lies at an offset of its own, which a cast from
// the object must add.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Hear() const = 0;
};

// Stands between LoudCounter and Counter in C++, while reflection has to name Counter as
// LoudCounter's base.
template <class Derived, class Base>
class Layer : public Base {};

class UE_SCRIPT Counter : public Object {
public:
    static const int kLimit = 7;
    static constexpr const char* kLabel = "counter";
    static inline int sMade = 0;

    explicit Counter(int start = 1) : total(start) {}

    int total;
    UE_READ_ONLY float weights[3] = {1, 2, 3};
    Delegate<int(const std::string&, int&)> ask;
    Event<void(int)> changed;

    // A getter and a setter that share a name make up one property.
    UE_PROPERTY UE_ATTRIBUTE(Range, 0, 10.5f) int Doubled() const;
    UE_PROPERTY void Doubled(int doubled);

    // The default belongs to this declaration. LoudCounter's override has none, so a call with one
    // argument works through a Counter but not through a LoudCounter.
    virtual int Add(int amount, int times = 1);
    int Add(const std::string& digits);
    bool Split(Out<int> half, InOut<std::string> log) const;
    static int Sum(std::span<const int> numbers, const char* unit, const std::function<int(int)>& map);
    const std::string& Label() const;
    Counter& Reset();
    void Keep(const Ref<NeverDefined>& stranger);

    UE_HIDDEN std::unique_ptr<int> Pass(std::unique_ptr<int> box, int, Step step);
    UE_HIDDEN int Countdown(int steps);
    UE_HIDDEN void Fail();
    UE_HIDDEN UE_NO_HOOK int Line();
    UE_HIDDEN int AddTwice(int amount);

protected:
    void OnConstructed() override;

private:
    std::string mLabel = "plain";
};

class UE_SCRIPT LoudCounter : public Layer<LoudCounter, Counter>, public Listener {
public:
    int Add(int amount, int times) override;
    int Hear() const override;
};

class Palette : public Asset {
public:
    UE_SAVED List<float> shades;
};

/// A plain object inside saved fields: part of its owner, like a record, but of any derived class.
class Rule : public Object {
public:
    UE_SAVED Handle<Transform> subject;
    UE_SAVED Ref<Rule> next;
};

class TimedRule : public Rule {
public:
    UE_SAVED float seconds = 0;
};

class Patrol : public Behaviour {
public:
    UE_SAVED bool loops = false;
    UE_SAVED uint8_t laps = 1;
    UE_SAVED int64_t seed = 0;
    UE_SAVED Vector3 home;
    UE_SAVED List<Step> steps;
    UE_SAVED std::array<int, 2> corners{};
    UE_SAVED OrderedMap<int, std::string> names;
    UE_SAVED std::optional<std::string> note;
    UE_SAVED Ref<Palette> palette;
    UE_SAVED Ref<Rule> rule;
    UE_SAVED Handle<Patrol> leader;
    UE_SAVED const Type* kind = nullptr;
    int notSaved = 0;
    std::string heard;

    UE_PROPERTY UE_SAVED float Speed() const { return mSpeed; }
    // Caps at 10 and sets no lower bound: 12 becomes 10, while -2 stays -2.
    UE_PROPERTY void Speed(float speed) { mSpeed = std::min(speed, 10.f); }
    int Secret() const { return mSecret; }

private:
    UE_MESSAGE void OnText(const std::string& text) { heard += text; }
    // Adds one before it appends, so 4 shows as "5" and the handler's own work can be told from
    // the bare argument.
    UE_MESSAGE void OnNumber(int number) { heard += std::to_string(number + 1); }
    UE_MESSAGE void OnPing() { heard += "ping"; }
    UE_MESSAGE void OnPanic() { throw Error("panic"); }

    UE_SAVED int mSecret = 0;
    float mSpeed = 1;
};

} // namespace Specimens
