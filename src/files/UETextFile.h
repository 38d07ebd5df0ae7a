#pragma once

#include "files/UEFile.h"
#include "host/math/Color.h"
#include "host/stream/LineReader.h"
#include "host/stream/LineWriter.h"

namespace RUDavado {

/// A file with a text reader or writer. A file written from its start gets a byte-order mark, and reading skips one.
class UETextFile : public UEFile {
public:
    UETextFile();
    explicit UETextFile(const Encoding& encoding);

    /// Present while open in `OPEN_READ`.
    Ref<LineReader> Reader;
    /// Present while open in any other mode.
    Ref<LineWriter> Writer;

    bool Open(const std::string& path, OPEN_MODE mode) override;
    bool OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode) override;
    /// Opens a text asset of the built-in store by its load path. Main thread only.
    bool OpenReadFromResources(const std::string& path);
    void Close() override;

    void WriteLine(const std::string& text);
    /// The next line, less every occurrence of `textToRemove`; nothing at the end of the data. A failed read is logged
    /// and gives an empty line, so a loop over the lines must stop on that too.
    std::optional<std::string> ReadLine(const std::string& textToRemove = {});

    /// One line: the four components joined by "-".
    bool SaveColor(const Color& color);
    /// Black without a reader, white for a line of fewer than four parts. Throws when a part is no number.
    Color ReadColor();

private:
    void AttachToStream(OPEN_MODE mode);
};

} // namespace RUDavado
