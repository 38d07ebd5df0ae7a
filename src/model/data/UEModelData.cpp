/*
 * Holds everything a model file describes: scale, part records, size and actions. Each way of
 * loading or saving ends in Transfer, which settles the version first and then runs through the
 * parts in a fixed order. InitClass must come before that, because it creates the size and action
 * objects that Transfer uses unchecked. Records come from a pool through AddModelCompData and go
 * back in Release, which the whole-file loaders call before they read.
 */
#include "model/data/UEModelData.h"

#include "action/UEActionManData.h"
#include "client/RUDavadoRoot.h"
#include "core/UEMonoHelperUtil.h"
#include "files/KeyedTransfer.h"
#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"
#include "host/asset/TextAsset.h"
#include "host/reflect/EnumNames.h"
#include "model/UEEntityModel.h"
#include "model/data/UEModelAABBData.h"

namespace RUDavado {
namespace {

constexpr uint32_t kConvexListVersion = 17;

/// In the order of the file.
constexpr UEMODEL_TYPE kRecordTypes[] = {UEMODEL_TYPE::SKELETON,  UEMODEL_TYPE::SKIN, UEMODEL_TYPE::ATTACH,
                                         UEMODEL_TYPE::ANIMATION, UEMODEL_TYPE::NODE, UEMODEL_TYPE::DYNCOV};

/// Runs `use` on the file at `path`, and logs what it throws. False when the file does not open.
template <class File, class Use>
bool WithFile(const std::string& path, OPEN_MODE mode, Use use) {
    try {
        const auto file = New<File>(Encoding::Utf16());
        // `use` runs only on an open file. Its own result counts too, so a file that opens but is
        // refused, for example for its version, gives false as well.
        const bool done = file->Open(path, mode) && use(file);
        file->Close();
        return done;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

Ref<UEModelData> NewUnpooledData() {
    const auto data = New<UEModelData>();
    // No model is attached, but the call is still needed for the size and action objects.
    data->InitClass(nullptr);
    return data;
}

} // namespace

UEModelData::UEModelData() = default;
UEModelData::~UEModelData() = default;

Ref<UEModelData> UEModelData::LoadData(const std::string& name, const Ref<Object>& asset,
                                       const Ref<UEEntityModel>& model) {
    // An asset that is already model data is handed back as it is: `model` is not attached to it,
    // and the caller shares it with whoever else holds the asset.
    if (const Ref<UEModelData> parsed = As<UEModelData>(asset))
        return parsed;
    const Ref<UEModelData> data = UEMonoHelperUtil::GetModelDataClass();
    data->InitClass(model);
    if (data->LoadDataFromBytes(name, asset))
        return data;
    // Data that failed to load goes back to the pool it came from.
    UEMonoHelperUtil::AddModelDataClass(data);
    return nullptr;
}

List<Ref<UEModelCompData>> UEModelData::GetModelCompDataLst(UEMODEL_TYPE type) const {
    // Filters a copy, so the model's own list is untouched, though the records in it are shared.
    // Their relative order is kept, and with it the order in which they are saved.
    List<Ref<UEModelCompData>> records = mListObjectComponent;
    records.RemoveAll([type](const Ref<UEModelCompData>& record) { return record->ModelType() != type; });
    return records;
}

std::optional<OrderedMap<std::string, List<std::string>>> UEModelData::GetActionEffectRefDic() const {
    if (!mActionData)
        return std::nullopt;
    return mActionData->GetActionEffectRefDic();
}

void UEModelData::InitClass(const Ref<UEEntityModel>& model) {
    // Data from the pool may still have both objects from its last use, so they are made only when
    // absent.
    if (!mAABBInfo)
        mAABBInfo = New<UEModelAABBData>(this);
    if (!mActionData)
        mActionData = New<UEActionManData>();
    mActionData->InitClass(model);
    ModelImplement = model;
    // In the editor the model also gets a link back to its data.
    if (model && RUDavadoRoot::IsEditor())
        model->ModelData(this);
}

void UEModelData::Release() {
    if (mActionData)
        mActionData->ClearActionLst();
    // The list is emptied before the records are pooled, so this object no longer refers to a
    // record that may be handed out again.
    for (const Ref<UEModelCompData>& record : std::exchange(mListObjectComponent, {}))
        UEMonoHelperUtil::AddModelCompDataClass(record);
}

void UEModelData::OnResetClass() {
    mScale = 1;
    ModelImplement.Reset();
    // Empties the action list but keeps the action object, as well as the size object, for the
    // next InitClass.
    Release();
    if (mActionData)
        mActionData->OnResetClass();
}

bool UEModelData::Transfer(KeyedTransfer file) {
    if (!file)
        return false;
    // A writer puts out the current version, and a reader overwrites it with the file's. Only
    // reading changes `mVersion`, so saving old data does not alter it.
    uint32_t version = UEModelDataVersion::MODEL_DATA_VERSION;
    file("MODEL_DATA_VERSION", version);
    if (file.IsReading())
        mVersion = version;
    // A newer layout is unknown here, so reading stops before any record is touched. A writer
    // cannot get here, as its version equals the limit.
    if (version > UEModelDataVersion::MODEL_DATA_VERSION) {
        UELogMan::LogError("Entity load mod error because of version > MODEL_DATA_VERSION : " +
                           (ModelImplement ? ModelImplement->GetModelPath() : ""));
        return false;
    }

    // Load and LoadText start at version 0 because the real one is known only after the first
    // field. From here on the version checks in the records see the file's own.
    KeyedTransfer io = file.AtVersion(version);
    io("mScale", mScale);
    if (io.IsReading())
        mListObjectComponent.Clear();
    for (const UEMODEL_TYPE type : kRecordTypes) {
        // A binary file of version 16 has no block for this type, and reading one would take the
        // size data that follows for a count. Text files are not held to the version.
        if (type != UEMODEL_TYPE::DYNCOV || io.IsText() || io.Since(kConvexListVersion))
            TransferRecords(io, type);
    }
    // The size data precedes the actions in the file; if it fails, the actions are not read.
    return mAABBInfo->Transfer(io) && mActionData->Transfer(io);
}

bool UEModelData::TransferRecords(KeyedTransfer io, UEMODEL_TYPE type) {
    if (!io)
        return false;
    // Needed for writing only. When reading, AddModelCompData extends the model's own list, and
    // this copy does not follow. `type` must be one that yields a record, since the loop uses it
    // at once.
    const List<Ref<UEModelCompData>> held = GetModelCompDataLst(type);
    const int count = io.Count("Count-" + EnumName(type), held.Count());
    for (int i = 0; i < count; ++i)
        (io.IsReading() ? AddModelCompData(type) : held[i])->Transfer(io);
    return true;
}

bool UEModelData::Load(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Reading(file, 0));
}

bool UEModelData::LoadText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Reading(file, 0));
}

