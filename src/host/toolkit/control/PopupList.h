#pragma once

#include "host/math/Color.h"
#include "host/object/Component.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

class Atlas;
class BitmapFont;
class Font;

/// A click on it opens a list of texts below its widget; a click on one of those chooses it. Main thread only.
class UE_SCRIPT PopupList : public Component, public PointerHandler {
public:
    UE_SAVED List<std::string> items;
    UE_SAVED Handle<Atlas> atlas;
    UE_SAVED std::string backgroundSprite;
    /// Of the two, the bitmap font counts first.
    UE_SAVED Ref<Font> font;
    UE_SAVED Handle<BitmapFont> bitmapFont;
    UE_SAVED int fontSize = 20;
    UE_SAVED int padding = 6;
    UE_SAVED Color textColor = Color::White();
    Event<void()> onChange;

    /// The font of either kind.
    UE_PROPERTY Ref<HostObject> AnyFont() const;
    UE_PROPERTY void AnyFont(const Ref<HostObject>& value);
    UE_PROPERTY const std::string& Value() const { return mValue; }
    UE_PROPERTY void Value(const std::string& value);
    UE_PROPERTY bool IsOpen() const { return static_cast<bool>(mPopup); }
    void Open();
    void Close();

protected:
    void OnClick() override;
    void OnDisable() override { Close(); }

private:
    /// Makes a touch area that closes the list, choosing `item` if there is one.
    Handle<SceneObject> AddEntry(const std::optional<std::string>& item);

    UE_SAVED std::string mValue;
    Handle<SceneObject> mPopup;
};

/// A part of an open popup list, which adds it by itself.
class PopupListEntry : public Component, public PointerHandler {
public:
    Handle<PopupList> list;
    std::optional<std::string> item;

    void OnClick() override;
};

} // namespace Host
