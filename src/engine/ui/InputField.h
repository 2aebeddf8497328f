#pragma once
// An editable text. A click focuses it (it becomes selected); typed characters then edit it
// ('\b' deletes the last character, '\n' ends the edit and fires onEndEdit); losing the
// selection ends the edit too. onValueChanged fires on every change of the text.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
    TG_COMPONENT(InputField)
public:
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    Ref<Text> textComponent;
    int characterLimit = 0;  // 0: none

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    // Applies characters typed while focused (the event system calls it).
    void ProcessTyped(const std::string& typed);

private:
    void Set(const std::string& t, bool notify);
    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
