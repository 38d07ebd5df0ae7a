#pragma once

// The script function of one name of a class: what it can work out once, it keeps.

#include "host/script/binding/Call.h"

#include <memory>

namespace Host::Lua {

/// Calls the nearest of the overloads of one name. Calls whose arguments and results are only numbers, flags and
/// records without destructors skip the general conversion; each kind of call site's choice among overloads is
/// remembered. Whatever is unusual about a call, including every error, goes the general way.
///
/// One belongs to one script state, since it keeps the numbers of metatables in that state's registry.
class Caller {
public:
    explicit Caller(std::vector<Overload> overloads);
    ~Caller();
    Caller(const Caller& other);
    Caller& operator=(const Caller&) = delete;

    int operator()(lua_State* L);

    /// Whether a call of `overload` can skip the general conversion, when its arguments are as it expects.
    static bool TakesDirectly(const Overload& overload);
    /// The only overload that takes `top` values on the stack, self included; null for none or several.
    const Overload* OnlyOverload(int top) const;

private:
    class Numbers;
    class Direct;
    struct Shape;
    struct Choice;
    static constexpr size_t kChoices = 4;

    static constexpr int kMostCounted = 10;
    static constexpr int8_t kNone = -1;
    static constexpr int8_t kSeveral = -2;

    void FindOnlyOverloads();
    const Overload* Choose(lua_State* L);

    std::vector<Overload> mOverloads;
    std::unique_ptr<Numbers> mNumbers;            ///< for a single overload of plain numbers
    std::vector<std::unique_ptr<Direct>> mDirect; ///< by overload; null where the general way is the only one
    std::unique_ptr<Choice[]> mChoices;           ///< only for more than one overload
    size_t mNextChoice = 0;
    /// By the number of values on the stack: the only overload that takes that many, or kNone or kSeveral.
    int8_t mOnlyOverload[kMostCounted];
};

} // namespace Host::Lua
