/*
 * Builds a popup from scratch each time it opens and destroys it on closing. Every touch area in
 * it is a PopupListEntry that points back to the list: those with an item set the value, and the
 * one without only closes. The popup's own panel holds the areas, the labels and a background
 * sized to the rows.
 */
#include "host/toolkit/control/PopupList.h"

#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"

namespace Host {
namespace {

/// Above every dialog.
constexpr int kPopupDepth = 1000000;

} // namespace

Ref<HostObject> PopupList::AnyFont() const {
    return bitmapFont ? Ref<HostObject>(bitmapFont) : Ref<HostObject>(font);
}

void PopupList::AnyFont(const Ref<HostObject>& value) {
    font = As<Font>(value);
    bitmapFont = As<BitmapFont>(value);
}

// The text is not checked against `items`. Assigning the present value again fires nothing.
void PopupList::Value(const std::string& value) {
    if (std::exchange(mValue, value) != value)
        onChange();
}

Handle<SceneObject> PopupList::AddEntry(const std::optional<std::string>& item) {
    const Handle<SceneObject> object = SceneObject::Create(item.value_or("Outside"), mPopup->GetTransform());
    object->AddComponent<BoxCollider>()->size = Vector3(1, 1, 0) * Widget::kLargestSize;
    const Handle<PopupListEntry> entry = object->AddComponent<PopupListEntry>();
    entry->list = this;
    entry->item = item;
    return object;
}

void PopupList::Open() {
    const Handle<Widget> own = GetComponent<Widget>();
    // An open list is left as it is, and without a widget there is nothing to place the rows
    // under.
    if (mPopup || !own || items.empty())
        return;
    mPopup = SceneObject::Create("Popup List", GetTransform());
    mPopup->AddComponent<Panel>()->Depth(kPopupDepth);
    AddEntry(std::nullopt);

    const Rect rect = own->LocalRect();
    const float margin = static_cast<float>(padding);
    const float rowHeight = static_cast<float>(fontSize) + margin;
    float top = rect.y - margin;
    for (const std::string& item : items) {
        const Handle<Label> label = AddEntry(item)->AddComponent<Label>();
        label->autoResizeCollider = true;
        label->AnyFont(AnyFont());
        label->FontSize(fontSize);
        label->Tint(textColor);
        label->Depth(2);
        label->Pivot(WidgetPivot::Left);
        label->Text(item);
        // Rows grow downwards: with font size 20 and padding 6, three rows of 26 end 84 below the
        // widget's lower edge, and the background is 90 high.
        top -= rowHeight;
        label->SetRect(rect.x + margin, top, rect.width - 2 * margin, rowHeight);
    }

    const auto background = SceneObject::Create("Background", mPopup->GetTransform())->AddComponent<AtlasSprite>();
    background->CurrentAtlas(atlas);
    background->SpriteName(backgroundSprite);
    background->type(UIBasicSprite::Type::Sliced);
    background->Depth(1);
    background->SetRect(rect.x, top - margin, rect.width, rect.y - top + margin);
}

void PopupList::Close() {
    // The handle is emptied at once, so IsOpen is false and Open can build a new popup straight
    // away.
    Objects::Destroy(std::exchange(mPopup, nullptr));
}

void PopupList::OnClick() {
    if (IsActiveAndEnabled())
        Open();
}

void PopupListEntry::OnClick() {
    if (!list)
        return;
    // Closing comes first, so an `onChange` handler finds the list closed and may open it again.
    list->Close();
    if (item)
        list->Value(*item);
}

} // namespace Host
