#pragma once
// Generated balance sheets with rows built in code (levels 1 to 99). Nothing in
// play reads them; they document the balance curves the configuration follows.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace tg::ConfigTypes {

struct EnemyTanks {
    int level = 0;
    int health = 0;
    int damage = 0;
};

struct HeroTank {
    int level = 0;
    int health = 0;
    int damage = 0;
    std::string reload;
};

struct RewardAndIncr {
    int level = 0;
    int rewarForLevel = 0;
    int coefficientReward = 0;
    int incrHealth = 0;
    int incrDamage = 0;
    int incrReload = 0;
    int coefficientIncr = 0;
};

// Walks a sheet's rows: starts before the first, MoveNext steps while rows remain.
template <class Row>
class SheetEnumerator {
public:
    explicit SheetEnumerator(const std::vector<Row>& rows) : rows_(&rows) {}
    bool MoveNext() {
        if (position_ < static_cast<int>(rows_->size()) - 1) {
            ++position_;
            return true;
        }
        return false;
    }
    const Row& Current() const { return (*rows_)[static_cast<size_t>(position_)]; }
    void Reset() { position_ = -1; }
    int Position() const { return position_; }

private:
    const std::vector<Row>* rows_;
    int position_ = -1;
};

template <class Row>
class Sheet {
public:
    std::chrono::sys_seconds updated{};
    std::vector<std::string> labels;

    int Length() const { return static_cast<int>(_rows.size()); }
    // Out of range gives an empty row.
    const Row& operator[](int index) const {
        static const Row none{};
        return index >= 0 && index < Length() ? _rows[static_cast<size_t>(index)] : none;
    }
    std::vector<Row> ToArray() const { return _rows; }
    Row Random() const { return _rows.empty() ? Row{} : (*this)[eng::Random::Range(0, Length())]; }
    SheetEnumerator<Row> GetEnumerator() const { return SheetEnumerator<Row>(_rows); }

protected:
    std::vector<Row> _rows;
};

class SheetEnemyTanks : public Sheet<EnemyTanks> {
public:
    void Init();
};

class SheetHeroTank : public Sheet<HeroTank> {
public:
    void Init();
};

class SheetRewardAndIncr : public Sheet<RewardAndIncr> {
public:
    void Init();
};

}  // namespace tg::ConfigTypes
