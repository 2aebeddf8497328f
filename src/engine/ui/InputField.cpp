/*
 * Keeps an edited string, its displayed copy and the focus flag in step. Typed characters and code
 * changes both pass through one setter, which applies the limit and decides whether listeners
 * hear; clicks start an edit, and a newline or lost selection ends it.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

TG_REGISTER_COMPONENT(InputField, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &InputField::onValueChanged);
    k.Field("onEndEdit", &InputField::onEndEdit);
    k.Field("textComponent", &InputField::textComponent);
    k.Field("characterLimit", &InputField::characterLimit);
    k.FieldFn("text", [](InputField& f, const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) return false;
        f.SetTextWithoutNotify(j.get<std::string>());
        return true;
    });
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Set(const std::string& t, bool notify) {
    std::string v = t;
    if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit) v.resize(static_cast<size_t>(characterLimit));
    // Compared after the cut: with a limit of 3, typing d after abc gives abcd, cut back to abc,
    // so no event fires.
    if (v == text_) return;
    text_ = v;
    if (Text* tc = textComponent.get()) tc->text = text_;
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem::current().currentSelectedGameObject() != gameObject()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // onEndEdit is not repeated.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::ProcessTyped(const std::string& typed) {
    for (char ch : typed) {
        // Tested per character because a newline or a listener can end the edit midway: ab,
        // newline, cd normally keeps ab and drops cd.
        if (!focused_) return;
        if (ch == '\n' || ch == '\r') {
            DeactivateInputField();
        } else if (ch == '\b') {
            if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
        } else {
            SetText(text_ + ch);
        }
    }
}

}  // namespace eng
