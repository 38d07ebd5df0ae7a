/*
 * Lets a script read and drive an input field. Text, selection and callbacks sit on the wrapped
 * `InputField`, which is fetched and tested on each call; without it, setters do nothing and
 * getters give an empty value, false or 0. The last methods serve a keyboard supplied by the
 * script: setting its callback turns that mode on, after which text and keys are fed in through
 * the `FromCustomKeyboard` methods. These ignore input while the mode is off.
 */
#include "ui/control/UEDlgInput.h"

#include "host/physics/Collider.h"
#include "host/toolkit/control/InputField.h"
#include "host/toolkit/text/Label.h"

namespace UEDialog {

Handle<InputField> UEDlgInput::mInput() const {
    return Wrapped<InputField>();
}

// No value means that there is no field; a field without text gives an empty string.
std::optional<std::string> UEDlgInput::value() const {
    const Handle<InputField> input = mInput();
    return input ? std::optional(input->Value()) : std::nullopt;
}

// No value clears the field, because it is turned into an empty string.
void UEDlgInput::value(const std::optional<std::string>& value) {
    if (const Handle<InputField> input = mInput())
        input->Value(value.value_or(""));
}

bool UEDlgInput::isSelected() const {
    const Handle<InputField> input = mInput();
    return input && input->IsSelected();
}

void UEDlgInput::isSelected(bool value) {
    if (const Handle<InputField> input = mInput())
        input->IsSelected(value);
}

std::string UEDlgInput::defaultText() const {
    const Handle<InputField> input = mInput();
    return input ? input->DefaultText() : "";
}

void UEDlgInput::defaultText(const std::string& value) {
    if (const Handle<InputField> input = mInput())
        input->DefaultText(value);
}

// Works on the object's collider and leaves the field alone, so `value` can still be set while
// input is off.
void UEDlgInput::EnableInput(bool enabled) {
    if (const Handle<Collider> collider = GetComponent<Collider>(false))
        collider->Enabled(enabled);
}

void UEDlgInput::RemoveFocus() {
    isSelected(false);
}

void UEDlgInput::UpdateLabel() {
    if (const Handle<InputField> input = mInput())
        input->UpdateLabel();
}

void UEDlgInput::SetCharacterLimit(int charLimit) {
    if (const Handle<InputField> input = mInput())
        input->characterLimit = charLimit;
}

void UEDlgInput::SetOnSubmitCallback(const Delegate<void()>& callback) {
    if (const Handle<InputField> input = mInput())
        input->onSubmit.Set(callback);
}

void UEDlgInput::SetOnChangeCallback(const Delegate<void()>& onChangeCallBack) {
    if (const Handle<InputField> input = mInput())
        input->onChange.Set(onChangeCallBack);
}

float UEDlgInput::GetInputLabelWidth() const {
    const Handle<InputField> input = mInput();
    return input && input->label ? static_cast<float>(input->label->Width()) : 0;
}

float UEDlgInput::GetInputLabelHeight() const {
    const Handle<InputField> input = mInput();
    return input && input->label ? static_cast<float>(input->label->Height()) : 0;
}

// An empty callback switches the custom keyboard off again.
void UEDlgInput::SetCustomKeyboardCallback(const Delegate<void()>& onCustomKeyboardSelectCallback) {
    if (const Handle<InputField> input = mInput())
        input->onCustomKeyboardSelect = onCustomKeyboardSelectCallback;
}

// True only with both a field and a callback, so the methods below may use `mInput()` unchecked
// after it.
bool UEDlgInput::IsUseCustomKeyboard() const {
    const Handle<InputField> input = mInput();
    return input && input->onCustomKeyboardSelect;
}

void UEDlgInput::InputStringFromCustomKeyboard(const std::string& inputString) {
    if (!IsUseCustomKeyboard() || inputString.empty())
        return;
    const Handle<InputField> input = mInput();
    // A copy, taken before `Insert` changes the text. If a full field holds `abc` and refuses the
    // key, both values are `abc`, and the notification is run by hand below.
    const std::string before = input->Value();
    input->Insert(inputString);
    input->UpdateLabel();
    // The field itself tells only of a change; a script hears of every key of its keyboard, also of one that the
    // character limit or the validation refused.
    if (input->Value() == before)
        input->onChange();
}

void UEDlgInput::InputKeyCodeFromCustomKeyboard(Key keyCode) {
    if (IsUseCustomKeyboard())
        mInput()->ProcessKey(keyCode);
}

void UEDlgInput::NotifyCloseCustomKeyboard() {
    if (const Handle<InputField> input = mInput())
        input->NotifyCustomKeyboardClosed();
}

} // namespace UEDialog
