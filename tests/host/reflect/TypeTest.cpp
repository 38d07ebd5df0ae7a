/*
 * Checks that reflection describes the specimen classes truly: lookup by name, bases, fields,
 * properties, attributes, calls and delegates. The tests reach members through untyped addresses
 * and compare the outcome with plain C++ access to the same object. Arguments travel as an array
 * of pointers, and a result is written through one more pointer.
 */
#include "host/reflect/Type.h"
#include "host/reflect/DynamicFunction.h"
#include "host/reflect/Specimens.h"

namespace Specimens {
namespace {

// The result is value-initialised first, so Result must have a default constructor, and the call
// then writes into it. The caller vouches for Result and for the type behind each pointer, as
// nothing here checks them.
template <class Result>
Result CallMethod(const Method& method, void* self, std::vector<void*> arguments) {
    Result result{};
    method.call(self, arguments.data(), &result);
    return result;
}

TEST(Type, FindsClassesByNameAndKnowsTheirBases) {
    const Type* loud = Type::Find("LoudCounter");
    ASSERT_EQ(loud, TypeOf<LoudCounter>());
    EXPECT_EQ(Type::Find("Specimens.LoudCounter"), loud);
    EXPECT_EQ(Type::Find("NeverDefined"), nullptr);
    EXPECT_EQ(loud->Base(), TypeOf<Counter>());
    EXPECT_TRUE(loud->IsA(TypeOf<Object>()));
    EXPECT_FALSE(TypeOf<Counter>()->IsA(loud));

    const int madeBefore = Counter::sMade;
    const Ref<Object> made = loud->Create();
    // One creation runs OnConstructed once; counting from `madeBefore` keeps counters made earlier
    // out of it.
    EXPECT_EQ(Counter::sMade, madeBefore + 1);
    EXPECT_EQ(&made->GetType(), loud);
    // The offset counts in bytes, hence the char pointer. Listener is a second base, so its
    // address differs from the object's own.
    void* listener = reinterpret_cast<char*>(made.Get()) + loud->OffsetOf(TypeOf<Listener>()).value();
    EXPECT_EQ(listener, dynamic_cast<Listener*>(made.Get()));
}

TEST(Type, AClassWithoutATableStillHasItsBases) {
    class Local : public LoudCounter {};
    const Type& type = New<Local>()->GetType();
    EXPECT_EQ(type.kind, TypeKind::Class);
    EXPECT_EQ(type.Base(), TypeOf<LoudCounter>());
    EXPECT_FALSE(type.Create());
}

TEST(Type, ReachesFieldsPropertiesAndAttributes) {
    const Type* type = TypeOf<Counter>();
    const auto counter = New<Counter>(4);
    const auto address = [&](const char* name) { return type->FindField(name)->Address(counter.Get()); };
    EXPECT_EQ(address("total"), &counter->total);
    EXPECT_EQ(address("sMade"), &Counter::sMade);
    EXPECT_EQ(*static_cast<int*>(address("kLimit")), 7);
    EXPECT_EQ(*static_cast<std::string_view*>(address("kLabel")), "counter");
    EXPECT_EQ(type->FindField("weights")->type->At(address("weights"), 2), &counter->weights[2]);
    EXPECT_TRUE(type->FindField("weights")->readOnly);
    EXPECT_EQ(type->FindField("mLabel"), nullptr);
    EXPECT_EQ(type->FindMethod("Fail"), nullptr);

    // Declared on Counter and found through LoudCounter, so the search has to climb the bases.
    const Property* doubled = TypeOf<LoudCounter>()->FindProperty("Doubled");
    int twenty = 20;
    CallMethod<int>(*doubled->setter, counter.Get(), {&twenty});
    EXPECT_EQ(counter->total, 10);
    EXPECT_EQ(CallMethod<int>(*doubled->getter, counter.Get(), {}), 20);
    EXPECT_STREQ(FindAttribute(doubled->attributes, "Range")->arguments[1], "10.5f");

    EXPECT_EQ(TypeOf<Mood>()->FindEnumerator("Angry")->value, -3);
    const Attribute* label = FindAttribute(TypeOf<Mood>()->FindEnumerator(0)->attributes, "DisplayName");
    EXPECT_STREQ(label->arguments[0], "At ease, \"mostly\"");
}

TEST(Type, CallsMethodsWithDefaultsOutArgumentsAndConversions) {
    const Type* type = TypeOf<Counter>();
    // A null argument asks for the default, so `total` starts at 1.
    const auto counter = CallMethod<Ref<Counter>>(type->constructors[0], nullptr, {nullptr});
    const Method* add = type->FindMethod("Add");
    int three = 3;
    std::string digits = "100";
    EXPECT_FALSE(add->signature.parameters[0].hasDefault);
    EXPECT_EQ(CallMethod<int>(add[0], counter.Get(), {&three, nullptr}), 4);
    EXPECT_EQ(CallMethod<int>(add[0], counter.Get(), {&three, &three}), 13);
    EXPECT_EQ(CallMethod<int>(add[1], counter.Get(), {&digits}), 113);
    // The entry found on Counter still dispatches virtually: 1 + 3 * 10 = 31.
    EXPECT_EQ(CallMethod<int>(add[0], New<LoudCounter>().Get(), {&three, nullptr}), 31);
    EXPECT_EQ(CallMethod<void*>(*type->FindMethod("Reset"), counter.Get(), {}), counter.Get());

    const Signature& split = type->FindMethod("Split")->signature;
    EXPECT_EQ(split.parameters[0].passing, Passing::Out);
    EXPECT_EQ(split.parameters[1].passing, Passing::InOut);
    EXPECT_EQ(type->FindMethod("Keep")->signature.parameters[0].type->element->kind, TypeKind::Opaque);

    List<int> numbers = {1, 2};
    std::string unit = "dozen";
    Delegate<int(int)> square = [](int number) { return number * number; };
    // The list, string and delegate are converted to what Sum declares, giving (1 + 4) * 12 = 60.
    EXPECT_EQ(CallMethod<int>(*type->FindMethod("Sum"), nullptr, {&numbers, &unit, &square}), 60);
}

TEST(Type, BridgesDelegatesBothWays) {
    struct Doubler : DynamicFunction {
        void Invoke(const Signature& signature, void** arguments, void* result) override {
            ++calls;
            // The event below passes no result and just the one number, so `arguments[1]` must not
            // be touched then.
            if (!result)
                return;
            *static_cast<int*>(arguments[1]) *= 2;
            *static_cast<int*>(result) = static_cast<int>(static_cast<std::string*>(arguments[0])->size());
        }
        int calls = 0;
    };
    const auto function = New<Doubler>();
    const auto counter = New<Counter>();
    const Type* ask = TypeOf<Counter>()->FindField("ask")->type;
    ask->delegate->bind(&counter->ask, *function, ask);
    EXPECT_EQ(ask->delegate->target(&counter->ask), function.Get());

    std::string text = "four";
    int number = 5;
    EXPECT_EQ(counter->ask(text, number), 4);
    void* arguments[] = {&text, &number};
    int result = 0;
    ask->delegate->call(&counter->ask, arguments, &result);
    // Both calls double `number` in place: 5, 10, 20.
    EXPECT_EQ(std::pair(result, number), std::pair(4, 20));

    const Type* changed = TypeOf<Counter>()->FindField("changed")->type;
    const Value added(changed->element);
    const Value removed(changed->element);
    changed->element->delegate->bind(added.Address(), *function, changed->element);
    changed->element->delegate->bind(removed.Address(), *function, changed->element);
    changed->event->add(&counter->changed, added.Address());
    // Skips the text, as the event takes the number alone.
    changed->event->fire(&counter->changed, arguments + 1, nullptr);
    EXPECT_EQ(function->calls, 3);
    // `removed` is another delegate bound to the same function, so removal has to match by target
    // and not by address.
    changed->event->remove(&counter->changed, removed.Address());
    EXPECT_FALSE(counter->changed);
}

} // namespace
} // namespace Specimens
