#pragma once
// A list of options with one chosen (value). A click opens or closes the list; a tap on an entry
// of the open list (or ChooseOption) picks it. The caption text shows the chosen option.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    TG_COMPONENT(Dropdown)
public:
    struct OptionData {
        std::string text;
        std::string image;
    };

    UIEvent<int> onValueChanged;
    Ref<Text> captionText;

    const std::vector<OptionData>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    int value() const { return value_; }
    void SetValue(int v);  // clamped to the options
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Picks option `index` of the open list (closes it); ignored while closed.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    Ref<GameObject> list_;
    void Set(int v, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace eng
