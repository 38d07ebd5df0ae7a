/*
 * Turns the declarations of one parsed header into Class rows for its enums and classes, with
 * their fields, properties, methods and constructors. ReadScope walks down through namespaces and
 * classes and hands the definitions to ReadEnum and ReadClass, which append to mClasses. Free
 * operators are then added to a row already there, so the order of the walk matters. A member that
 * cannot be described throws Undescribable, which Checked turns into a printed error and a count.
 * The walk goes on after that, and Read throws at its end, so that one run shows the errors of
 * many members.
 */
#include "../Files.h"
#include "../Lexer.h"
#include "Model.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace Reflect {
namespace {

bool IsOperator(const std::string& name) {
    // A whole word at the very start: "operator+" and "operator bool" match, while "operators" and
    // "my_operator" do not.
    return FindWord(name, "operator") == 0;
}

/// The other operators have no counterpart in Lua.
bool IsScriptOperator(const std::string& name) {
    static const std::set<std::string> kOperators = {"operator+",  "operator-", "operator*",  "operator/", "operator%",
                                                     "operator==", "operator<", "operator<=", "operator[]"};
    return kOperators.contains(name);
}

bool IsDeleted(CXCursor function) {
    // libclang reports a function declared with `= delete` as not available.
    return clang_getCursorAvailability(function) == CXAvailability_NotAvailable;
}

bool HasDefault(CXCursor parameter) {
    // Judged by the printed declaration, such as "int count = 3".
    const std::string text = Take(clang_getCursorPrettyPrinted(parameter, nullptr));
    return text.find(" = ") != std::string::npos;
}

std::string CommentOf(CXCursor cursor) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(Take(clang_Cursor_getRawCommentText(cursor))))
        lines.emplace_back(Trim(line.substr(std::min(line.find_first_not_of("/< \t"), line.size()))));
    return Join(lines, "\n");
}

/// `text` is "Name:argument, argument".
Attribute ParseAttribute(const std::string& text) {
    // "Range:0, 10" gives the name Range and the arguments "0" and "10", each stored with its
    // quotes.
    const size_t colon = text.find(':');
    Attribute attribute{text.substr(0, colon), {}};
    const std::string arguments = text.substr(colon + 1);
    // Commas are looked for in the blanked copy, so one inside quotes does not split. The offsets
    // are the same in both, and the argument is cut from the unblanked text.
    const std::string code = BlankCommentsAndLiterals(arguments);
    for (size_t start = 0; start < arguments.size();) {
        const size_t end = std::min(code.find(',', start), code.size());
        const std::string argument(Trim(std::string_view(arguments).substr(start, end - start)));
        // An argument that is already a string literal stays as it is, and others gain quotes, so
        // the list holds only quoted texts.
        attribute.arguments.push_back(argument.starts_with('"') ? argument : '"' + argument + '"');
        start = end + 1;
    }
    return attribute;
}

// Fills what all kinds of rows have in common. Row must have a name, a comment and attributes;
// marks without the attribute prefix are left for HasMark.
template <class Row>
Row ReadMember(CXCursor cursor) {
    constexpr std::string_view kAttribute = "attribute:";
    Row member;
    member.name = Name(cursor);
    member.comment = CommentOf(cursor);
    for (const std::string& mark : Marks(cursor)) {
        if (mark.starts_with(kAttribute))
            member.attributes.push_back(ParseAttribute(mark.substr(kAttribute.size())));
    }
    return member;
}

// True for a record even without fields, and for a class that only inherits saved members, however
// far up.
bool HasSavedMembers(CXCursor definition) {
    return HasMark(definition, "record") ||
           std::ranges::any_of(Children(definition), [](CXCursor member) { return HasMark(member, "saved"); }) ||
           std::ranges::any_of(Bases(definition),
                               [](const BaseClass& base) { return HasSavedMembers(base.definition); });
}

