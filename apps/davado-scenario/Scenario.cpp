/*
 * Gives scenarios their hold on the running game: they inject input, look at pixels and sounds,
 * and read what the process uses. From `ListenToLog` on, logged errors gather in a list of this
 * process; `Errors` returns all of them and `Faults` those that no allowed start excuses. A skip,
 * a wish to play again and kept values are noted in variables here for the code that runs the
 * scenario to ask for. `BoundMembers` is apart from this and lists what scripts can reach through
 * the reflected types.
 */
#include "Scenario.h"

#include "host/asset/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/reflect/Type.h"
#include "host/render/Graphics.h"
#include "host/render/Picture.h"
#include "host/script/binding/ScriptName.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"
#include "host/system/Window.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "net/OctetsStreamPool.h"
#include "net/ProtocolDataPool.h"
#include "platform/Platform.h"

#include <ctime>
#include <malloc.h>

using namespace Host;
using Host::Lua::ScriptName;

namespace {

/// A logged error or exception, and the text of it that an allowed start is compared with.
struct LoggedError {
    std::string line;
    std::string text;
    bool isException = false;
};

constexpr std::string_view kEngineErrorHead = "--Error: \n";
constexpr std::string_view kEngineExceptionHead = "--Exception: \n";
/// The sanitizers slow a run down several times; their limit stays below the one after which CTest ends a test, so
/// that the scenario still says what it was waiting for.
constexpr double kDefaultTimeLimitSeconds = 600;
constexpr double kSanitizedTimeLimitSeconds = 840;

// Guards `gErrors` and `gAllowedStarts`, which the log listener and the scenario's calls share.
std::mutex gErrorsMutex;
std::vector<LoggedError> gErrors;
std::vector<std::string> gAllowedStarts;
std::string gSkippedBecause;
// Atomic, since it is read and set without the mutex.
std::atomic<double> gTimeLimitSeconds =
    Scenario::HasAddressSanitizer() ? kSanitizedTimeLimitSeconds : kDefaultTimeLimitSeconds;

// Sorts a log line for `IsAllowed`. The line "[time] <7> Default--Error: ", a line feed and "no
// model" gives the text "no model", so an allowed start need not know the time or the frame. A
// line without that head is compared whole.
LoggedError Classify(LogLevel level, const std::string& line) {
    LoggedError error{.line = line, .text = line, .isException = level == LogLevel::Exception};
    // The engine layer's lines: "[time] <frame> Default--Error: " and a line feed before the text.
    if (const size_t head = line.find(kEngineErrorHead); head != std::string::npos) {
        error.text = line.substr(head + kEngineErrorHead.size());
    } else if (line.find(kEngineExceptionHead) != std::string::npos) {
        // The text stays the whole line here, which does no harm because an exception is never
        // compared.
        error.isException = true;
    }
    return error;
}

// An exception is never allowed, whatever its text. The caller holds `gErrorsMutex`.
bool IsAllowed(const LoggedError& error) {
    return !error.isException &&
           std::ranges::any_of(gAllowedStarts, [&](const std::string& start) { return error.text.starts_with(start); });
}

// These live as long as the process does, so they outlast a script state that is replaced.
std::map<std::string, std::string> gKept;
bool gPlayAgain = false;

// Does not go into subfolders, and throws when the folder cannot be opened.
int CountEntries(const std::filesystem::path& folder) {
    const auto entries = std::filesystem::directory_iterator(folder);
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

bool IsScriptValue(const Type* type) {
    return type->fullName == "Host::LuaTable" || type->fullName == "Host::LuaFunction" ||
           type->fullName == "Host::LuaValue";
}

/// What a script passes for a value of that type, in the words of `BoundMember::parameters`.
std::string ArgumentKind(const Type* type) {
    switch (type->kind) {
    case TypeKind::Bool: return "bool";
    case TypeKind::String:
    case TypeKind::StringView: return "string";
    case TypeKind::Address: return "address";
    case TypeKind::TypeValue: return "type";
    case TypeKind::Enum: return "enum";
    case TypeKind::Record:
        // Comes before the question of visibility, so that the script's own values are "lua"
        // whether or not their types are visible.
        if (IsScriptValue(type))
            return "lua";
        return type->scriptVisible ? "record " + ScriptName(type) : "opaque";
    case TypeKind::Class: return "object " + ScriptName(type);
    case TypeKind::Ref:
    case TypeKind::Weak:
    case TypeKind::Pointer:
        return type->element->kind == TypeKind::Opaque ? "opaque" : "object " + ScriptName(type->element);
    case TypeKind::List:
    case TypeKind::Array: return "list";
    case TypeKind::Map: return "map";
    // An optional value is passed like the value itself, so an optional number is "number".
    case TypeKind::Optional: return ArgumentKind(type->element);
    case TypeKind::Delegate: return "function";
    case TypeKind::Event: return "event";
    case TypeKind::Opaque:
    case TypeKind::Void: return "opaque";
    // The number types have no cases of their own and are told apart here.
    default: return type->IsNumber() ? "number" : "opaque";
    }
}

// Follows the chain of element types, so a list of optional addresses counts. It ends at a
// delegate or an event, and does not look into the fields of a record.
bool MentionsAddress(const Type* type) {
    for (; type; type = type->element) {
        if (type->kind == TypeKind::Address)
            return true;
        if (type->kind == TypeKind::Delegate || type->kind == TypeKind::Event)
            return false;
    }
    return false;
}

/// The members of one name as one entry, since a script reaches all the overloads of a name together.
void AddMethods(List<BoundMember>& members, const std::string& owner, const char* kind, Table<Method> methods) {
    // Ordered by name, so the members come out in the same order however the methods were
    // registered.
    std::map<std::string, BoundMember> byName;
    for (const Method& method : methods) {
        if (!method.scriptVisible || !method.call)
            continue;
        BoundMember& member = byName[method.name];
        member.owner = owner;
        member.name = method.name;
        member.kind = kind;
        member.isStatic = method.isStatic || member.kind == "constructor";
        const Signature& signature = method.signature;
        // One overload with an address in its result or its parameters marks the entry for all of
        // them.
        member.takesAddress = member.takesAddress || MentionsAddress(signature.result);
        List<std::string> parameters;
        for (const Parameter& parameter : signature.parameters) {
            member.takesAddress = member.takesAddress || MentionsAddress(parameter.type);
            // A script passes nothing for an out parameter, so it is not listed, though an address
            // in it has been counted above.
            if (parameter.passing != Passing::Out)
                parameters.Add(ArgumentKind(parameter.type));
        }
        // The entry shows the longest parameter list. Of overloads with 1, 3 and 2 parameters the
        // second is kept, and of equally long ones the last.
        if (parameters.Count() >= member.parameters.Count())
            member.parameters = parameters;
    }
    for (auto& [name, member] : byName)
        members.Add(std::move(member));
}

} // namespace

void Scenario::MoveMouse(float x, float y) {
    Input::InjectMouseMove({x, y});
}

void Scenario::PressMouse(bool down) {
    Input::InjectMouseButton(0, down);
}

void Scenario::Touch(int finger, TouchPhase phase, float x, float y) {
    Input::InjectTouch(finger, phase, {x, y});
}

void Scenario::PressKey(Key key, bool down) {
    Input::InjectKey(key, down);
}

void Scenario::Type(const std::string& text) {
    Input::InjectText(text);
}

Color Scenario::Pixel(int x, int y) {
    // One capture a frame, since a scenario may look at many pixels of it.
    static int capturedFrame = -1;
    static Picture captured;
    // Stores the present frame number and compares the one before it. The -1 makes the first call
    // capture. What is drawn later in the same frame shows only in the next one.
    if (std::exchange(capturedFrame, Time::FrameCount()) != Time::FrameCount())
        captured = Graphics::CaptureScreen();
    return captured.At(x, y).ToColor();
}

void Scenario::Screenshot(const std::string& name) {
    // Beside the application's folder and not in it: for "out/game" the pictures go to
    // "out/screenshots".
    const auto folder = std::filesystem::path(Application::AppFolder()).parent_path() / "screenshots";
    const std::string path = (folder / (name + ".png")).string();
    if (!ReplaceFile(path, Window::CapturePng()))
        throw Error(fmt::format("Cannot write the screenshot \"{}\"", path));
}

bool Scenario::IsSoundPlaying(const std::string& name) {
    return std::ranges::any_of(Objects::FindComponents<AudioSource>(), [&](const Handle<AudioSource>& source) {
        // `name` may be any part of the clip's name. A source without a clip is passed over before
        // its name is read.
        return source->IsPlaying() && source->clip && Text::Contains(source->clip->Name(), name);
    });
}

std::string Scenario::Errors() {
    const std::lock_guard lock(gErrorsMutex);
    std::string lines;
    for (const LoggedError& error : gErrors)
        lines += error.line + "\n";
    return lines;
}

std::string Scenario::Faults() {
    const std::lock_guard lock(gErrorsMutex);
    std::string lines;
    for (const LoggedError& error : gErrors) {
        // Judged at the time of asking, so a start that is allowed later also excuses errors that
        // were logged before.
        if (!IsAllowed(error))
            lines += error.line + "\n";
    }
    return lines;
}

void Scenario::AllowErrors(const List<std::string>& starts) {
    const std::lock_guard lock(gErrorsMutex);
    for (const std::string& start : starts) {
        // Every text starts with the empty string. The starts that came before an empty one in the
        // list have already been added when this throws.
        if (start.empty())
            throw Error("An allowed error needs a start: the empty one would allow every error");
        if (std::ranges::find(gAllowedStarts, start) == gAllowedStarts.end())
            gAllowedStarts.push_back(start);
    }
}

void Scenario::AllowErrorsListedIn(const std::string& path) {
    const std::optional<Bytes> contents = ReadWholeFile(path);
    if (!contents)
        throw Error(fmt::format("Cannot read the allowed errors \"{}\"", path));
    List<std::string> starts;
    for (const std::string& line : Text::SplitLines(std::string(contents->begin(), contents->end()))) {
        // One start a line; blank lines and those that begin with "#" are left out. Only the end
        // is trimmed, so spaces at the front belong to the start.
        if (std::string start = Text::TrimEnd(line); !start.empty() && !start.starts_with('#'))
            starts.Add(std::move(start));
    }
    AllowErrors(starts);
}

void Scenario::Skip(const std::string& why) {
    // Noted before the throw, so that whoever catches the error can tell a skip from a failure by
    // `SkippedBecause`. The reason is never empty for that purpose.
    gSkippedBecause = why.empty() ? "no reason given" : why;
    throw Error("skipped: " + gSkippedBecause);
}

std::string Scenario::SkippedBecause() {
    return gSkippedBecause;
}

double Scenario::TimeLimit() {
    return gTimeLimitSeconds;
}

void Scenario::TimeLimit(double seconds) {
    // Written as a negation so that it also turns away a value that is not a number.
    if (!(seconds > 0))
        throw Error("A time limit is a number of seconds above 0");
    gTimeLimitSeconds = seconds;
}

double Scenario::SecondsLeft() {
    // Goes below 0 once the limit has passed.
    return gTimeLimitSeconds - WallSeconds();
}

double Scenario::WallSeconds() {
    // The clock starts at the first call and not with the process, and `SecondsLeft` counts from
    // that same moment.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Scenario::ThreadSeconds() {
    timespec used{};
    // Processor time of the calling thread alone; the time it sleeps or waits does not count.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void Scenario::ForgetErrors() {
    const std::lock_guard lock(gErrorsMutex);
    // The allowed starts stay in force.
    gErrors.clear();
}

List<BoundMember> Scenario::BoundMembers() {
    List<BoundMember> members;
    for (const Host::Type* type : Host::Type::All()) {
        // Enums have no entries of their own, but appear as the kind "enum" where a member takes
        // one.
        if (!type->scriptVisible || type->kind == TypeKind::Enum)
            continue;
        const std::string owner = ScriptName(type);
        AddMethods(members, owner, "constructor", type->constructors);
        for (const Field& field : type->fields) {
            if (field.scriptVisible) {
                // For a field or a property, `parameters` holds a single entry, the kind of its
                // value.
                members.Add({.owner = owner,
                             .name = field.name,
                             .kind = "field",
                             .isStatic = field.staticAddress != nullptr,
                             .writable = !field.readOnly,
                             .takesAddress = MentionsAddress(field.type),
                             .parameters = {ArgumentKind(field.type)}});
            }
        }
        for (const Property& property : type->properties) {
            if (property.scriptVisible) {
                members.Add({.owner = owner,
                             .name = property.name,
                             .kind = "property",
                             .isStatic = property.isStatic,
                             .writable = property.setter != nullptr,
                             .takesAddress = MentionsAddress(property.type),
                             .parameters = {ArgumentKind(property.type)}});
            }
        }
        AddMethods(members, owner, "method", type->methods);
    }
    return members;
}

double Scenario::LiveObjects() {
    // An idle stream holds its storage, which is counted too.
    const int pooled = RUDavado::ProtocolDataPool::IdleCount() + 2 * RUDavado::OctetsStreamPool::IdleCount();
    return static_cast<double>(Object::LiveObjectCount() - pooled);
}

int Scenario::LoadedAssets() {
    return Assets::LoadedCount();
}

int Scenario::Threads() {
    // Linux keeps one entry there for each thread of the process.
    return CountEntries("/proc/self/task");
}

int Scenario::Descriptors() {
    // Less the one that reads the folder.
    return CountEntries("/proc/self/fd") - 1;
}

double Scenario::ResidentKilobytes() {
    // Free memory that the allocator keeps in reserve says nothing of a leak.
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:     123456 kB"
        if (line.starts_with("VmRSS:") && line.ends_with(" kB")) {
            // Cuts off the 6 characters of "VmRSS:" and the 3 of " kB", which is where the 9 comes
            // from. A number that cannot be read leads on to the error below.
            if (const auto kilobytes = Text::ParseDouble(line.substr(6, line.size() - 9)))
                return *kilobytes;
        }
    }
    throw Error("/proc/self/status gives no resident memory");
}

