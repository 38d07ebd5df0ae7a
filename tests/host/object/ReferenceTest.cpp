/*
 * Checks how objects are owned, pointed back to and called. A Ref keeps its object alive, while a
 * Weak holds only an anchor, which can outlive the object and then reads as null. AnchorsFor
 * fetches many anchors in one call, each carrying a count that Weak::Adopt takes over. The
 * expected counts follow one sum: one for the object while it lives and one for each weak
 * reference. Delegates hold their object weakly too, and events and containers are checked for
 * changes made while they are in use.
 */
#include "host/object/Basics.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>
#include <thread>

using namespace Host;
using testing::ElementsAre;

namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Animal : Object {
    // The reference comes and goes while the object is still being built, and its release must not
    // delete the object.
    Animal() { Ref<Animal> passing = this; }
    // Runs once the whole object exists, so the virtual call reaches Dog and gives 4. From
    // Animal's constructor it would give 0.
    void OnConstructed() override { legs = Legs(); }
    virtual int Legs() const { return 0; }
    void Feed(int amount) { fed += amount; }

    int legs = -1;
    int fed = 0;
};

// Named is not an Object and lies at another address within the dog, yet a reference to it must
// own the whole dog.
struct Dog : Animal, Named {
    int Legs() const override { return 4; }
    std::string Name() const override { return "dog"; }
};

// Empty references must work where the type is only declared, as in a header.
class OnlyDeclared;

TEST(References, OwnPointBackAndCast) {
    const int64_t before = Object::LiveObjectCount();
    Ref<Animal> animal = New<Dog>();
    EXPECT_EQ(animal->legs, 4);
    EXPECT_FALSE(As<Dog>(New<Animal>()));

    Weak<Animal> weak = animal;
    Ref<Named> named = As<Dog>(animal);
    EXPECT_TRUE(weak == animal && weak == animal.Get() && weak != nullptr);
    // The dog lives on through `named`, whose reset is the last release.
    animal = nullptr;
    EXPECT_EQ(named->Name(), "dog");
    named.Reset();

    EXPECT_TRUE(weak == nullptr);
    // Using a gone or null reference throws instead of reading freed memory.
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
                // Locking gives either nothing or a reference that keeps the dog whole, even if
                // this thread then turns out to be the last owner. The thread is joined before the
                // next round.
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
    // Gives this object an anchor beforehand, which the call below has to find and share.
    const Weak<Animal> earlier = animals[3];
    std::vector<Object*> objects;
    for (const Ref<Animal>& animal : animals)
        objects.push_back(animal.Get());
    objects.push_back(animals[5].Get());
    std::vector<Anchor*> anchors(objects.size());
    Object::AnchorsFor(objects.data(), objects.size(), anchors.data());

    std::vector<Weak<Animal>> weak;
    // Adopt takes over the count that AnchorsFor added and adds none, or the sums below would be
    // too high.
    for (Anchor* anchor : anchors)
        weak.push_back(Weak<Animal>::Adopt(anchor));
    for (size_t i = 0; i < animals.size(); ++i)
        ASSERT_TRUE(weak[i] == animals[i] && weak[i].Get() == animals[i].Get()) << i;
    EXPECT_TRUE(weak[3] == earlier);
    EXPECT_TRUE(weak.back() == weak[5]);
    // One for the object and one for the adopted reference. Object 3 adds the earlier one, and
    // object 5 its second listing.
    EXPECT_EQ(anchors[0]->Count(), 2u);
    EXPECT_EQ(anchors[3]->Count(), 3u);
    EXPECT_EQ(anchors[5]->Count(), 3u);

    // The object gives up its own count, from 3 to 2, and the anchor stays for the two references
    // still holding it.
    animals[5].Reset();
    EXPECT_FALSE(weak[5]);
    EXPECT_FALSE(weak.back());
    EXPECT_EQ(anchors[5]->Count(), 2u);
    weak.clear();
    EXPECT_EQ(anchors[3]->Count(), 2u);
}

/// An object that can be destroyed while references to it remain, as scene objects and assets are.
struct Mortal : Object {
    void Destroy() { MarkDestroyed(); }
};