void RequireSavable(const TypeInfo& type) {
    // These shapes and names stand for something that is not owned by the value or lives only
    // while the program runs, so there is nothing to write out.
    const bool isTransient = type.shape == Shape::Delegate || type.shape == Shape::Event ||
                             type.shape == Shape::Pointer || type.name == "address" || type.name == "string_view";
    if (isTransient)
        throw Undescribable("'" + type.cpp + "' cannot be saved");
    if (type.shape == Shape::Class && !HasSavedMembers(type.definition))
        throw Undescribable("'" + type.name + "' has no saved fields: mark it UE_RECORD, or its fields UE_SAVED");
    // Checks the parts too, so a container of pointers fails like a pointer. The parts of a
    // reference are not followed: it can be saved even if the class it refers to has no saved
    // fields.
    if (type.shape != Shape::Reference)
        std::ranges::for_each(type.parts, RequireSavable);
}

// Throws Undescribable for a signature that has no counterpart, so callers go through Checked or
// catch it themselves.
Method ReadFunction(CXCursor cursor, Callee callee) {
    if (clang_Cursor_isVariadic(cursor))
        throw Undescribable("it takes a variable number of arguments");
    auto method = ReadMember<Method>(cursor);
    method.callee = callee;
    method.scriptVisible = true;
    // Constructors and free operators are called without an object in front, and so count as
    // static.
    method.isStatic = callee != Callee::Method || clang_CXXMethod_isStatic(cursor);
    method.isConst = clang_CXXMethod_isConst(cursor);
    // A constructor has no result type of its own; ReadConstructors sets it afterwards.
    if (callee != Callee::Constructor)
        method.result = DescribeResult(clang_getCursorResultType(cursor));
    for (const CXCursor parameter : Parameters(cursor)) {
        std::string name = Name(parameter);
        // An unnamed parameter is named after its position, counted from 1: the second becomes
        // argument2.
        if (name.empty())
            name = "argument" + std::to_string(method.parameters.size() + 1);
        method.parameters.push_back({DescribeParameter(clang_getCursorType(parameter)), name, HasDefault(parameter)});
    }
    return method;
}

bool TakeSameArguments(const Method& first, const Method& second) {
    // Compares the parameters by what NameOf gives for them, not by their C++ types. Lists of
    // different length are never the same.
    return std::ranges::equal(first.parameters, second.parameters, {}, NameOf, NameOf);
}

/// Keeps overloads together. Of two that scripts cannot tell apart, the one that is not const stays.
void AddMethod(std::vector<Method>& methods, Method method) {
    auto position = methods.end();
    for (auto other = methods.begin(); other != methods.end(); ++other) {
        if (other->name != method.name)
            continue;
        // A pair like `T& At(int)` and `const T& At(int) const` ends as the first of them, in
        // whichever order they come. The replacement keeps the place of the old row.
        if (TakeSameArguments(*other, method)) {
            if (other->isConst && !method.isConst)
                *other = std::move(method);
            return;
        }
        // Remembers the place behind the last overload of this name. With Get and Set in the list,
        // a second Get goes between them; a new name goes to the end.
        position = other + 1;
    }
    methods.insert(position, std::move(method));
}

/// Its own constructors, and those that it inherits with `using Base::Base`.
std::vector<CXCursor> ConstructorsOf(CXCursor definition) {
    // Own constructors are put before inherited ones. AddMethod keeps the first of two with the
    // same arguments, so the class's own version wins.
    std::vector<CXCursor> constructors;
    std::vector<CXCursor> inherited;
    for (const CXCursor member : Children(definition)) {
        if (member.kind == CXCursor_Constructor)
            constructors.push_back(member);
        if (member.kind != CXCursor_UsingDeclaration)
            continue;
        for (const BaseClass& base : Bases(definition)) {
            // The recursion also brings the constructors that the base itself inherits with a
            // using declaration.
            if (Name(member) == Name(definition) || Name(member) == Name(base.definition))
                std::ranges::copy(ConstructorsOf(base.definition), std::back_inserter(inherited));
        }
    }
    constructors.insert(constructors.end(), inherited.begin(), inherited.end());
    return constructors;
}

