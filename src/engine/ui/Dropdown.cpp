#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"

namespace eng {

TG_REGISTER_COMPONENT(Dropdown, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &Dropdown::onValueChanged);
    k.Field("captionText", &Dropdown::captionText);
    k.FieldFn("options", [](Dropdown& d, const nlohmann::json& j, FieldContext& c) {
        std::vector<std::string> texts;
        if (!FieldCodec<std::vector<std::string>>::Read(j, texts, c)) return false;
        d.ClearOptions();
        d.AddOptions(texts);
        return true;
    });
    k.FieldFn("value", [](Dropdown& d, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number_integer()) return false;
        d.SetValueWithoutNotify(j.get<int>());
        return true;
    });
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    v = options_.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
    Text* t = captionText.get();
    if (!t) return;
    t->text = value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text : std::string();
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::ChooseOption(int index) {
    if (!expanded_) return;
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (expanded_) Hide();
    else Show();
}

}  // namespace eng