bool UEModelData::LoadComp(const Ref<UEBinaryFile>& file, uint32_t version, UEMODEL_TYPE type) {
    // A single block carries no version, so the caller has to supply it. The records read are
    // added to those already held.
    return TransferRecords(KeyedTransfer::Reading(file, version), type);
}

bool UEModelData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEModelData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEModelData::SaveComp(const Ref<UEBinaryFile>& file, UEMODEL_TYPE type) {
    return TransferRecords(KeyedTransfer::Writing(file), type);
}

bool UEModelData::LoadDataFromBytes(const std::string& name, const Ref<Object>& asset) {
    const Ref<TextAsset> text = As<TextAsset>(asset);
    if (!text) {
        UELogMan::LogError("load model data error: obj == null " + name);
        return false;
    }
    if (text->Contents().empty()) {
        UELogMan::LogError("load model data error: TextAsset.bytes == null " + name);
        return false;
    }
    // Damaged data throws while it is read. Here that becomes a logged failure, whereas
    // LoadDataByBytes lets the exception through.
    try {
        return LoadDataByBytes(text->Contents());
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool UEModelData::LoadDataByBytes(const Bytes& bytes) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    if (!file->OpenRead(bytes))
        return false;
    // Comes after the open, so bytes that cannot be opened leave the present content alone. It
    // comes before the load because Transfer only clears the list, which would drop the old
    // records without pooling them.
    Release();
    return Load(file);
}

bool UEModelData::LoadModelByPath(const std::string& path) {
    return WithFile<UEBinaryFile>(path, OPEN_MODE::OPEN_READ, [this](const auto& file) {
        Release();
        return Load(file);
    });
}

bool UEModelData::LoadModelByPathAsText(const std::string& path) {
    return WithFile<UEEditTextFile>(path, OPEN_MODE::OPEN_READ, [this](const auto& file) {
        Release();
        return LoadText(file);
    });
}

bool UEModelData::SaveModelByPath(const std::string& path) {
    return WithFile<UEBinaryFile>(path, OPEN_MODE::OPEN_WRITE_CREATE, [this](const auto& file) { return Save(file); });
}

bool UEModelData::SaveModelByPathAsText(const std::string& path) {
    return WithFile<UEEditTextFile>(path, OPEN_MODE::OPEN_WRITE_CREATE,
                                    [this](const auto& file) { return SaveText(file); });
}

Ref<UEModelData> UEModelData::LoadModelDataByPathForEdit(const std::string& path) {
    const Ref<UEModelData> data = NewUnpooledData();
    return data->LoadModelByPath(path) ? data : nullptr;
}

Ref<UEModelData> UEModelData::LoadModelDataByPathAsText(const std::string& path) {
    const Ref<UEModelData> data = NewUnpooledData();
    return data->LoadModelByPathAsText(path) ? data : nullptr;
}

Ref<UEModelCompData> UEModelData::AddModelCompData(UEMODEL_TYPE type) {
    const Ref<UEModelCompData> record = UEMonoHelperUtil::GetModelCompDataClass(type);
    if (record) {
        // Set before the record is filled, because a record finds the edited model through this
        // link, as an animation record does for its clip configuration.
        record->ModelData = this;
        AddCompData(record);
    }
    return record;
}

void UEModelData::AddCompData(const Ref<UEModelCompData>& record) {
    // Neither sets the record's `ModelData` nor asks CanAddCompData; both are up to the caller.
    if (record)
        mListObjectComponent.Add(record);
}

void UEModelData::DelData(int index) {
    // An index out of range is ignored. The removed record is let go, not pooled.
    if (mListObjectComponent.HasIndex(index))
        mListObjectComponent.RemoveAt(index);
}

bool UEModelData::CanAddCompData(const Ref<UEModelCompData>& record) const {
    // With one skin record held, a second is accepted only if its `CanMulity` is true. The first
    // of its type is accepted either way.
    return record && (record->CanMulity() || GetModelCompDataLst(record->ModelType()).empty());
}

bool UEModelData::CloneData(const Ref<UEModelData>& other) {
    if (!other)
        return false;
    mVersion = other->mVersion;
    mScale = other->mScale;
    // Walks a copy of the list, since cloning data onto itself would otherwise extend the list
    // under the loop. The copies are added to the records already here, which are not released.
    for (const Ref<UEModelCompData>& source : List(other->mListObjectComponent)) {
        // The copy is in the list before it is filled, so one that cannot take over its source is
        // removed again. This does not make the whole clone fail.
        if (const Ref<UEModelCompData> copy = AddModelCompData(source->ModelType()); copy && !copy->CloneData(*source))
            mListObjectComponent.Remove(copy);
    }
    return mAABBInfo->CloneData(*other->mAABBInfo) && mActionData->CloneData(other->mActionData);
}

void UEModelData::PlayAnimByClipNameInEditor(const std::string& clip) {
    if (ModelImplement)
        ModelImplement->PlayAnimByClipNameInEditor(clip);
}

} // namespace RUDavado