// Holds the rows and the number of errors for one header. Read moves the rows out, so a reader is
// used once.
class HeaderReader {
public:
    std::vector<Class> Read(CXCursor unit) {
        ReadScope(unit, /*isPublic=*/true);
        // Checked only after the whole walk. No rows are returned once anything was reported, so
        // nothing is built from a partial description.
        if (mErrors > 0)
            throw std::runtime_error(std::to_string(mErrors) + " declaration(s) cannot be bound");
        return std::move(mClasses);
    }

private:
    // `isPublic` tells whether the scopes around are all public; a public enum inside a private
    // class is therefore not public.
    void ReadScope(CXCursor scope, bool isPublic) {
        for (const CXCursor child : Children(scope)) {
            // Declarations from included headers belong to the run over those headers.
            if (!IsInMainFile(child))
                continue;
            // Forward declarations are passed over, so a class is read once, where its body is.
            const bool isDefinition = clang_isCursorDefinition(child) && !IsUnnamed(child);
            if (child.kind == CXCursor_Namespace) {
                ReadScope(child, isPublic);
            } else if (child.kind == CXCursor_EnumDecl && isDefinition) {
                ReadEnum(child, isPublic && IsPublic(child));
            } else if (IsClass(child) && isDefinition && !IsTemplated(child)) {
                // The class is read before its inside is walked. A friend operator defined in its
                // body then finds the row of its class in mClasses. Nested types are visited even
                // when the outer class has no table.
                if (HasTable(child))
                    ReadClass(child);
                ReadScope(child, isPublic && IsPublic(child));
            } else if (child.kind == CXCursor_FunctionDecl && IsScriptOperator(Name(child))) {
                ReadFreeOperator(child);
            } else if (child.kind == CXCursor_FriendDecl) {
                // The function is a child of the friend declaration, and is reached by walking
                // that like a scope.
                ReadScope(child, isPublic);
            } else if (IsMisplacedMark(child, scope)) {
                Report(child, "only classes that are not templates, and their members, can be marked");
            }
        }
    }

    static bool IsMisplacedMark(CXCursor cursor, CXCursor scope) {
        // Both parents are asked, because a static member defined below its class lies in a
        // namespace by its text but in the class by its meaning.
        const bool isFree = !IsClass(scope) && !IsClass(clang_getCursorSemanticParent(cursor)) &&
                            (cursor.kind == CXCursor_FunctionDecl || cursor.kind == CXCursor_VarDecl);
        if (isFree)
            return HasMark(cursor, "script");
        return cursor.kind == CXCursor_ClassTemplate && std::ranges::any_of(Children(cursor), [](CXCursor member) {
                   // The children of a template include its own annotations beside its members, so
                   // this finds a mark on the template itself and a saved mark on a member.
                   return HasMark(member, "saved") ||
                          (member.kind == CXCursor_AnnotateAttr && Name(member) == "script");
               });
    }

    void ReadEnum(CXCursor cursor, bool isPublic) {
        auto enumeration = ReadMember<Class>(cursor);
        enumeration.type = Describe(clang_getCursorType(cursor));
        // An enum that scripts may not see still gets a row, with the flag off.
        enumeration.scriptVisible = isPublic && !HasMark(cursor, "hidden");
        // The first part of an enum's type is its underlying integer, whose name starts with "u"
        // when it is unsigned.
        const bool isUnsigned = enumeration.type.parts[0].name.starts_with("u");
        for (const CXCursor child : Children(cursor)) {
            if (child.kind != CXCursor_EnumConstantDecl)
                continue;
            auto enumerator = ReadMember<Enumerator>(child);
            // Unsigned values are read as such and then stored by their bits: the largest 64-bit
            // value is kept as -1.
            enumerator.value = isUnsigned ? static_cast<long long>(clang_getEnumConstantDeclUnsignedValue(child))
                                          : clang_getEnumConstantDeclValue(child);
            enumeration.enumerators.push_back(std::move(enumerator));
        }
        mClasses.push_back(std::move(enumeration));
    }

