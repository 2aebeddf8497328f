/*
 * Keeps a list of options, the index of the chosen one and a caption that mirrors it. A click
 * builds the open list as fresh child objects, whose entries hold a reference back here and report
 * taps through ChooseOption; closing destroys them. SetValue, scene loading and a chosen entry all
 * go through Set, which clamps the index, updates the caption and may notify listeners.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

TG_REGISTER_COMPONENT(Dropdown, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &Dropdown::onValueChanged);
    k.Field("captionText", &Dropdown::captionText);
    k.FieldFn("options", [](Dropdown& d, const nlohmann::json& j, FieldContext& c) {
        std::vector<std::string> texts;
        if (!FieldCodec<std::vector<std::string>>::Read(j, texts, c)) return false;
        // ClearOptions resets the value to 0, so a value applied before the options does not
        // survive them.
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
    // With 3 options, 7 becomes 2 and -4 becomes 0; with none the upper bound would be -1, hence
    // the separate 0.
    v = options_.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    // Stored and shown before the listeners run, so they read the new value.
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
    Text* t = captionText.get();
    if (!t) return;
    // With no options value_ is 0 and nothing is at that index, so the caption goes blank.
    t->text = value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text : std::string();
}

// The open list hangs below the control, one entry per option, each the control's height, so a
// tap on an entry reaches it through the ordinary hit-testing.
void Dropdown::Show() {
    if (!IsInteractable() || expanded_) return;
    expanded_ = true;
    auto* own = GetComponent<RectTransform>();
    const float h = own ? own->rect().height : 30.0f;
    GameObject* list = GameObject::Create("Dropdown List", transform());
    list->SetLayer(gameObject()->layer());
    auto* lr = list->AddComponent<RectTransform>();
    lr->SetAnchorMin({0, 0});
    lr->SetAnchorMax({1, 0});
    lr->SetPivot({0.5f, 1});
    // The pivot at its top edge makes the list hang from the control's bottom; at height 30 with 3
    // options it is 90 high and entries start at 0, -30 and -60.
    lr->SetSizeDelta({0, h * float(options_.size())});
    lr->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>();
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, list->transform());
        item->SetLayer(gameObject()->layer());
        auto* ir = item->AddComponent<RectTransform>();
        ir->SetAnchorMin({0, 1});
        ir->SetAnchorMax({1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, h});
        ir->SetAnchoredPosition({0, -h * float(i)});
        item->AddComponent<Image>();
        auto* entry = item->AddComponent<DropdownItem>();
        entry->owner = this;
        entry->index = static_cast<int>(i);
    }
    list_ = list;
}

void Dropdown::Hide() {
    // OnDisable may call this while the list is closed; then there is nothing to destroy.
    expanded_ = false;
    if (GameObject* list = list_.get()) Object::Destroy(list);
    list_ = nullptr;
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ChooseOption(int index) {
    if (!expanded_) return;
    // Closing first means a value listener finds the list already closed and may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (expanded_) Hide();
    else Show();
}

}  // namespace eng
