#include "Weaver.h"

#include "../Files.h"
#include "../Lexer.h"
#include "Types.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace Reflect {
namespace {

using fmt::format;

constexpr size_t kNowhere = std::string::npos;

bool IsExempt(CXCursor method) {
    if (HasMark(method, "no-hook") || QualifiedName(method).starts_with("VORN::"))
        return true;
    for (CXCursor owner = clang_getCursorSemanticParent(method); IsClass(owner);
         owner = clang_getCursorSemanticParent(owner)) {
        if (HasMark(owner, "no-hook"))
            return true;
    }
    return false;
}

/// The woven code calls the method again by its name, and returns what that answers.
bool CanCallItself(CXCursor method) {
    const CXType type = clang_getCursorType(method);
    const std::string declaration = Take(clang_getCursorPrettyPrinted(clang_getCanonicalCursor(method), nullptr));
    const CXType result = clang_getNonReferenceType(clang_getCursorResultType(method));
    return FindWord(Name(method), "operator") != 0 && !clang_Cursor_isVariadic(method) && result.kind != CXType_Auto &&
           clang_Type_getCXXRefQualifier(type) != CXRefQualifier_RValue &&
           FindWord(declaration, "noreturn") == kNowhere && FindWord(declaration, "constexpr") == kNowhere;
}

std::optional<Argument> TryDescribe(CXType type) {
    try {
        return DescribeArgument(type);
    } catch (const Undescribable&) {
        return std::nullopt;
    }
}

/// The pieces of one method's woven head. The hooked path is a function of its own, so that the idle path needs no
/// stack frame for it.
struct Call {
    std::vector<std::string> outerArguments;
    std::vector<std::string> innerParameters;
    std::vector<std::string> addresses;
    std::vector<std::string> passed; ///< to the method when it is called again
    std::vector<std::string> typeNames;
};

class Weaver {
public:
    explicit Weaver(const std::string& source) : mSource(source), mCode(BlankCommentsAndLiterals(source)) {}

    std::string Weave(CXCursor unit) {
        WeaveScope(unit);
        std::string text;
        if (!mSites.empty()) {
            text = format(R"(#include "host/reflect/Weave.h"
namespace {{
const Host::Weave::Site kWovenSites[] = {{
    {}}};
unsigned char gWovenModes[{}];
[[gnu::init_priority(101)]] Host::Weave::Unit gWovenUnit(kWovenSites, gWovenModes, sizeof gWovenModes);
}}
)",
                          Join(mSites, ",\n    "), mSites.size());
        }
        text += "#line 1 UE_WOVEN_FROM\n";
        size_t copied = 0;
        for (const auto& [offset, insertion] : mInsertions) {
            text += mSource.substr(copied, offset - copied) + insertion;
            copied = offset;
        }
        return text + mSource.substr(copied);
    }

private:
    void WeaveScope(CXCursor scope) {
        for (const CXCursor child : Children(scope)) {
            if (!IsInMainFile(child))
                continue;
            if (child.kind == CXCursor_Namespace)
                WeaveScope(child);
            if (child.kind != CXCursor_CXXMethod || IsTemplated(child) || IsUnnamed(child) || IsExempt(child))
                continue;
            if (const size_t body = FindBody(child); body != kNowhere && CanCallItself(child))
                WeaveMethod(child, body);
        }
    }

    /// The offset of the opening brace. There is none to weave at for a defaulted method, one that a macro defines,
    /// a function try block or a coroutine.
    size_t FindBody(CXCursor method) const {
        const std::string name = Name(method);
        const size_t nameOffset = OffsetOf(clang_getCursorLocation(method));
        if (mCode.compare(nameOffset, name.size(), name) != 0)
            return kNowhere;
        size_t open = nameOffset;
        for (int depth = 0; open < mCode.size() && (depth > 0 || (mCode[open] != '{' && mCode[open] != ';')); ++open)
            depth += (mCode[open] == '(') - (mCode[open] == ')');
        if (open == mCode.size() || mCode[open] == ';')
            return kNowhere;

        const std::string_view code = mCode;
        const std::string_view body = code.substr(open, FindClosingBrace(code, open) - open);
        const bool isCoroutine = FindWord(body, "co_await") != kNowhere || FindWord(body, "co_yield") != kNowhere ||
                                 FindWord(body, "co_return") != kNowhere;
        return isCoroutine || FindWord(code.substr(nameOffset, open - nameOffset), "try") != kNowhere ? kNowhere : open;
    }