TEST(References, ManyWeakReferencesAtOnceOverRepeatsDestroyedObjectsAndSeveralBlocks) {
    // Enough fresh anchors to fill more than one block of small pieces; each object is listed once, twice in a row
    // (in the same step, before either listing has an anchor) or thrice apart, among some nulls; some are referred to
    // before, some are destroyed before, with and without an anchor.
    const int64_t before = Object::LiveObjectCount();
    constexpr int kObjects = 1500;
    std::vector<Ref<Mortal>> mortals;
    std::vector<Weak<Mortal>> earlier(kObjects);
    std::vector<Object*> objects;
    std::vector<uint32_t> listings(kObjects, 0);
    for (int i = 0; i < kObjects; ++i) {
        mortals.push_back(New<Mortal>());
        // Referring comes before destroying, so object 35 is destroyed with an anchor and object 7
        // without one.
        if (i % 5 == 0)
            earlier[i] = mortals[i];
        if (i % 7 == 0)
            mortals[i]->Destroy();
    }
    for (int i = 0; i < kObjects; ++i) {
        if (i % 50 == 0)
            objects.push_back(nullptr);
        const int times = i % 3 == 0 ? 2 : 1;
        // GetStored still gives the pointer after the object was destroyed, which is needed to
        // list such objects at all.
        for (int time = 0; time < times; ++time, ++listings[i])
            objects.push_back(mortals[i].GetStored());
        // Lists a later object ahead of its turn. Object 51 is listed here at 11 and twice more at
        // 51, so three times.
        if (i % 11 == 0 && i + 40 < kObjects) {
            objects.push_back(mortals[i + 40].GetStored());
            ++listings[i + 40];
        }
    }
    std::vector<Anchor*> anchors(objects.size());
    Object::AnchorsFor(objects.data(), objects.size(), anchors.data());
    std::vector<Weak<Mortal>> weak;
    for (Anchor* anchor : anchors)
        weak.push_back(Weak<Mortal>::Adopt(anchor));

    // Maps each anchor to the first object seen with it. An anchor shared by two objects fails the
    // owner check, and an object with two anchors makes the map larger than kObjects.
    std::map<const void*, const Object*> owners;
    for (size_t index = 0; index < objects.size(); ++index) {
        if (!objects[index]) {
            // A null in the list gives a null anchor in the same place, so the two arrays stay in
            // step.
            ASSERT_TRUE(!anchors[index] && !weak[index] && !weak[index].Identity()) << index;
            continue;
        }
        const auto [owner, added] = owners.emplace(weak[index].Identity(), objects[index]);
        ASSERT_EQ(owner->second, objects[index]) << index;
        // A destroyed object's reference is false, though its anchor still identifies it.
        ASSERT_EQ(static_cast<bool>(weak[index]), !objects[index]->IsDestroyed()) << index;
    }
    ASSERT_EQ(owners.size(), size_t(kObjects));
    for (int i = 0; i < kObjects; ++i) {
        // A reference made singly must find the anchor made in bulk, also for a destroyed object.
        const Weak<Mortal> again = mortals[i];
        ASSERT_EQ(again.Identity(), mortals[i].GetStored()->GetAnchor()) << i;
        if (earlier[i].Identity())
            ASSERT_TRUE(earlier[i] == again) << i;
        // The object and `again` make 2. Object 51 has three listings and no earlier reference, so
        // 5; object 0 has two listings and an earlier one, also 5.
        ASSERT_EQ(mortals[i].GetStored()->GetAnchor()->Count(), 2 + listings[i] + (i % 5 == 0)) << i;
    }

    weak.clear();
    for (int i = 0; i < kObjects; ++i)
        ASSERT_EQ(mortals[i].GetStored()->GetAnchor()->Count(), 1 + (i % 5 == 0)) << i;
    // The anchors of the objects that go now outlive them in the earlier references; those made next lie elsewhere.
    mortals.clear();
    // Anchors still held by weak references do not count as live objects.
    EXPECT_EQ(Object::LiveObjectCount(), before);
    std::vector<Ref<Mortal>> next;
    for (int i = 0; i < 300; ++i)
        next.push_back(New<Mortal>());
    std::vector<Object*> nextObjects(next.size());
    std::transform(next.begin(), next.end(), nextObjects.begin(), [](const Ref<Mortal>& each) { return each.Get(); });
    std::vector<Anchor*> nextAnchors(next.size());
    Object::AnchorsFor(nextObjects.data(), nextObjects.size(), nextAnchors.data());
    // The earlier references still hold their anchors, so that memory must not have been handed
    // out again. Otherwise an old reference could come to mean a new object.
    for (int i = 0; i < kObjects; i += 5) {
        ASSERT_FALSE(earlier[i]) << i;
        ASSERT_EQ(std::ranges::count(nextAnchors, earlier[i].Identity()), 0) << i;
    }
    // Each adopted reference is dropped at once, which returns the count and leaves only the
    // object's own.
    for (Anchor* anchor : nextAnchors)
        Weak<Mortal>::Adopt(anchor);
    for (const Ref<Mortal>& each : next)
        ASSERT_EQ(each->GetAnchor()->Count(), 1u);
    // An empty list is allowed, even with null arrays.
    Object::AnchorsFor(nullptr, 0, nullptr);
}

