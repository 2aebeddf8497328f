#pragma once
// A screen manager that counts the defeat sequences asked of it by name. Its kind
// registration (with "ShowLose") lives in the test that uses it: a registration in
// the support library would not be linked in.
#include "engine/ComponentRegistry.h"
#include "screens/UIManager.h"

namespace tg::test {

class FakeUIManager : public UIManager {
    TG_COMPONENT(FakeUIManager)
public:
    int showLoseCalls = 0;
    void ShowLose() { ++showLoseCalls; }
};

}  // namespace tg::test