    void ReadClass(CXCursor cursor) {
        auto owner = ReadMember<Class>(cursor);
        owner.type = Describe(clang_getCursorType(cursor));
        owner.isObject = DerivesFrom(cursor, "Host::Object");
        owner.byReference = HasMark(cursor, "by-reference");
        owner.scriptVisible = HasMark(cursor, "script");
        for (const BaseClass& base : Bases(cursor)) {
            // Reported rather than thrown, so that the members below are checked in the same run.
            if (base.isVirtual)
                Report(cursor, "it has a virtual base class");
            owner.bases.push_back(Describe(clang_getCursorType(base.definition)));
        }

        const std::vector<CXCursor> members = Children(cursor);
        // Must be known before the members are read, since it also decides about properties that
        // stand above the first attribute.
        const bool hasAttributes = std::ranges::any_of(
            members, [](CXCursor member) { return !ReadMember<Member>(member).attributes.empty(); });
        for (const CXCursor member : members) {
            if (member.kind == CXCursor_FieldDecl || member.kind == CXCursor_VarDecl)
                Checked(member, [&] { ReadField(owner, cursor, member); });
            else if (member.kind == CXCursor_CXXMethod && HasMark(member, "property"))
                Checked(member, [&] { ReadAccessor(owner, cursor, member, hasAttributes); });
            else if (member.kind == CXCursor_CXXMethod)
                Checked(member, [&] { ReadMethod(owner, cursor, member); });
            else
                continue;
            // One marked member is enough to make the class itself visible to scripts.
            owner.scriptVisible |= HasMark(member, "script");
        }
        // Waits until all members are read, because getter and setter arrive one at a time and in
        // any order.
        for (const Property& property : owner.properties) {
            if (property.saved && (!property.getter || !property.setter))
                Report(cursor,
                       "the saved property '" + property.name + "' needs a getter and a setter, both UE_PROPERTY");
        }
        // An abstract class cannot be created, so it gets no constructors and canAllocate keeps
        // its initial value.
        if (!clang_CXXRecord_isAbstract(cursor))
            ReadConstructors(owner, cursor);
        mClasses.push_back(std::move(owner));
    }

    static bool IsScriptVisible(CXCursor member, CXCursor owner) {
        // A mark on the member itself counts even if the member is not public. A mark on the class
        // reaches only public members that are not hidden.
        return HasMark(member, "script") ||
               (HasMark(owner, "script") && IsPublic(member) && !HasMark(member, "hidden"));
    }

    static void ReadField(Class& owner, CXCursor ownerCursor, CXCursor cursor) {
        auto field = ReadMember<Field>(cursor);
        const CXType type = clang_getCanonicalType(clang_getCursorType(cursor));
        const bool isConst = clang_isConstQualifiedType(type);
        field.isStatic = cursor.kind == CXCursor_VarDecl;
        field.readOnly = isConst || HasMark(cursor, "read-only");
        field.scriptVisible = IsScriptVisible(cursor, ownerCursor);
        // A record saves each public field that is neither static nor constant, without marks.
        // Elsewhere a field needs its own saved mark.
        field.saved = HasMark(cursor, "saved") ||
                      (HasMark(ownerCursor, "record") && IsPublic(cursor) && !field.isStatic && !isConst);
        // Leaves before the type is looked at, so a field that nobody asked for may have a type
        // that cannot be described.
        if (!field.scriptVisible && !field.saved && field.attributes.empty())
            return;

        if (clang_Cursor_isBitField(cursor))
            throw Undescribable("it is a bit field");
        // Covers both ways to write a text constant: `const char*` that is itself constant, and an
        // array, where "abc" has the type const char[4]. Both are described as a string_view.
        const bool isText = field.isStatic && isConst &&
                            (Spelling(type) == "const char *const" || Spelling(type).starts_with("const char["));
        field.type = isText ? TypeInfo{Shape::String, "string_view", "std::string_view"} : Describe(type);
        const bool isNumber = field.type.shape == Shape::Scalar || field.type.shape == Shape::Enum;
        const bool hasValue = !clang_Cursor_isNull(clang_Cursor_getVarDeclInitializer(cursor));
        // Other constants need a number or enum type and a value given right at the declaration in
        // the class.
        field.isConstant = isText || (field.isStatic && isConst && isNumber && hasValue);
        // Reached only through an explicit saved mark, since the rule for records already leaves
        // out static and constant fields.
        if (field.saved && (field.isStatic || isConst))
            throw Undescribable("a static or constant field cannot be saved");
        if (field.saved)
            RequireSavable(field.type);
        owner.fields.push_back(std::move(field));
    }

