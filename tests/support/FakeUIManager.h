#pragma once
// A screen manager that counts the defeat sequences asked of it. Its kind
// registration lives in the test that uses it: a registration in the support
// library would not be linked in.
#include "engine/core/ComponentRegistry.h"
#include "screens/UIManager.h"

namespace tg::test {

class FakeUIManager : public UIManager {
    TG_COMPONENT(FakeUIManager)
public:
    int showLoseCalls = 0;
    void ShowLose() override { ++showLoseCalls; }
};

}  // namespace tg::test
