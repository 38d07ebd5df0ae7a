/*
 * Answers requests for built-in assets by name. `InitAssetMan` has to index the files below
 * "Assets/Resources" first, because outside the editor a name that is not in the index counts as
 * absent. A request is then answered from an existing record, loaded on the spot, or passed to the
 * loading queue, which calls back later. Loaded objects are filed as records that count
 * references. In editor mode both the index and the records are passed over.
 */
#include "resource/builtin/UEEditAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/LevelLoader.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "resource/UEResourceMan.h"
#include "resource/builtin/UEEditAssetLoadingMan.h"
#include "ui/control/UIResConfig.h"

namespace RUDavado {
namespace {

using Names = RUDavadoFileUtil;

constexpr char kHolderName[] = "_EditAssetMan";
constexpr char kInterfacePatterns[] = "*.template|*.png|*.mat|*.tga|*.ttf";

Ref<UEEditAssetLoadingMan> BuiltInQueue() {
    return RUDavadoRoot::ResMgrImp()->EditLoadingMan();
}

/// The names of the direct subfolders that hold built-in assets.
std::set<std::string> Subfolders(const std::string& folder) {
    std::set<std::string> names;
    // The store lists files only, so folders are read out of their paths. For "Assets/Resources"
    // `start` is 17; in "Assets/Resources/Audio/a.mp3" the next "/" is at 22, which gives "Audio".
    // A file directly in the folder has no further "/" and adds nothing.
    const size_t start = folder.size() + 1;
    for (const std::string& path : BuiltInStore::AssetPaths(folder)) {
        if (const size_t end = path.find('/', start); end != std::string::npos)
            names.insert(path.substr(start, end - start));
    }
    return names;
}

} // namespace

// A top folder that has no entry here is left out of the index, so its assets count as absent
// outside the editor. Folders whose names end in "Interface" need no entry, as `LoadInterface`
// handles them.
const OrderedMap<std::string, std::string> UEEditAssetMan::FileAndSearchPattern = {
    {"Animator", "*.anim"},
    {"AttackAction", "*.att.bytes"},
    {"Audio", "*.mp3|*.ogg"},
    {"Config", "*.txt|*.xml"},
    {"Data", "*.bytes"},
    {"Skeletal", "*.template"},
    {"Effect", "*.template|*.mat"},
    {"Convex", "*.cov.bytes"},
    {"Model", "*.mod.bytes|*.template|*.anim|*.controller|*.png|*.tga"},
    {"Movie", "*.template|*.mp4"},
    {"shader", "*.shader"},
    {"Texture", "*.png|*.tga"},
    {"KSequencerData", "*.template"},
    {"MapRes", "*.bytes|*.kelvo3d|*.mat"},
};

UEEditAssetMan::UEEditAssetMan(const Ref<UEDLCMan>& parent) : UEAssetMan(parent) {
    CreateUIPrefabRoot();
}

void UEEditAssetMan::CreateUIPrefabRoot() {
    // A holder left by an earlier manager goes first, together with the dialog copies below it, so
    // that one holder remains.
    for (const Handle<SceneObject>& root : SceneObject::Roots()) {
        if (root && root->Name() == kHolderName)
            UEGameObjectUtil::Destroy(root);
    }
    const Handle<SceneObject> holder = UEGameObjectUtil::NewGameObject(kHolderName);
    mUIPrefabRoot = SceneObject::Create("UIPrefabRoot", holder->GetTransform());
    mUIPrefabRoot->SetActive(false);
    // The holder is what gets kept across level changes, and the parent of the dialog copies stays
    // with it as its child.
    if (Application::IsPlaying())
        UEGameObjectUtil::DontDestroyOnLoad(holder);
}

// The answer is true even when no asset was found.
bool UEEditAssetMan::InitAssetMan() {
    LoadAllAssetPath("Assets/Resources");
    return true;
}

void UEEditAssetMan::LoadAllAssetPath(const std::string& folder) {
    for (const std::string& name : Subfolders(folder)) {
        if (name.ends_with("Interface"))
            LoadInterface(folder + "/" + name);
        else if (const std::string* patterns = FileAndSearchPattern.Find(name))
            LoadPerDir(folder + "/" + name, *patterns);
    }
}

void UEEditAssetMan::LoadInterface(const std::string& folder) {
    for (const std::string& name : Subfolders(folder)) {
        if (name.ends_with("Atlas") || name.ends_with("Dependency") || name.ends_with("Dialog"))
            LoadPerDir(folder + "/" + name, kInterfacePatterns);
    }
}

void UEEditAssetMan::LoadPerDir(const std::string& folder, const std::string& patterns) {
    const List<std::string> paths = BuiltInStore::AssetPaths(folder);
    for (const std::string& pattern : Text::Split(patterns, '|')) {
        // "*.att.bytes" becomes the ending ".att.bytes", which fits "Hit.ATT.BYTES" but not
        // "Hit.bytes".
        const std::string ending = Text::TrimStart(pattern, "*");
        for (const std::string& path : paths) {
            // The first path under a name stays; a later one with the same name, or the same file
            // under a second pattern, changes nothing.
            if (Text::EndsWithIgnoreCase(path, ending))
                mDicFilePath.TryAdd(Names::GetPathNameByPath(path), path);
        }
    }
}

bool UEEditAssetMan::HasAsset(const std::string& assetpathname) const {
    return !assetpathname.empty() && (RUDavadoRoot::IsEditor() || mDicFilePath.Contains(assetpathname));
}

// The callback may run before this returns: with null for an absent name, or with the object if it
// is on record or loaded on the spot. Only a queued request is answered later. True does not
// promise an object, since a load can still deliver null.
bool UEEditAssetMan::GetAsset(const std::string& assetpathname, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                              LOADPRIORITY priority, LOAD_ASYNC async) {
    const bool inEditor = RUDavadoRoot::IsEditor();
    if (!inEditor && !HasAsset(assetpathname)) {
        callback(assetpathname, nullptr);
        return false;
    }
    if (!inEditor && HasAssetLoaded(assetpathname)) {
        AnswerFromRecord(assetpathname, *GetLoadedAsset(assetpathname), callback, staytype);
        return true;
    }
    if (inEditor || async == LOAD_ASYNC::SYNC) {
        callback(assetpathname, LoadAssetSynchronous(assetpathname, ASSET_STAY_TYPE::USE_LIFE));
        return true;
    }
    // Joining the pending load saves a second read of the same file. The new request's priority is
    // not passed on to it.
    if (const Ref<UEEditAssetLoading> pending = GetEditAssetLoading(assetpathname)) {
        pending->ResetCallBackAndStayType(callback, staytype);
        return true;
    }
    UEEditAssetLoadParam request(this);
    request.Name = assetpathname;
    request.AddCallBackAction(callback);
    request.Priority = priority;
    request.StayType = staytype;
    request.AsyncType = async;
    return BuiltInQueue()->LoadAsset(request);
}

Ref<Object> UEEditAssetMan::LoadAssetSynchronous(const std::string& assetpathname, ASSET_STAY_TYPE staytype) {
    if (RUDavadoRoot::IsEditor())
        return GetObjectInResources(assetpathname);
    if (!HasAsset(assetpathname)) {
        UELogMan::LogError("LoadAssetSynchronous error not in resources : " + assetpathname);
        return nullptr;
    }
    // A name that is on record is answered without counting a reference, while the first load
    // below counts one.
    if (HasAssetLoaded(assetpathname))
        return GetLoadedAsset(assetpathname)->GetAsset(false);
    // The lookup cannot miss: the editor has been dealt with above, and outside it `HasAsset` is
    // true only for names in the index.
    const Ref<UEAsset> record = AddAsset(assetpathname, Internal_LoadResource(mDicFilePath.At(assetpathname)));
    if (!record) {
        UELogMan::LogError("LoadAssetSynchronous error the built-in store gave nothing for : " + assetpathname);
        return nullptr;
    }
    record->SetStayType(staytype);
    return record->GetAsset(true);
}

Ref<HostObject> UEEditAssetMan::Internal_LoadResource(const std::string& path) {
    // By its whole path, since files that differ only in their extension share a load path.
    const Ref<Asset> asset = BuiltInStore::LoadFile(path);
    // Anything else in the dialog folder, such as a picture, fails the cast and is returned as it
    // was loaded.
    const Ref<Template> dialog = path.starts_with("Assets/Resources/Interface/Dialog") ? As<Template>(asset) : nullptr;
    if (!dialog)
        return asset;
    // Creating the copy directly below the inactive parent keeps it from ever being active there.
    const Handle<SceneObject> copy = dialog->Instantiate(mUIPrefabRoot->GetTransform());
    copy->Name(dialog->Root()->Name());
    // The stripping is done on the copy, so the template in the store keeps its atlases and fonts.
    UEDialog::UIResConfig::RemoveUIPrefabAtlasAndFont(copy);
    return copy;
}

bool UEEditAssetMan::ReleaseAssetCallback(const std::string& assetpathname, const AssetCallback& func) {
    // Without a queue there is nothing to withdraw, and the answer is false.
    return BuiltInQueue() && BuiltInQueue()->ReleaseAssetCallback(assetpathname, func);
}

bool UEEditAssetMan::GetScene(const std::string& name, const SceneCallback& callback) {
    if (name.empty())
        return false;
    // The level is known by its bare file name, without folders or extension. Whether it exists is
    // not checked here, so true only means that the load was requested.
    const std::string level = Names::GetFileNameWithoutExtentByPathName(name);
    callback();
    LevelLoader::LoadAsync(level);
    return true;
}

Ref<HostObject> UEEditAssetMan::GetObjectInResources(const std::string& assetpathname) const {
    // The exact path is tried first because the load path has no extension and could yield a
    // neighbouring file. The second lookup serves names whose extension matches no file.
    if (const Ref<Asset> exact = BuiltInStore::LoadFile(Names::GetPathByName(assetpathname)))
        return exact;
    return BuiltInStore::Load(Names::GetResourcesLoadPathByName(assetpathname));
}

Ref<UEEditAssetLoading> UEEditAssetMan::GetEditAssetLoading(const std::string& assetpathname) const {
    return BuiltInQueue()->GetLoadAsset(assetpathname);
}

} // namespace RUDavado