    /// A class with attributes lists all its public properties, since editing tools walk them.
    static void ReadAccessor(Class& owner, CXCursor ownerCursor, CXCursor cursor, bool listAll) {
        const bool scriptVisible = IsScriptVisible(cursor, ownerCursor);
        const bool saved = HasMark(cursor, "saved");
        const auto marked = ReadMember<Property>(cursor);
        // Tells whether somebody asked for this accessor by a mark, or whether it is only listed
        // along with the others.
        const bool required = scriptVisible || saved || !marked.attributes.empty();
        // Getter and setter have the same name and share one row, which the first of them creates.
        auto property = std::ranges::find(owner.properties, marked.name, &Property::name);
        const bool isListed = property != owner.properties.end();
        // The last condition lets an unmarked setter through when its getter is marked saved,
        // because a saved property needs both.
        if (!required && !(IsPublic(cursor) && listAll) && !(isListed && property->saved))
            return;

        Method accessor;
        try {
            accessor = ReadFunction(cursor, Callee::Method);
        } catch (const Undescribable&) {
            // An accessor that was asked for must be describable. One that would merely be listed
            // is dropped without an error.
            if (required)
                throw;
            return;
        }
        // With no parameter and a result it is a getter, with exactly one parameter a setter.
        // Anything else is refused, such as a function with neither.
        const bool isGetter = accessor.parameters.empty() && accessor.result.type.shape != Shape::Void;
        if (!isGetter && accessor.parameters.size() != 1)
            throw Undescribable("a property is a getter `T Name() const` or a setter `void Name(T)`");

        if (isListed)
            std::ranges::copy(marked.attributes, std::back_inserter(property->attributes));
        else
            property = owner.properties.insert(owner.properties.end(), marked);
        property->isStatic = accessor.isStatic;
        property->saved |= saved;
        property->scriptVisible |= scriptVisible;
        // A getter already there gives way only if it is const, as in AddMethod. For setters the
        // first one stays.
        if (isGetter && (!property->getter || property->getter->isConst)) {
            property->type = accessor.result.type;
            property->getter = std::move(accessor);
        } else if (!isGetter && !property->setter) {
            // The getter decides the type of the property. A setter lends its own type only until
            // a getter comes.
            if (!property->getter)
                property->type = accessor.parameters[0].type;
            property->setter = std::move(accessor);
        }
        // Repeated for each accessor, because either may be the one that brings the saved mark or
        // changes the type.
        if (property->saved)
            RequireSavable(property->type);
    }

    static void ReadMethod(Class& owner, CXCursor ownerCursor, CXCursor cursor) {
        const std::string name = Name(cursor);
        const bool scriptVisible = IsScriptVisible(cursor, ownerCursor);
        // A method qualified with && can be called only on a temporary, and is left out.
        const bool needsTemporary = clang_Type_getCXXRefQualifier(clang_getCursorType(cursor)) == CXRefQualifier_RValue;
        // A method marked as a message is read even if scripts cannot see it; its row then says
        // so.
        if ((!scriptVisible && !HasMark(cursor, "message")) || IsDeleted(cursor) || needsTemporary ||
            (IsOperator(name) && !IsScriptOperator(name)))
            return;
        Method method = ReadFunction(cursor, Callee::Method);
        method.scriptVisible = scriptVisible;
        AddMethod(owner.methods, std::move(method));
    }