TEST(References, ManyWeakReferencesAtOnceRaceWithSingleOnesAndTheLastRelease) {
    // Another thread refers to the same fresh objects one at a time meanwhile, and then locks what it referred to
    // while this one lets the objects go.
    for (int round = 0; round < 50; ++round) {
        std::vector<Ref<Animal>> animals;
        std::vector<Object*> objects;
        for (int i = 0; i < 100; ++i) {
            animals.push_back(New<Dog>());
            objects.push_back(animals.back().Get());
        }
        std::vector<Anchor*> anchors(objects.size());
        std::vector<Weak<Animal>> single(objects.size());
        {
            // Both threads may try to give an object its first anchor at the same moment, and must
            // end up sharing one. The block ends by joining this thread, so `single` is complete
            // before it is read.
            std::jthread other([&] {
                for (size_t i = 0; i < animals.size(); ++i)
                    single[i] = animals[i];
            });
            Object::AnchorsFor(objects.data(), objects.size(), anchors.data());
        }
        std::vector<Weak<Animal>> adopted;
        for (size_t i = 0; i < anchors.size(); ++i) {
            adopted.push_back(Weak<Animal>::Adopt(anchors[i]));
            ASSERT_TRUE(adopted[i] == single[i] && adopted[i].Get() == animals[i].Get()) << i;
            // The object, the single reference and the adopted one. A lost update in the race
            // would show here.
            ASSERT_EQ(anchors[i]->Count(), 3u) << i;
        }
        // Declared after `adopted`, so it is joined before the references it walks through are
        // destroyed.
        std::jthread locker([&adopted] {
            for (const Weak<Animal>& each : adopted) {
                if (const auto held = each.Lock())
                    ASSERT_EQ(held->Legs(), 4);
            }
        });
        animals.clear();
    }
}

TEST(Delegates, MethodsCompareEqualAndHoldTheirObjectWeakly) {
    auto dog = New<Dog>();
    const Delegate<void(int)> feed(dog, &Animal::Feed);
    // A delegate made from a reference equals one made from a plain pointer, as long as object and
    // method are the same.
    EXPECT_TRUE(feed == Delegate<void(int)>(dog.Get(), &Animal::Feed));
    EXPECT_FALSE(feed == Delegate<void(int)>(New<Dog>(), &Animal::Feed));
    feed(2);
    EXPECT_EQ(dog->fed, 2);
    dog.Reset();
    EXPECT_FALSE(feed);
    // Calling it after the dog is gone does nothing and does not throw.
    feed(2);
}

TEST(Delegates, AnEventMayChangeWhileItFires) {
    Event<void(int)> event;
    std::vector<int> calls;
    // Declared before it is assigned, because the function refers to it in order to remove itself.
    Delegate<void(int)> once;
    once = [&](int value) {
        calls.push_back(value);
        event -= once;
        event += [&](int later) { calls.push_back(later * 100); };
    };
    event += once;
    event += [&](int value) { calls.push_back(value * 10); };
    // The first call gives 1 and 10: removing `once` does not skip the next handler, and the one
    // just added waits for the next event. The second call gives 20 and 200.
    event(1);
    event(2);
    EXPECT_THAT(calls, ElementsAre(1, 10, 20, 200));
}

TEST(Containers, CheckIndicesAndKeepOrder) {
    List<int> list = {1, 2, 3};
    EXPECT_THROW(list[3], Error);
    EXPECT_THROW(list[-1], Error);
    EXPECT_THROW(list.Insert(5, 0), Error);
    // The list is both source and target, so only the three items it had at the start may be
    // added. Remove then takes out just the first 2.
    list.AddRange(list);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_THAT(list, ElementsAre(1, 3, 1, 2, 3));

    OrderedMap<std::string, int> map = {{"z", 1}, {"a", 2}, {"m", 3}};
    const auto copy = map;
    // Order is that of insertion: "z" loses its place when removed and comes last when added
    // again. The refused TryAdd leaves "a" at 2, and the copy keeps its own "z".
    map.Remove("z");
    map["z"] = 4;
    EXPECT_FALSE(map.TryAdd("a", 9));
    EXPECT_THAT(map.Values(), ElementsAre(2, 3, 4));
    EXPECT_EQ(copy.At("z"), 1);
    EXPECT_THROW(map.At("missing"), Error);
}

} // namespace
