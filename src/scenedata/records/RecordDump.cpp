/*
 * Writes captions and "name:value" lines to a text file. The overloads turn their value into text
 * and end in the string overload, which alone writes field lines, so the layout is decided in one
 * place.
 */
#include "scenedata/records/RecordDump.h"

#include "files/UETextFile.h"
#include "host/reflect/Type.h"
#include "host/text/Numbers.h"

namespace RUDavado {

RecordDump::RecordDump(UETextFile& file, const std::string& caption) : mFile(file) {
    // The caption goes out on construction, so create a dump only when its part is due.
    mFile.WriteLine(caption);
}

RecordDump& RecordDump::operator()(const char* name, const std::string& value) {
    mFile.WriteLine("  " + std::string(name) + ":" + value);
    return *this;
}

RecordDump& RecordDump::operator()(const char* name, float value) {
    return (*this)(name, Text::ToString(value));
}

RecordDump& RecordDump::operator()(const char* name, const Vector3& value) {
    return (*this)(name,
                   "(" + Text::ToString(value.x) + "," + Text::ToString(value.y) + "," + Text::ToString(value.z) + ")");
}

std::string RecordDump::EnumeratorName(const Type& type, int64_t value) {
    // A value without an enumerator is written as its number, so it still shows in the dump.
    const Enumerator* enumerator = type.FindEnumerator(value);
    return enumerator ? std::string(enumerator->name) : std::to_string(value);
}

} // namespace RUDavado