    void ReadConstructors(Class& owner, CXCursor cursor) {
        const std::vector<CXCursor> constructors = ConstructorsOf(cursor);
        // An inherited constructor has the base as its parent, so a class with nothing but `using
        // Base::Base` still counts as declaring none, and has the implicit default constructor.
        const bool declaresNone = std::ranges::none_of(constructors, [&](CXCursor each) {
            return clang_equalCursors(clang_getCursorSemanticParent(each), cursor);
        });
        const bool hasDefault =
            declaresNone || std::ranges::any_of(constructors, clang_CXXConstructor_isDefaultConstructor);
        // Set before the return for components, so that it holds for them too although they get no
        // New.
        owner.canAllocate = owner.isObject && hasDefault && !HasMark(cursor, "hidden");
        // A component is made only by adding it to a scene object.
        if (DerivesFrom(cursor, "Host::Component"))
            return;

        const TypeInfo reference{Shape::Reference, "Ref<" + owner.type.name + ">", "Host::RefBase", {owner.type}};
        const auto add = [&](Method constructor) {
            // All constructors become overloads of New. Objects come back in a Ref, other classes
            // as values.
            constructor.name = "New";
            constructor.result.type = owner.isObject ? reference : owner.type;
            AddMethod(owner.constructors, std::move(constructor));
        };
        // Only a mark on the class itself exposes the implicit constructor; a marked member is not
        // enough.
        if (declaresNone && HasMark(cursor, "script"))
            add(ImplicitConstructor(owner));
        for (const CXCursor constructor : constructors) {
            // Copy and move constructors are left out along with deleted ones.
            if (IsScriptVisible(constructor, cursor) && !IsDeleted(constructor) &&
                !clang_CXXConstructor_isCopyConstructor(constructor) &&
                !clang_CXXConstructor_isMoveConstructor(constructor))
                Checked(constructor, [&] { add(ReadFunction(constructor, Callee::Constructor)); });
        }
    }

    /// A record of nothing but numbers takes them in order, as its braces do in C++.
    static Method ImplicitConstructor(const Class& owner) {
        Method constructor;
        constructor.callee = Callee::ImplicitConstructor;
        constructor.isStatic = constructor.scriptVisible = true;
        // Without parameters it stands for plain default construction, which is all that objects
        // and classes with bases get here.
        if (owner.isObject || !owner.bases.empty())
            return constructor;
        for (const Field& field : owner.fields) {
            if (field.isStatic)
                continue;
            // Fields x and y of type float give New(x, y). One further field that is not a plain
            // number, is read-only or is hidden empties the list again, and New() remains, since a
            // partial list would no longer match the braces.
            if (field.type.shape != Shape::Scalar || field.readOnly || !field.scriptVisible) {
                constructor.parameters.clear();
                break;
            }
            // The last value marks the parameter as optional, like HasDefault does for written
            // ones.
            constructor.parameters.push_back({{field.type}, field.name, true});
        }
        return constructor;
    }

    /// It goes to the first of its operands that is a script-visible record of this header.
    void ReadFreeOperator(CXCursor cursor) {
        if (HasMark(cursor, "hidden") || IsDeleted(cursor))
            return;
        for (const CXCursor parameter : Parameters(cursor)) {
            // Strips reference and alias, so that an operand taken as `const Vector&` leads to the
            // row of Vector.
            const CXType type = clang_getCanonicalType(clang_getNonReferenceType(clang_getCursorType(parameter)));
            const std::string name = QualifiedName(clang_getTypeDeclaration(type));
            for (Class& owner : mClasses) {
                // For `float * Vector` the first operand matches no row, and the second one
                // decides.
                if (owner.type.name != name || !owner.scriptVisible || owner.type.shape != Shape::Class)
                    continue;
                Checked(cursor, [&] { AddMethod(owner.methods, ReadFunction(cursor, Callee::FreeOperator)); });
                // Stops at the first match, so that `Vector + Vector` is added once.
                return;
            }
        }
    }

    // Keeps a failure to the member it belongs to. Only Undescribable is caught; any other
    // exception ends the run.
    void Checked(CXCursor cursor, const auto& read) {
        try {
            read();
        } catch (const Undescribable& error) {
            Report(cursor, error.what() + std::string(" (UE_HIDDEN keeps a member from scripts)"));
        }
    }

    void Report(CXCursor cursor, const std::string& reason) {
        // Written like a compiler's message, with file, line and column in front, so that tools
        // which read those can lead to the declaration.
        std::fprintf(stderr, "%s: error: cannot bind '%s': %s\n", Where(cursor).c_str(), Name(cursor).c_str(),
                     reason.c_str());
        ++mErrors;
    }

    std::vector<Class> mClasses;
    int mErrors = 0;
};

} // namespace

std::vector<Class> ReadHeader(CXCursor unit) {
    return HeaderReader().Read(unit);
}

} // namespace Reflect
