#pragma once

#include "host/input/Key.h"
#include "ui/control/UEToolkitObject.h"

namespace Host {
class InputField;
}

namespace UEDialog {

/// The control over an input field. Its callbacks live on the field, and outlast the control.
class UE_SCRIPT UEDlgInput : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY std::optional<std::string> value() const;
    UE_PROPERTY void value(const std::optional<std::string>& value);
    UE_PROPERTY bool isSelected() const;
    UE_PROPERTY void isSelected(bool value);
    UE_PROPERTY std::string defaultText() const;
    UE_PROPERTY void defaultText(const std::string& value);

    void EnableInput(bool enabled);
    void RemoveFocus();
    void UpdateLabel();
    void SetCharacterLimit(int charLimit);
    void SetOnSubmitCallback(const Delegate<void()>& callback);
    void SetOnChangeCallback(const Delegate<void()>& onChangeCallBack);
    float GetInputLabelWidth() const;
    float GetInputLabelHeight() const;

    /// While one is set, it runs in place of opening the system's keyboard.
    void SetCustomKeyboardCallback(const Delegate<void()>& onCustomKeyboardSelectCallback);
    bool IsUseCustomKeyboard() const;
    /// Runs the change notifications once, also when the field refuses the text.
    void InputStringFromCustomKeyboard(const std::string& inputString);
    void InputKeyCodeFromCustomKeyboard(Key keyCode);
    void NotifyCloseCustomKeyboard();

protected:
    Handle<InputField> mInput() const;
};

} // namespace UEDialog
