#include "host/reflect/Tables.h"

#include <stdexcept>

namespace Host::Tables {
namespace {

const DelegateBase& AsDelegate(const void* address) {
    return *static_cast<const DelegateBase*>(address);
}

} // namespace

void Adopt(void* result, Object* object) {
    object->FinishConstruction();
    ::new (result) Ref<Object>(Ref<Object>::Adopt(object));
}

std::string TextOrEmpty(const char* text) {
    return text ? text : "";
}

void ThrowUnsupported() {
    throw std::logic_error("The container's elements cannot be made or moved without arguments");
}

Bridge::Bridge(DynamicFunction& function, const Type* delegateType) : mFunction(&function), mType(delegateType) {}

Bridge::~Bridge() = default;

DynamicFunction& Bridge::Function() const {
    return *static_cast<DynamicFunction*>(mFunction.GetStored());
}

bool Bridge::IsSameFunction(const DelegateTarget& other) const {
    const auto* bridge = dynamic_cast<const Bridge*>(&other);
    return bridge && bridge->mFunction == mFunction;
}

void Bridge::Invoke(void** arguments, void* result) const {
    if (Function().IsAlive())
        Function().Invoke(mType->signature, arguments, result);
}

void SetTarget(void* delegate, DelegateTarget* target) {
    target->FinishConstruction();
    *static_cast<DelegateBase*>(delegate) = DelegateBase(Ref<DelegateTarget>::Adopt(target));
}

const DelegateTarget* TargetOf(const void* delegate, RefBase& keepAlive) {
    keepAlive = AsDelegate(delegate).Target();
    return AsDelegate(delegate).Target().Get();
}

DelegateOps MakeDelegateOps(decltype(DelegateOps::bind) bind, Thunk call) {
    return {
        .isSet = [](const void* delegate) { return static_cast<bool>(AsDelegate(delegate)); },
        .equals = [](const void* first, const void* second) { return AsDelegate(first) == AsDelegate(second); },
        .bind = bind,
        .target =
            [](const void* delegate) {
                const auto* bridge = dynamic_cast<const Bridge*>(AsDelegate(delegate).Target().Get());
                return bridge ? &bridge->Function() : nullptr;
            },
        .call = call,
    };
}

EventOps MakeEventOps(Thunk fire) {
    return {
        .count = [](const void* event) -> size_t { return static_cast<const EventBase*>(event)->Count(); },
        .add = [](void* event, const void* added) { static_cast<EventBase*>(event)->AddTarget(AsDelegate(added)); },
        .remove = [](void* event, const void* gone) { static_cast<EventBase*>(event)->RemoveTarget(AsDelegate(gone)); },
        .clear = [](void* event) { static_cast<EventBase*>(event)->Clear(); },
        .fire = fire,
    };
}

void FireEvent(void* event, void** arguments, Thunk call) {
    for (DelegateBase& delegate : static_cast<EventBase*>(event)->Targets())
        call(&delegate, arguments, nullptr);
}

} // namespace Host::Tables
