/*
 * Reads, writes and edits the list of records that makes up one attack asset. A file holds a
 * version, a count, and for each record its kind followed by its body. The LoadData calls go
 * through LoadAndClose, which empties the object, runs Load, turns exceptions into false and
 * closes the file; LoadDataFromBytes adds the logging. Loaded and cloned records come from the
 * free lists behind UEMonoHelperUtil, and OnResetClass gives records back there.
 */
#include "attack/data/UEAttackActionData.h"

#include "core/UELogMan.h"
#include "core/UEMonoHelperUtil.h"
#include "files/FieldTransfer.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UEBinaryFile.h"
#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "model/data/UEModelData.h"

namespace RUDavado {

Ref<UEAttackActionData> UEAttackActionData::LoadAttackActionDataByPathForEdit(const std::string& path) {
    const auto data = New<UEAttackActionData>();
    return data->LoadData(path) ? data : nullptr;
}

bool UEAttackActionData::Load(const Ref<UEBinaryFile>& fs, uint32_t maxVersion) {
    FieldTransfer io = FieldTransfer::Reading(fs, maxVersion);
    if (!io)
        return false;
    io(mVersion);
    // A newer layout may have fields unknown here, and no length is stored by which to skip them.
    // An equal version passes: with a maximum of 15, a 15 loads and a 16 is refused.
    if (mVersion > maxVersion) {
        UELogMan::LogError("load attackaction data error version is bigger than define !");
        mReadError = fmt::format("its version {} is newer than {}", mVersion, maxVersion);
        return false;
    }
    LstData.Clear();
    int32_t count = 0;
    io(count);
    bool loaded = true;
    for (int i = 0; i < count; ++i) {
        auto type = UEAttackActionType::None;
        io(type);
        const Ref<UEAttackActionComponentData> record = UEMonoHelperUtil::GetAttackCompDataClass(type);
        // The size of a body follows from its kind, so after an unknown kind the next record
        // cannot be found and reading has to stop.
        if (!record) {
            mReadError =
                fmt::format("component {} is of the kind {}, which there is not", i + 1, static_cast<int>(type));
            return false;
        }
        // Added before it is read, so that a record whose Load throws is in the list and the next
        // OnResetClass gives it back.
        LstData.Add(record);
        // Load stands first in the condition so that it runs for each record, even after a
        // failure. Only the first failure is noted: if components 2 and 4 fail, the message names
        // 2.
        if (!record->Load(fs, mVersion) && loaded) {
            mReadError = fmt::format("component {} cannot be read", i + 1);
            loaded = false;
        }
    }
    return loaded;
}

bool UEAttackActionData::Save(const Ref<UEBinaryFile>& fs) {
    FieldTransfer io = FieldTransfer::Writing(fs);
    if (!io)
        return false;
    uint32_t version = UEModelDataVersion::ATTACKACTION_DATA_VERSION;
    io(version);
    bool saved = true;
    io.Items(LstData, [&](const Ref<UEAttackActionComponentData>& record) {
        UEAttackActionType type = record->AttackType();
        io(type);
        // The &= still calls Save after an earlier record has failed, where a short-circuiting &&
        // would skip it.
        saved &= record->Save(fs);
    });
    return saved;
}

bool UEAttackActionData::LoadAndClose(const Ref<UEBinaryFile>& fs) {
    // Load merely clears the list, so records of an earlier load have to go back to their free
    // lists here.
    OnResetClass();
    mReadError.clear();
    bool loaded = false;
    try {
        loaded = Load(fs, UEModelDataVersion::ATTACKACTION_DATA_VERSION);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        mReadError = error.what();
    }
    // Reached after success, failure and a caught exception alike, so callers do not close the
    // file themselves.
    fs->Close();
    return loaded;
}

bool UEAttackActionData::LoadData(const Bytes& bytes) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    return file->OpenRead(bytes) && LoadAndClose(file);
}

bool UEAttackActionData::LoadData(const std::string& path) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    return file->OpenRead(path) && LoadAndClose(file);
}

bool UEAttackActionData::LoadDataFromBytes(const std::string& name, const Ref<Object>& obj) {
    const Ref<TextAsset> text = As<TextAsset>(obj);
    if (!text) {
        UELogMan::LogMsg("load att data error: obj == null " + name);
    } else if (text->Contents().empty()) {
        UELogMan::LogMsg("load att data error: tasset.bytes == null " + name);
    } else if (!LoadData(text->Contents())) {
        UELogMan::LogMsg("load att loaddata error: " + name);
        UELogMan::LogError(fmt::format("the attack file {} cannot be read: {}", name, mReadError));
    } else {
        return true;
    }
    // A failed read may have left some records in the list; this returns them, so the caller finds
    // the object empty.
    OnResetClass();
    return false;
}

bool UEAttackActionData::SaveData(const std::string& name) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    if (!file->Open(RUDavadoFileUtil::GetPathByName(name, true), OPEN_MODE::OPEN_WRITE_CREATE))
        return false;
    const bool saved = Save(file);
    file->Close();
    return saved;
}

bool UEAttackActionData::CloneData(const Ref<UEAttackActionData>& other) {
    if (!other)
        return false;
    bool cloned = true;
    // The copies are gathered apart and assigned at the end, so the list being walked stays
    // unchanged even when the other is this object.
    List<Ref<UEAttackActionComponentData>> copies;
    for (const Ref<UEAttackActionComponentData>& record : other->LstData) {
        const Ref<UEAttackActionComponentData> copy = UEMonoHelperUtil::GetAttackCompDataClass(record->AttackType());
        cloned &= copy->CloneData(record);
        copies.Add(copy);
    }
    mVersion = other->mVersion;
    LstData = copies;
    return cloned;
}

void UEAttackActionData::OnResetClass() {
    mVersion = 0;
    // Raised even when the list is empty: a new object stands at 1, and its first read makes it 2
    // before any record arrives.
    ++mGeneration;
    // The exchange empties the list before the first record is handed over, so no record can be
    // reached through it once it is back in a free list.
    for (const Ref<UEAttackActionComponentData>& record : std::exchange(LstData, {}))
        UEMonoHelperUtil::AddAttackCompDataClass(record);
}

Ref<UEAttackActionComponentData> UEAttackActionData::AddComponent(UEAttackActionType type) {
    const Ref<UEAttackActionComponentData> record = UEAttackActionComponentData::CreateAttackActionData(type);
    if (record)
        LstData.Add(record);
    return record;
}

Ref<UEAttackActionComponentData> UEAttackActionData::GetComponent(int index) const {
    return index >= 0 && index < LstData.Count() ? LstData[index] : nullptr;
}

Ref<UEAttackActionComponentData> UEAttackActionData::DelComponent(int index) {
    const Ref<UEAttackActionComponentData> record = GetComponent(index);
    // The record goes to the caller and not to a free list, and the indices of those behind it
    // drop by one.
    if (record)
        LstData.RemoveAt(index);
    return record;
}

List<std::string> UEAttackActionData::GetAttackActionEffectRefLst() const {
    List<std::string> names;
    for (const Ref<UEAttackActionComponentData>& record : LstData) {
        for (const std::string& name : record->GetEffectPathName())
            names.Add(name);
    }
    return names;
}

} // namespace RUDavado
