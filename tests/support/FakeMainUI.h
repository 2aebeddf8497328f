/*
 * Overrides display calls so that each leaves a count or its arguments behind, in call order. The
 * enemy text and the restart block go on to run the MainUI code after recording, while the other
 * overrides stop at the record and never call the base.
 */
#pragma once
// A heads-up display that records what the scene hub asks of it and answers
// showStartWindows as the test says.
#include <utility>
#include <vector>

#include "hero/MainUI.h"

namespace tg::test {

class FakeMainUI : public MainUI {
public:
    bool hasRateWindow = true;
    int rateWindowOffers = 0;
    int blockRestartCalls = 0;
    int targetDeadCalls = 0;
    std::vector<std::pair<int, int>> enemyTexts;  // (total, killed)
    std::vector<int> spent;
    std::vector<int> gifts;
    // Pairs keep the argument order: claimOnX3Ads(10, 30) adds {10, 30}.
    std::vector<std::pair<int, int>> claims;
    std::vector<std::pair<int, int>> wins;

    void setEnemyTextUI(int enemyInLevel, int killEnemyCount) override {
        enemyTexts.emplace_back(enemyInLevel, killEnemyCount);
        MainUI::setEnemyTextUI(enemyInLevel, killEnemyCount);
    }
    void setTargetDeadUI() override { ++targetDeadCalls; }
    void blockRestart() override {
        ++blockRestartCalls;
        MainUI::blockRestart();
    }
    void spendMoneyUI(int count) override { spent.push_back(count); }
    void setMoneyGiftAds(int count) override { gifts.push_back(count); }
    void claimOnX3Ads(int a, int b) override { claims.emplace_back(a, b); }
    void winUI(int a, int b) override { wins.emplace_back(a, b); }
    // The offer is counted even when hasRateWindow makes the answer false.
    bool showStartWindows() override {
        ++rateWindowOffers;
        return hasRateWindow;
    }
};

}  // namespace tg::test
