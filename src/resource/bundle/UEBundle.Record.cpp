// A bundle's record in the bundle map, and the questions that its fields answer.

#include "resource/bundle/UEBundle.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "host/asset/AssetPath.h"
#include "host/text/Strings.h"
#include "resource/bundle/BundleMapFields.h"
#include "resource/bundle/UEBundleCoder.h"

namespace RUDavado {
namespace {

using Names = RUDavadoFileUtil;

// The first map version that has each field.
constexpr uint32_t kVersionWithDependencyClass = 6;
constexpr uint32_t kVersionWithBuildType = UEResourceDef::BUNDLE_VERSION;
constexpr uint32_t kVersionWithLanguage = UEResourceDef::BUNDLE_VERSION_AMERICA;

// In these masks bit n, counted from the right, admits build type n. `kAllTypesMask` admits 0 to
// 4, `kHighInterfaceMask` 0, 1 and 4, and `kLowInterfaceMask` 0, 2 and 3.
constexpr int kAllTypesMask = 0b11111;
constexpr int kHighInterfaceMask = 0b10011;
constexpr int kLowInterfaceMask = 0b01101;

// Turns "Assets/Resources/Interface/Dialog/a.template" into
// "Assets/Resources/BundleInterface/Dialog/a.template". A path without that beginning stays the
// same.
std::string SplitInterfacePath(const std::string& loadPath) {
    return Text::Replace(loadPath, "Assets/Resources/Interface", "Assets/Resources/BundleInterface");
}

} // namespace

// False has two meanings: the record could not be read, or it was read but its build type is not
// in the mask. Only the first is logged and leaves `mDamaged` set.
bool UEBundle::LoadBundleInfo(const Ref<UEFile>& file, uint32_t version, int mask) {
    if (Load(file, version))
        return IsBundleType(mask);
    UELogMan::LogError(" LoadBundleInfo LoadBinary bitem load fail Error " + BundleName);
    return false;
}

bool UEBundle::Load(const Ref<UEFile>& file, uint32_t version) {
    // The record counts as damaged until it has been read to its end, so an exception or a null
    // file leaves the mark in place. After a failure the fields may be partly filled.
    mDamaged = true;
    if (!file)
        return false;
    try {
        ReadRecord(file, version);
        mDamaged = false;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    return !mDamaged;
}

// `WriteRecord` writes the same fields in the same order under the same version checks. A new
// field needs a first version of its own and the same place in both methods, or everything after
// it is misread.
void UEBundle::ReadRecord(const Ref<UEFile>& file, uint32_t version) {
    BundleMapFields fields(file);
    // Loading a record a second time must not append to the old entries.
    mAssetsLst.Clear();
    BundleName = fields.ReadText();
    // The coded file name is not stored in the map but worked out anew from the bundle's name.
    EncodeBundleName = UEBundleCoder::FileNameOf(BundleName);
    StayType = fields.ReadEnum<ASSET_STAY_TYPE>();
    // The stored value must be read even where it is replaced, to reach the next field. With
    // `USE_LIFE` in its place, `NeedLoadInInit` holds only for dependent packages.
    if (RUDavadoRoot::IsLowMemoryIphone())
        StayType = ASSET_STAY_TYPE::USE_LIFE;
    if (version >= kVersionWithDependencyClass)
        BundleState = fields.ReadEnum<BUNDLE_STATE>();
    if (version >= kVersionWithBuildType)
        UIBuildType = fields.ReadNumber();
    if (version >= kVersionWithLanguage)
        CurrentLanguage = fields.ReadText();
    // The entries come last because `ReadEntry` needs the build type read above.
    for (int left = fields.ReadCount(); left > 0; --left)
        mAssetsLst.Add(ReadEntry(fields.ReadText(), version));
}

AssetPathNameInfo UEBundle::ReadEntry(const std::string& storedPath, uint32_t version) const {
    AssetPathNameInfo entry;
    entry.AssetPathName = Names::msResourcesPath + storedPath;
    entry.AssetLoadPathName = Names::GetPathByName(entry.AssetPathName);
    if (version < kVersionWithBuildType)
        return entry;
    if (IsSplitUIBundle()) {
        entry.AssetLoadPathName = SplitInterfacePath(entry.AssetLoadPathName);
    } else if (UIBuildType == Names::UI_LOW_TEXTURES_BUNDLE_TYPE &&
               AssetPath::Stem(entry.AssetLoadPathName).ends_with(Names::LOWVER)) {
        // The name loses "_low" while the load path keeps it. A request for "a.png" is thus
        // answered with the file "a_low.png".
        entry.AssetPathName = Text::Replace(entry.AssetPathName, Names::LOWVER, "");
    }
    return entry;
}

// False can come from a null file, an exception or an entry without a name. What was written
// before the failure stays in the file, so the caller must not use it as a complete map.
bool UEBundle::Save(const Ref<UEFile>& file, uint32_t version) const {
    if (!file)
        return false;
    try {
        return WriteRecord(file, version);
    } catch (const std::exception& error) {
        UELogMan::LogErrorInEitorPack("save bundle error: " + BundleName);
        UELogMan::LogException(error);
        return false;
    }
}

bool UEBundle::WriteRecord(const Ref<UEFile>& file, uint32_t version) const {
    BundleMapFields fields(file);
    fields.WriteText(BundleName);
    fields.WriteEnum(StayType);
    if (version >= kVersionWithDependencyClass)
        fields.WriteEnum(BundleState);
    if (version >= kVersionWithBuildType)
        fields.WriteNumber(UIBuildType);
    if (version >= kVersionWithLanguage)
        fields.WriteText(CurrentLanguage);
    fields.WriteNumber(mAssetsLst.Count());
    for (const AssetPathNameInfo& entry : mAssetsLst) {
        // Reading has taken "_low" out of a stand-in's name; only its load path still has it.
        const bool standIn = UIBuildType == Names::UI_LOW_TEXTURES_BUNDLE_TYPE;
        // The name is rebuilt from the load path by turning "/" back into "&", so that "a_low.png"
        // is stored again and the next reading can recognise it.
        const std::string name = standIn ? Text::Replace(entry.AssetLoadPathName, '/', '&') : entry.AssetPathName;
        const std::string storedPath = Text::Replace(name, Names::msResourcesPath, "");
        if (storedPath.empty()) {
            UELogMan::LogError("save bundleinfomap data ex  changeAssetPathName  null!!!");
            return false;
        }
        fields.WriteText(storedPath);
    }
    return true;
}

void UEBundle::AddAssetDic(AssetLookup& lookup, bool logDuplicates) {
    for (const AssetPathNameInfo& entry : mAssetsLst) {
        // `TryAdd` stands first so that it runs even when duplicates are not to be logged. An
        // asset in two bundles stays with the one that was added first, so the order of the calls
        // decides.
        if (!lookup.TryAdd(entry.AssetPathName, this) && logDuplicates) {
            UELogMan::LogError(fmt::format("bundle add asset dic error: is in dic of {} bundlename:{}",
                                           entry.AssetPathName, BundleName));
        }
    }
}

// False means that the name is already listed. The build type must be set before the first call,
// since it decides the load path here and is not applied to entries afterwards.
bool UEBundle::AddFile(const std::string& assetname) {
    if (HasAsset(assetname))
        return false;
    const std::string path = Names::GetPathByName(assetname);
    mAssetsLst.Add({.AssetPathName = assetname,
                    .AssetPathNameHash = RUDavadoUtil::GetStringHashCode(assetname),
                    .AssetLoadPathName = IsSplitUIBundle() ? SplitInterfacePath(path) : path});
    return true;
}

// The assets are compared in order, so the same ones in another order make the bundles unequal.
// Case is ignored in names, and neither the language nor the load paths are compared.
bool UEBundle::Equal(const Ref<UEBundle>& other) const {
    return other && Names::StringEqualsIgnoreCase(BundleName, other->BundleName) && StayType == other->StayType &&
           BundleState == other->BundleState && UIBuildType == other->UIBuildType &&
           std::ranges::equal(mAssetsLst, other->mAssetsLst, Names::StringEqualsIgnoreCase,
                              &AssetPathNameInfo::AssetPathName, &AssetPathNameInfo::AssetPathName);
}

bool UEBundle::HasAsset(const std::string& assetname) const {
    // An entry whose load path is empty counts as absent, because the lookup answers a miss with
    // an empty text too.
    return !GetAssetPathNameForLoad(assetname).empty();
}

std::string UEBundle::GetAssetPathNameForLoad(const std::string& assetname) const {
    // The search is linear and, unlike `Equal`, minds the case.
    const auto entry = std::ranges::find(mAssetsLst, assetname, &AssetPathNameInfo::AssetPathName);
    return entry == mAssetsLst.end() ? std::string() : entry->AssetLoadPathName;
}

bool UEBundle::IsBundleType(int mask) const {
    return IsTypeInMask(mask, UIBuildType);
}

bool UEBundle::IsTypeInMask(int mask, int type) {
    // For the mask 0b10011, type 4 shifts it to 1 and is admitted; type 2 shifts it to 0b100,
    // whose last bit is 0, and is refused. The remainder keeps the shift below 32, where it is
    // defined: type -1 looks at bit 31.
    return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(type) % 32)) & 1;
}

