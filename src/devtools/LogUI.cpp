/*
 * Keeps a bounded list of log messages and draws it in a window. Awake claims the single instance,
 * OnEnable subscribes to the log and OnDisable ends that subscription. A message goes through
 * HandleLog into logs and, for errors with isOn set, on to a pop-up that holds game time at 0
 * until ClosePopUp. Update and TurnLogs flip the show flag, which OnGUI reads before drawing.
 */
#include "devtools/LogUI.h"

#include "devtools/DevGate.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"

namespace tg {

TG_REGISTER_COMPONENT(LogUI, k) {
    k.Field("opener", &LogUI::opener);
    k.Field("isOn", &LogUI::isOn);
    // Accepts an integer code or a one-character string: 96 and "`" give the same key. Anything
    // else returns false and leaves the default key.
    k.FieldFn("toggleKey", [](LogUI& l, const nlohmann::json& j, eng::FieldContext&) {
        if (j.is_number_integer()) l.toggleKey = static_cast<eng::KeyCode>(j.get<int>());
        else if (j.is_string() && j.get<std::string>().size() == 1) l.toggleKey = static_cast<eng::KeyCode>(j.get<std::string>()[0]);
        else return false;
        return true;
    });
    k.Field("popUpLayer", &LogUI::popUpLayer);
    k.Field("popUpText", &LogUI::popUpText);
    k.Method("TurnLogs", &LogUI::TurnLogs);
    k.Method("ClosePopUp", &LogUI::ClosePopUp);
}

eng::Color LogUI::ColorOf(eng::LogType type) {
    switch (type) {
        case eng::LogType::Error:
        case eng::LogType::Exception: return {1, 0, 0, 1};
        case eng::LogType::Warning: return {1, 0.92156863f, 0.015686275f, 1};
        case eng::LogType::Assert:
        case eng::LogType::Log: break;
    }
    return {1, 1, 1, 1};
}

void LogUI::Awake() {
    // One console for the whole run, kept across scene loads.
    if (!eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent)) return;
    // A margin of 20 on every side, hence 40 off each dimension: a 1920 x 1080 screen gives a 1880
    // x 1040 window.
    windowRect = eng::Rect(20, 20, float(eng::Device::ScreenWidth()) - 40, float(eng::Device::ScreenHeight()) - 40);
    if (eng::GameObject* p = popUpLayer.get()) p->SetActive(false);
    if (!DevGate::Open())
        if (eng::GameObject* o = opener.get()) o->SetActive(false);
}

void LogUI::OnEnable() {
    // A non-zero token means already subscribed; a second subscription would list messages twice.
    if (!DevGate::Open() || token_) return;
    // The callback holds a Ref instead of the raw pointer and tests it on every message.
    eng::Ref<LogUI> self = this;
    token_ = eng::Log::SubscribeMessages([self](const std::string& m, const std::string& st, eng::LogType t) {
        if (LogUI* l = self.get()) l->HandleLog(m, st, t);
    });
}

void LogUI::OnDisable() {
    if (token_) eng::Log::UnsubscribeMessages(token_);
    token_ = 0;
}

void LogUI::Update() {
    if (DevGate::Open() && eng::Input::GetKeyDown(toggleKey)) show = !show;
}

void LogUI::HandleLog(const std::string& message, const std::string& stackTrace, eng::LogType type) {
    // Dropping before adding keeps the size at the limit: 2000 becomes 1999, then 2000 again.
    if (logs.size() >= kMaxEntries) logs.pop_front();
    logs.push_back({message, stackTrace, type});
    if (isOn && (type == eng::LogType::Error || type == eng::LogType::Exception)) ShowPopUp(logs.back());
}

void LogUI::ShowPopUp(const Log& log) {
    if (eng::GameObject* p = popUpLayer.get()) p->SetActive(true);
    if (eng::GameObject* t = popUpText.get())
        if (auto* text = t->GetComponent<eng::Text>()) text->text = log.message + "\n" + log.stackTrace;
    eng::Time::SetTimeScale(0);
}

void LogUI::TurnLogs() {
    if (DevGate::Open()) show = !show;
}

void LogUI::ClosePopUp() {
    if (!DevGate::Open()) return;
    eng::Time::SetTimeScale(1);
    if (eng::GameObject* p = popUpLayer.get()) p->SetActive(false);
}

// The pointers lead into logs, so they must be used before entries are removed.
std::vector<const LogUI::Log*> LogUI::VisibleEntries() const {
    std::vector<const Log*> out;
    for (size_t i = 0; i < logs.size(); ++i) {
        // Compares neighbours by message text alone: A, A, B, A collapses to A, B, A.
        if (i == 0 || !collapse || logs[i].message != logs[i - 1].message) out.push_back(&logs[i]);
    }
    return out;
}

void LogUI::OnGUI() {
    if (!DevGate::Open() || !show) return;
    // The returned rectangle is stored so that a dragged window stays where it was put.
    windowRect = eng::GUI::Window(kWindowId, windowRect, [this](int id) { ConsoleWindow(id); }, "Console");
}

void LogUI::ConsoleWindow(int) {
    // What the title, the button row and two paddings leave over, never below 0 in a tiny window.
    const float listHeight = std::max(0.0f, windowRect.height - eng::GUI::kTitleHeight - eng::GUI::kRowHeight - 2 * eng::GUI::kPadding);
    scrollPosition = eng::GUI::BeginScrollView(scrollPosition, listHeight);
    for (const Log* entry : VisibleEntries()) {
        eng::GUI::SetContentColor(ColorOf(entry->type));
        eng::GUI::Label(entry->message);
    }
    eng::GUI::EndScrollView();
    // Back to white, or the last entry's colour would tint the buttons.
    eng::GUI::SetContentColor(eng::Color::white());
    eng::GUI::BeginHorizontal();
    // Clearing comes after the list is drawn, when its entry pointers are no longer used.
    if (eng::GUI::Button(clearLabel)) logs.clear();
    collapse = eng::GUI::Toggle(collapse, collapseLabel, false);
    eng::GUI::EndHorizontal();
    eng::GUI::DragWindow(titleBarRect);
}

}  // namespace tg
