/*
 * Reads and writes skin bone files in binary and text through one description of the fields. The
 * `TransferFields` templates walk a record in file order, and the transfer object passed in
 * decides on direction and format, so loading and saving cannot drift apart. `Transfer` wraps each
 * walk, checks that the file is open and turns errors into false.
 */
#include "model/skin/UEModelSkinData.h"

#include "core/UELogMan.h"
#include "files/FieldTransfer.h"
#include "files/TextValue.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "model/data/UEModelData.h"

namespace RUDavado {
namespace {

/// The text counterpart of `FieldTransfer`, with one bare value on each line.
class LineTransfer {
public:
    LineTransfer(const Ref<UETextFile>& file, bool reading) : mFile(file), mReading(reading) {}

    // The file must be open in the wanted direction: a reader for loading, a writer for saving.
    explicit operator bool() const { return mFile && (mReading ? mFile->Reader != nullptr : mFile->Writer != nullptr); }
    bool IsReading() const { return mReading; }

    template <class T>
    void operator()(T& value) {
        if (!mReading) {
            mFile->WriteLine(TextValue::Print(value));
            return;
        }
        const std::optional<std::string> line = mFile->ReadLine();
        // Leaves the whole walk by exception, and `Transfer` turns it into a false answer.
        if (!line)
            throw EndOfData();
        value = TextValue::Parse<T>(*line);
    }

    template <class T, class TransferItem>
    void Items(List<T>& items, TransferItem transferItem) {
        // The count goes ahead of the items. Writing stores the list's size, and reading replaces
        // it with the file's. A list of two bones takes three lines: 2, then each name. A count of
        // 0 or less read from a file gives an empty list.
        int32_t count = items.Count();
        (*this)(count);
        if (mReading)
            items.Clear();
        for (int i = 0; i < count; ++i)
            transferItem(mReading ? items.emplace_back() : items[i]);
    }

private:
    Ref<UETextFile> mFile;
    bool mReading;
};

template <class Io>
bool TransferFields(Io& io, UEModelSkinBoneName& entry) {
    io(entry.Name);
    io.Items(entry.BoneList, [&](std::string& bone) { io(bone); });
    return true;
}

template <class Io>
bool TransferFields(Io& io, UEModelSkinData& data) {
    // Saving writes the current version, whatever `data.Version` holds. Loading overwrites this
    // value with the file's.
    auto version = static_cast<int32_t>(UEModelDataVersion::SKIN_DATA_VERSION);
    io(version);
    // Set before the check, so a rejected file still leaves its version in the record, with the
    // other fields untouched.
    if (io.IsReading())
        data.Version = version;
    if (version <= 0) {
        UELogMan::LogError(fmt::format("load SkinBoneName error for old version: {}", version));
        return false;
    }
    io(data.SkinModelName);
    io.Items(data.BoneNameList, [&](Ref<UEModelSkinBoneName>& entry) {
        // Reading has just appended a null reference, so the record must exist before its fields
        // are read. When saving, the entries must not be null.
        if (io.IsReading())
            entry = New<UEModelSkinBoneName>();
        TransferFields(io, *entry);
    });
    return true;
}

template <class Io, class Record>
bool Transfer(Io io, Record& record) {
    // A load that breaks off keeps what was read so far, so after false the record may be half
    // filled.
    try {
        return io && TransferFields(io, record);
    } catch (const Error& error) {
        UELogMan::LogException(error);
        return false;
    }
}

} // namespace

bool UEModelSkinBoneName::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version), *this);
}

bool UEModelSkinBoneName::Load(const Ref<UETextFile>& file, uint32_t version) {
    return Transfer(LineTransfer(file, true), *this);
}

bool UEModelSkinBoneName::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file), *this);
}

bool UEModelSkinBoneName::Save(const Ref<UETextFile>& file) {
    return Transfer(LineTransfer(file, false), *this);
}

void UEModelSkinData::CreateSkinBones(const std::string& name, const List<std::string>& list) {
    const auto entry = New<UEModelSkinBoneName>();
    entry->Name = name;
    entry->BoneList = list;
    BoneNameList.Add(entry);
}

// `Version` stays as it was.
void UEModelSkinData::Clear() {
    SkinModelName.clear();
    BoneNameList.Clear();
}

bool UEModelSkinData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version), *this);
}

bool UEModelSkinData::Load(const Ref<UETextFile>& file, uint32_t version) {
    return Transfer(LineTransfer(file, true), *this);
}

bool UEModelSkinData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file), *this);
}

bool UEModelSkinData::Save(const Ref<UETextFile>& file) {
    return Transfer(LineTransfer(file, false), *this);
}

} // namespace RUDavado