int UEBundle::GetBundleMask() {
    // The channel is asked first, so there even an iPhone with little memory gets the high
    // interface.
    if (RUDavadoUtil::IsAmericaChannel())
        return kHighInterfaceMask;
    return RUDavadoRoot::IsIosLowMemoryIphone() ? kLowInterfaceMask : kHighInterfaceMask;
}

int UEBundle::GetBundleVersionMask(int type) {
    if (type == Names::UI_DEFAULT_BUNDLE_TYPE)
        return kAllTypesMask;
    return type == Names::UI_LOW_BUNDLE_TYPE ? kLowInterfaceMask : kHighInterfaceMask;
}

bool UEBundle::IsSplitUIBundle() const {
    return UIBuildType == Names::UI_LOW_BUNDLE_TYPE || UIBuildType == Names::UI_MULTI_LANGAGE_BUNDLE_TYPE;
}

bool UEBundle::IsTheSameLanguage() const {
    // Without a list of languages there is nothing to tell apart, and every bundle fits.
    List<std::string> codes = UELanguage::GetMultiLanguagePath(false).value_or(List<std::string>());
    if (codes.empty())
        return true;
    codes.Add(UELanguage::LAN_ZH_CN);
    const std::string current = UELanguage::GetCurLanguage();
    // A bundle is refused only if its name contains the folder of a language other than the
    // current one, so bundles that name no language pass. The folder is compared in lower case,
    // which is how `BundlePublisher` writes it into the map.
    return std::ranges::none_of(codes, [&](const std::string& code) {
        return code != current && Text::Contains(BundleName, Text::ToLower(UELanguage::LANGUAGE_ + code));
    });
}

bool UEBundle::NeedLoadInInit() const {
    return IsDependentPackage() || StayType == ASSET_STAY_TYPE::GAME_LIFE;
}

bool UEBundle::IsNotUnLoadPackage() const {
    return BundleState == BUNDLE_STATE::NOT_UNLOAD_NO_DEPENDENT_PACKAGE ||
           BundleState == BUNDLE_STATE::NOT_UNLOAD_DEPENDENT_PACKAGE ||
           BundleState == BUNDLE_STATE::NOT_UNLOAD_AND_LOADASSET_DEPENDENT_PACKAGE;
}

bool UEBundle::IsDependentPackage() const {
    // This relies on the order of the enumerators: a state with a value above `DEPENDENT_PACKAGE`
    // counts as dependent too, and `NeedLoadInInit` then includes it.
    return BundleState >= BUNDLE_STATE::DEPENDENT_PACKAGE;
}

} // namespace RUDavado
