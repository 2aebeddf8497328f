/*
 * Loads a tank's catalogue fields from scene data, with a reader of its own for the perk list, and
 * answers how many perks of a kind the tank has.
 */
#include "hero/HeroTanks.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

namespace {

// One perk entry: {"name": "...", "perk": 0..3, "count": n}. A malformed entry
// fails the field, which the loader reports with the file and object path.
bool ReadPerks(HeroTanks& t, const nlohmann::json& j, eng::FieldContext& ctx) {
    if (!j.is_array()) return false;
    // Entries gather here and replace tankPerks only after the last one is read, so a bad entry
    // leaves the old list untouched.
    std::vector<HeroTanks::TankPerks> out;
    for (const auto& e : j) {
        if (!e.is_object()) return false;
        // Absent keys keep the defaults: {"count": 3} alone becomes a Bullet perk with count 3.
        HeroTanks::TankPerks p;
        if (auto it = e.find("name"); it != e.end() && !eng::FieldCodec<std::string>::Read(*it, p.name, ctx))
            return false;
        if (auto it = e.find("perk"); it != e.end()) {
            if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 3) return false;
            p.perk = static_cast<HeroTanks::Perks>(it->get<int>());
        }
        if (auto it = e.find("count"); it != e.end() && !eng::FieldCodec<int>::Read(*it, p.count, ctx))
            return false;
        out.push_back(std::move(p));
    }
    t.tankPerks = std::move(out);
    return true;
}

}  // namespace

TG_REGISTER_COMPONENT(HeroTanks, k) {
    k.Field("id", &HeroTanks::id);
    k.Field("filBoxOnLevel", &HeroTanks::filBoxOnLevel);
    k.Field("price", &HeroTanks::price);
    k.Field("isOpen", &HeroTanks::isOpen);
    k.Field("isActive", &HeroTanks::isActive);
    k.FieldFn("tankPerks", ReadPerks);
    k.Field("gameTank", &HeroTanks::gameTank);
    k.Field("animationController", &HeroTanks::animationController);
    k.Field("tankIco", &HeroTanks::tankIco);
    k.Field("heroBulletType", &HeroTanks::heroBulletType);
}

int HeroTanks::PerkCount(const std::vector<TankPerks>& perks, Perks kind) {
    int count = 0;
    for (const auto& p : perks)
        if (p.perk == kind) count = p.count;
    return count;
}

}  // namespace tg
