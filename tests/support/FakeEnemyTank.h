#pragma once
// An enemy tank whose Shoot answers as the test says and counts its calls.
#include "enemies/vehicles_naval/EnemyTank.h"

namespace tg::test {

class FakeEnemyTank : public EnemyTank {
public:
    bool answer = true;
    int shootCalls = 0;
    bool Shoot() override {
        ++shootCalls;
        return answer;
    }
};

}  // namespace tg::test
