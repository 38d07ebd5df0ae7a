/*
 * Keeps one script state for the life of the fixture, so globals set by one call are there for the
 * next. The constructor opens the libraries and binds the classes before it starts the state and
 * defines the helper for scripts. `Run` rests on `ErrorOf`, which turns a script error into text,
 * while `Evaluate` lets it through to the caller.
 */
#include "support/ScriptFixture.h"

namespace Testing {

using namespace Host;

ScriptFixture::ScriptFixture() : mState(New<LuaState>()) {
    mState->OpenBit();
    mState->OpenOctets();
    mState->OpenJson();
    mState->BindClasses();
    mState->Start();
    mState->DoString(R"(
        NearTolerance = 1e-4
        function near(a, b, tolerance)
            assert(math.abs(a - b) < (tolerance or NearTolerance), tostring(a) .. " is not " .. tostring(b))
        end
    )",
                     "fixture");
}

ScriptFixture::~ScriptFixture() {
    mState->Close();
}

testing::AssertionResult ScriptFixture::Run(std::string_view source) {
    const std::string error = ErrorOf(source);
    return error.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << error;
}

std::string ScriptFixture::ErrorOf(std::string_view source) {
    try {
        mState->DoString(source, "test");
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

void ScriptFixture::Set(std::string_view name, const LuaArgument& value) {
    mState->Globals().Set(name, value);
}

LuaValue ScriptFixture::Evaluate(std::string_view source) {
    const std::string expression = "return " + std::string(source);
    // `loadstring` only compiles, and gives nil for text that does not parse. "box:Count()"
    // becomes "return box:Count()", which compiles; "local a = 1 return a" does not compile with
    // another return before it, so it is run as it stands.
    const bool isExpression = mState->GetFunction("loadstring").Call<bool>(expression);
    return LuaResults{mState->DoString(isExpression ? expression : source, "test")}[0];
}

} // namespace Testing
