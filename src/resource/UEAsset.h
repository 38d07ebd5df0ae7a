#pragma once

#include "resource/AssetCallbackList.h"

namespace Host {
class HostObject;
}

namespace RUDavado {

class UEBundle;
class UETextFile;

/// An asset manager's record of one loaded asset. The manager owns it and reuses it under other names, so nobody keeps
/// a record across a callback. The count only decides when the record may go: its users share the object itself.
/// Main thread only.
///
/// What a request and its release use (stay type, count, free time and object) lies on the record's first line.
class UEAsset : public Object {
public:
    /// The seconds without a reference after which an unforced release may take a record.
    static inline int MAX_RELEASE_DELAY_TIME = 60;

    ASSET_STAY_TYPE AssetStayType = ASSET_STAY_TYPE::USE_LIFE;

private:
    int mReference = 0;
    /// The real time at which the count last fell to 0.
    float mFreeTime = 0;
    Ref<Object> mAsset;

public:
    /// Empty once released.
    std::string AssetName;

    UEAsset(const std::string& name, const Ref<HostObject>& asset);

    /// Model data and attack action files are parsed, and choose their own stay type. False when one does not parse.
    bool SetAsset(const Ref<HostObject>& asset);
    /// Takes any object as it is. False for null.
    bool SetAssetUnparsed(const Ref<Object>& asset);
    /// `addref` counts a reference only when there is an object to answer.
    Ref<Object> GetAsset(bool addref);

    /// Where the held object lies, counting nothing: a hint for reading it ahead, never to be used as the object.
    const void* ObjectAddress() const { return mAsset.GetStored(); }
    int GetReference() const { return mReference; }
    void ReleaseAssetReference();
    /// Starts the idle time, or stops it while there are references.
    void SetTime();
    /// Never lowers it.
    void SetStayType(ASSET_STAY_TYPE type);
    std::string GetBundleName() const;

    /// A forced release does not wait for the idle time.
    bool CanRelease(bool force) const;
    /// Lets the object go.
    void ReleaseAsset();
    /// Empties the record for reuse.
    void Release();
    /// Also destroys the object, unless it is a template.
    void ReleaseInGame();

    void AddCallBack(const AssetCallback& callback);
    void DelCallBack(const AssetCallback& callback);
    /// Answers the waiting callbacks, counting one reference for each that gets the object.
    void CallBack();

    // Records have blocks of memory of their own: see UEAsset.cpp.
    UE_NO_HOOK static void* operator new(size_t size);
    UE_NO_HOOK static void operator delete(void* address, size_t size);

    /// Writes one line, when the record holds an object.
    void SaveLoadedAssets(const Ref<UETextFile>& file) const;
    static void UnLoadUnUsedAssets();

private:
    static constexpr float kNotFree = -1;

    Weak<UEBundle> mBundle;
    Ref<AssetCallbackList> mLstCallback = New<AssetCallbackList>();
};

} // namespace RUDavado