double Scenario::HeapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks in use from the heap, and large ones that the allocator maps on their own, which the
    // first figure leaves out.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

bool Scenario::HasAddressSanitizer() {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
}

void Scenario::PlayAgainInNewState() {
    gPlayAgain = true;
}

void Scenario::Keep(const std::string& name, const std::string& value) {
    // A second value under the same name replaces the first.
    gKept[name] = value;
}

std::string Scenario::Kept(const std::string& name) {
    const auto found = gKept.find(name);
    // A name that was never kept and one kept with an empty value look the same to the caller.
    return found == gKept.end() ? std::string() : found->second;
}

bool Scenario::TakePlayAgain() {
    // Reading the wish also clears it, so one request leads to one more run.
    return std::exchange(gPlayAgain, false);
}

void Scenario::ListenToLog() {
    RUDavado::Platform::LogType = RUDavado::LOG_TYPE::LOG_FILE_AND_CONSOLE;
    Log::EchoToConsole(false);
    // Only what is logged after this call is gathered.
    Log::AddListener([](LogLevel level, const std::string& text) {
        const std::lock_guard lock(gErrorsMutex);
        // Relies on the order of the levels: `Classify` sees an exception only if its level is not
        // below `Error`.
        if (level >= LogLevel::Error)
            gErrors.push_back(Classify(level, text));
    });
}
