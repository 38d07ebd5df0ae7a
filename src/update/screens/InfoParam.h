#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEVersionBase;

/// The phase that the update screen shows.
enum class UpdateSession : int32_t {
    Connecting,
    Updating,
    /// The update is over, and the game is being loaded.
    Login,
    Init,
};

enum class UPDATE_MESSAGE_TYPE : int32_t { UPDATE_NONE, UPDATE_HINT, UPDATE_ERROR };

enum class MB_STYLE : int32_t { OK, OK_CANCEL };

enum class MB_BUTTON : int32_t { CANCLE, OK };

/// Takes the clicked button and the three values that the message box was given.
using DelegateMsgBox = Delegate<void(MB_BUTTON, const Ref<Object>&, const Ref<Object>&, const Ref<Object>&)>;

/// Given to the message box as its first value, these are the frames of its face.
struct UE_SCRIPT EmotionNames : Object {
    List<std::string> names;
};

/// A content version as the update screen shows it.
class UE_SCRIPT UE_NO_HOOK VersionInfo : public Object {
public:
    int mVersion = 0;
    int mBranchVersion = 0;
    int mSepVersion = 0;
    int mGameID = 0;

    /// Leaves the game id alone.
    void InitWithAssetVersion(const Ref<UEVersionBase>& manifest);
    void InitWithAssetVersionAndDefaultGameID(const Ref<UEVersionBase>& manifest, int defaultGameID);
    bool ExistVersionInfo() const { return mVersion > 0; }
    /// `format` with a text such as "802.3.5.120" in place of "{0}".
    std::string GetVersionString(const std::optional<std::string>& format) const;
};

/// All that the update screen shows. `UEUpdate` owns it, and hands it to the screen in every tick.
class UE_SCRIPT UE_NO_HOOK InfoParam : public Object {
public:
    UpdateSession Session = UpdateSession::Connecting;
    std::string CenterNotice;
    std::string BottomNotice;
    Ref<VersionInfo> LocalVersionInfo = New<VersionInfo>();
    Ref<VersionInfo> ServerVersionInfo = New<VersionInfo>();

    /// Whether posting a message shows the box or hides it.
    bool ShowMessage = false;
    std::string MessageTitle;
    /// The message's body.
    std::string MessageTest;
    MB_STYLE MStyle = MB_STYLE::OK;
    DelegateMsgBox Delegate;
    Ref<Object> Info1;
    /// Anything but `UPDATE_NONE` posts the message; the screen sets it back.
    UPDATE_MESSAGE_TYPE MessageType = UPDATE_MESSAGE_TYPE::UPDATE_NONE;

    /// An analytics point that waits to be sent.
    std::string BreakPointKey;
    std::string BreakPointData;
    /// The current step of loading the game.
    std::string ShowText;
    std::string ButtonNO;
    std::string ButtonYes;
    std::string ButtonOK;
    std::string ButtonCancel;
    std::string ButtonOKCenter;

    // The running updater's figures: bytes, or a percentage of 100 in the phase `Login`.
    UE_PROPERTY int64_t TotalSize() const;
    UE_PROPERTY int64_t CurrentSize() const;
};

} // namespace UE::Update
