#pragma once
// The on-device log console: collects the engine's log lines while enabled and draws them, by
// kind colour, in an immediate-mode window that a key or a button shows. With isOn, an error
// opens a pop-up and pauses the game until it is closed. Developer builds only (DevGate.h):
// with the gate closed it collects nothing and shows nothing.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/GUI.h"
#include "platform/Log.h"

namespace tg {

class LogUI : public eng::Component {
    TG_COMPONENT(LogUI)
public:
    struct Log {
        std::string message;
        std::string stackTrace;
        eng::LogType type = eng::LogType::Log;
    };
    static constexpr int kWindowId = 123456;
    static constexpr size_t kMaxEntries = 2000;  // the oldest go first

    static eng::Color ColorOf(eng::LogType type);
    static inline eng::Ref<LogUI> Instance;

    eng::Ref<eng::GameObject> opener;  // the button that shows the window
    bool isOn = false;
    eng::KeyCode toggleKey = eng::KeyCode::BackQuote;
    eng::Ref<eng::GameObject> popUpLayer;
    eng::Ref<eng::GameObject> popUpText;

    std::deque<Log> logs;  // the oldest leave from the front
    eng::Vector2 scrollPosition;
    bool show = false;
    bool collapse = false;
    eng::Rect windowRect;
    eng::Rect titleBarRect{0, 0, 10000, 20};
    eng::GUI::Content clearLabel{"Clear", "Clear the contents of the console."};
    eng::GUI::Content collapseLabel{"Collapse", "Hide repeated messages."};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

    void HandleLog(const std::string& message, const std::string& stackTrace, eng::LogType type);
    void ShowPopUp(const Log& log);
    void TurnLogs();
    void ClosePopUp();
    // The entries the window lists: all of them, or with collapse a repeat of the message just
    // before is left out.
    std::vector<const Log*> VisibleEntries() const;

private:
    void ConsoleWindow(int id);
    uint64_t token_ = 0;
};

}  // namespace tg