    void AddParameter(Call& call, CXCursor parameter) {
        const size_t index = call.passed.size();
        std::string name = Name(parameter);
        if (name.empty()) {
            name = format("wovenUnnamed{}", index);
            mInsertions[OffsetOf(clang_getCursorLocation(parameter))] = " " + name;
        }

        const auto argument = TryDescribe(clang_getCursorType(parameter));
        const Shape shape = argument ? argument->type.shape : Shape::Void;
        const bool byValue = argument && argument->passing == Passing::Value && !argument->isRvalue;
        const bool isSmall = shape == Shape::Scalar || shape == Shape::Enum || shape == Shape::Pointer;
        const std::string inner = format("woven{}", index);
        call.outerArguments.push_back(name);
        call.innerParameters.push_back(format("decltype({}){} {}", name, byValue && isSmall ? "" : "&", inner));
        call.typeNames.push_back(argument ? NameOf(*argument) : "?");
        call.addresses.push_back(argument ? format("(void*)__builtin_addressof({})", inner) : "nullptr");

        if (!byValue || !IsCopyable(argument->type))
            call.passed.push_back(format("static_cast<decltype({})&&>({})", name, inner));
        else if (shape >= Shape::Class && shape != Shape::Reference && shape != Shape::Pointer)
            call.passed.push_back(format("Host::Weave::CopyOrMove({})", inner));
        else
            call.passed.push_back(inner);
    }

    void WeaveMethod(CXCursor method, size_t body) {
        Call call;
        for (const CXCursor parameter : Parameters(method))
            AddParameter(call, parameter);
        call.addresses.push_back("nullptr");
        const bool isStatic = clang_CXXMethod_isStatic(method);
        if (!isStatic) {
            call.outerArguments.insert(call.outerArguments.begin(), "this");
            call.innerParameters.insert(call.innerParameters.begin(), "decltype(this) wovenSelf");
        }

        const std::string again =
            format("{}{}::{}({})", isStatic ? "" : "wovenSelf->", Name(clang_getCursorSemanticParent(method)),
                   Name(method), Join(call.passed, ", "));
        const auto result = TryDescribe(clang_getCursorResultType(method));
        std::string replaced;
        if (result && result->type.shape == Shape::Void) {
            replaced = "if (wovenCall.Replaced()) return; ";
        } else if (result && !result->isRvalue) {
            replaced = format("using WovenResult = decltype({}); if (wovenCall.Replaced()) return "
                              "static_cast<WovenResult&&>(*(__remove_reference_t(WovenResult)*)wovenCall.Result()); ",
                              again);
        }

        const std::string hookedPath =
            format("void* wovenArguments[] = {{{}}}; "
                   "Host::Weave::Call wovenCall(gWovenUnit, {}, {}, wovenArguments); {}return {};",
                   Join(call.addresses, ", "), mSites.size(), isStatic ? "nullptr" : "wovenSelf", replaced, again);
        mInsertions[body + 1] = format(
            "UE_WOVEN_IF_HOOKED({}) {{ return []({}) __attribute__((noinline, cold)) -> decltype({}) {{ {} }}({}); }}",
            mSites.size(), Join(call.innerParameters, ", "), again, hookedPath, Join(call.outerArguments, ", "));
        mSites.push_back(format(
            "{{\"{}({}){}\", \"{}\", {}}}", QualifiedName(method), Join(IdentifyingNames(method, call.typeNames), ","),
            clang_CXXMethod_isConst(method) ? " const" : "", replaced.empty() ? "?" : NameOf(*result), isStatic));
    }

    /// Overloads that differ only in types without a description still need different ids.
    static std::vector<std::string> IdentifyingNames(CXCursor method, std::vector<std::string> names) {
        const std::vector<CXCursor> parameters = Parameters(method);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] != "?")
                continue;
            // The spelling of an unnamed type holds a path.
            const std::string spelling = Spelling(clang_getCanonicalType(clang_getCursorType(parameters[i])));
            if (spelling.find_first_of("/\"") == kNowhere)
                names[i] += spelling;
        }
        return names;
    }

    const std::string& mSource;
    const std::string mCode;
    std::map<size_t, std::string> mInsertions;
    std::vector<std::string> mSites;
};

} // namespace

std::string Weave(CXCursor unit, const std::string& source) {
    return Weaver(source).Weave(unit);
}

} // namespace Reflect
