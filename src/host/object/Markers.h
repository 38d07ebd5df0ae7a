#pragma once

// Marks that tools/reflect reads. They expand to nothing in the compiler; docs/reflection.md has the details.

#ifdef DAVADO_REFLECT
#define UE_MARK(text) __attribute__((annotate(text)))
#else
#define UE_MARK(text)
#endif

/// On a class or struct: scripts see it and all its public members. On one member: scripts see that member.
#define UE_SCRIPT UE_MARK("script")
/// On a member: scripts do not see it.
#define UE_HIDDEN UE_MARK("hidden")
/// On a field: it is loaded from templates and copied by cloning, whatever its access.
#define UE_SAVED UE_MARK("saved")
/// On a struct or class: all its public fields are saved.
#define UE_RECORD UE_MARK("record")
/// On a struct: a script that reads a field of this type gets a live view of it instead of a copy.
#define UE_BY_REFERENCE UE_MARK("by-reference")
/// On a getter `T Name() const` and on a setter `void Name(T)`: together they are the property `Name`.
#define UE_PROPERTY UE_MARK("property")
/// On a field: scripts may read it but not write it.
#define UE_READ_ONLY UE_MARK("read-only")
/// On a method of a component: named messages reach it, whatever its access.
#define UE_MESSAGE UE_MARK("message")
/// On a method or a class: no override hook is woven in.
#define UE_NO_HOOK UE_MARK("no-hook")
/// On a property, field or enumerator: editing metadata, such as `UE_ATTRIBUTE(DisplayName, "Speed")`.
#define UE_ATTRIBUTE(name, ...) UE_MARK("attribute:" #name ":" #__VA_ARGS__)
