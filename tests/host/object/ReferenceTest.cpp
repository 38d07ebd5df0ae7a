#include "host/object/Basics.h"

#include <gmock/gmock.h>
#include <thread>

using namespace Host;
using testing::ElementsAre;

namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Animal : Object {
    Animal() { Ref<Animal> passing = this; }
    void OnConstructed() override { legs = Legs(); }
    virtual int Legs() const { return 0; }
    void Feed(int amount) { fed += amount; }

    int legs = -1;
    int fed = 0;
};

struct Dog : Animal, Named {
    int Legs() const override { return 4; }
    std::string Name() const override { return "dog"; }
};

class OnlyDeclared;

TEST(References, OwnPointBackAndCast) {
    const int64_t before = Object::LiveObjectCount();
    Ref<Animal> animal = New<Dog>();
    EXPECT_EQ(animal->legs, 4);
    EXPECT_FALSE(As<Dog>(New<Animal>()));

    Weak<Animal> weak = animal;
    Ref<Named> named = As<Dog>(animal);
    EXPECT_TRUE(weak == animal && weak == animal.Get() && weak != nullptr);
    animal = nullptr;
    EXPECT_EQ(named->Name(), "dog");
    named.Reset();

    EXPECT_TRUE(weak == nullptr);
    EXPECT_THROW(weak->Legs(), Error);
    EXPECT_THROW(animal->Legs(), Error);
    EXPECT_EQ(Object::LiveObjectCount(), before);

    List<Ref<OnlyDeclared>> declared(1);
    Weak<OnlyDeclared> copy = declared[0];
    EXPECT_FALSE(copy);
}

TEST(References, LockingRacesSafelyWithTheLastRelease) {
    for (int round = 0; round < 200; ++round) {
        Ref<Animal> animal = New<Dog>();
        std::jthread locker([weak = Weak<Animal>(animal)] {
            for (int i = 0; i < 100; ++i) {
                if (const auto held = weak.Lock())
                    ASSERT_EQ(held->Legs(), 4);
            }
        });
        animal.Reset();
    }
}

TEST(References, ManyWeakReferencesAtOnceCountAsSingleOnes) {
    // More than are made in one step, one already referred to, and one listed twice.
    std::vector<Ref<Animal>> animals;
    for (int i = 0; i < 70; ++i)
        animals.push_back(New<Dog>());
    const Weak<Animal> earlier = animals[3];
    std::vector<Object*> objects;
    for (const Ref<Animal>& animal : animals)
        objects.push_back(animal.Get());
    objects.push_back(animals[5].Get());
    std::vector<Anchor*> anchors(objects.size());
    Object::AnchorsFor(objects.data(), objects.size(), anchors.data());

    std::vector<Weak<Animal>> weak;
    for (Anchor* anchor : anchors)
        weak.push_back(Weak<Animal>::Adopt(anchor));
    for (size_t i = 0; i < animals.size(); ++i)
        ASSERT_TRUE(weak[i] == animals[i] && weak[i].Get() == animals[i].Get()) << i;
    EXPECT_TRUE(weak[3] == earlier);
    EXPECT_TRUE(weak.back() == weak[5]);
    EXPECT_EQ(anchors[0]->Count(), 2u);
    EXPECT_EQ(anchors[3]->Count(), 3u);
    EXPECT_EQ(anchors[5]->Count(), 3u);

    animals[5].Reset();
    EXPECT_FALSE(weak[5]);
    EXPECT_FALSE(weak.back());
    EXPECT_EQ(anchors[5]->Count(), 2u);
    weak.clear();
    EXPECT_EQ(anchors[3]->Count(), 2u);
}

TEST(Delegates, MethodsCompareEqualAndHoldTheirObjectWeakly) {
    auto dog = New<Dog>();
    const Delegate<void(int)> feed(dog, &Animal::Feed);
    EXPECT_TRUE(feed == Delegate<void(int)>(dog.Get(), &Animal::Feed));
    EXPECT_FALSE(feed == Delegate<void(int)>(New<Dog>(), &Animal::Feed));
    feed(2);
    EXPECT_EQ(dog->fed, 2);
    dog.Reset();
    EXPECT_FALSE(feed);
    feed(2);
}

TEST(Delegates, AnEventMayChangeWhileItFires) {
    Event<void(int)> event;
    std::vector<int> calls;
    Delegate<void(int)> once;
    once = [&](int value) {
        calls.push_back(value);
        event -= once;
        event += [&](int later) { calls.push_back(later * 100); };
    };
    event += once;
    event += [&](int value) { calls.push_back(value * 10); };
    event(1);
    event(2);
    EXPECT_THAT(calls, ElementsAre(1, 10, 20, 200));
}

TEST(Containers, CheckIndicesAndKeepOrder) {
    List<int> list = {1, 2, 3};
    EXPECT_THROW(list[3], Error);
    EXPECT_THROW(list[-1], Error);
    EXPECT_THROW(list.Insert(5, 0), Error);
    list.AddRange(list);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_THAT(list, ElementsAre(1, 3, 1, 2, 3));

    OrderedMap<std::string, int> map = {{"z", 1}, {"a", 2}, {"m", 3}};
    const auto copy = map;
    map.Remove("z");
    map["z"] = 4;
    EXPECT_FALSE(map.TryAdd("a", 9));
    EXPECT_THAT(map.Values(), ElementsAre(2, 3, 4));
    EXPECT_EQ(copy.At("z"), 1);
    EXPECT_THROW(map.At("missing"), Error);
}

} // namespace
