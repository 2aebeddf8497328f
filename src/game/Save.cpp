/*
 * Moves the sniper record between disk and memory and repairs values that would break its users.
 * Read decodes the bytes and passes the record through Normalise; if that fails, it renames the
 * file and returns a default record. When the rename fails too, a static flag makes Write refuse
 * for the rest of the run, whichever Save object calls it.
 */
#include "game/Save.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NrbfCodec.h"
#include "sniper/StaticSetting.h"

namespace tg {

namespace {

// Far above anything play reaches (+0.5 a won level) and small enough that the
// level reward's m * m stays inside an int.
constexpr float kMaxMultiMoney = 10000.0f;

// A list of 5 flags is padded with false to 12, and one of 15 loses its last 3.
bool FixFlags(std::vector<bool>& flags) {
    if (flags.empty() || flags.size() == Save::kSkinCount) return false;
    flags.resize(Save::kSkinCount, false);
    return true;
}

bool FixSelection(std::int32_t& index) {
    if (index >= 0 && index < Save::kSkinCount) return false;
    index = 0;  // the first skin and rifle are always unlocked
    return true;
}

// Accepts one or two characters after the prefix: "skin,11" passes, while "skin,12" is out of
// range and "rifle,1x" fails because parsing stops before the end of the text.
bool IsRewardText(std::string_view text) {
    std::string_view digits;
    if (text.starts_with("skin,")) digits = text.substr(5);
    else if (text.starts_with("rifle,")) digits = text.substr(6);
    else return false;
    if (digits.empty() || digits.size() > 2) return false;
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() && n >= 0 && n < Save::kSkinCount;
}

}  // namespace

std::string Save::FilePath() { return eng::Files::PersistentDataPath() + "/" + StaticSetting::GameFileName; }

bool Save::Normalise() {
    bool changed = false;
    changed |= FixFlags(openSkinPers);
    changed |= FixFlags(openSkinRiffle);
    changed |= FixSelection(currSkinPers);
    changed |= FixSelection(currSkinRiffle);
    if (currLevel < 1) {
        currLevel = 1;
        changed = true;
    }
    const auto before = queueBandle.size();
    std::erase_if(queueBandle, [](const std::string& entry) { return !IsRewardText(entry); });
    changed |= queueBandle.size() != before;
    // Non-finite speeds and multiplier go to 0 so that the load's own repairs
    // (below 1) reset them together with their levels.
    for (float* f : {&aimSpeed, &reloadSpeed, &multiMoney}) {
        // This has to come before the upper limit: an infinite multiplier becomes 0 rather than
        // kMaxMultiMoney, and NaN would slip past the comparison below.
        if (!std::isfinite(*f)) {
            *f = 0.0f;
            changed = true;
        }
    }
    if (multiMoney > kMaxMultiMoney) {
        multiMoney = kMaxMultiMoney;
        changed = true;
    }
    if (!std::isfinite(timeToDamageHeroHelp)) {
        timeToDamageHeroHelp = 0.0f;
        changed = true;
    }
    return changed;
}

Save::ReadResult Save::Read(const std::string& path) {
    ReadResult result;
    if (!eng::Files::Exists(path)) return result;

    std::string error;
    if (auto bytes = eng::Files::ReadBytes(path)) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        if (auto record = eng::DecodeSniperSave(std::span<const std::uint8_t>(data, bytes->size()), &error)) {
            result.record = Save(*record);
            result.source = Source::File;
            result.normalised = result.record.Normalise();
            return result;
        }
    } else {
        error = "cannot be read";
    }

    // Keep the damaged file for inspection; an earlier damaged copy stays as it is.
    result.source = Source::Damaged;
    std::string aside;
    // Tries "<path>.damaged", then "<path>.2.damaged" and so on up to 100. The loop ends at the
    // first free name, whether or not the rename works.
    for (int n = 1; n <= 100; ++n) {
        std::string candidate = path + (n == 1 ? "" : "." + std::to_string(n)) + ".damaged";
        if (eng::Files::Exists(candidate)) continue;
        if (eng::Files::Rename(path, candidate)) aside = candidate;
        break;
    }
    // Empty when the rename failed or all 100 names were taken. The damaged file is then still at
    // path, so writing must stop to preserve it.
    if (aside.empty()) {
        writesBlocked_ = true;
        eng::Log::Error("Sniper save " + path + " is damaged (" + error +
                        ") and cannot be moved aside; playing on with a fresh record that is not saved over it");
    } else {
        eng::Log::Error("Sniper save " + path + " is damaged (" + error + "); kept as " + aside +
                        ", starting afresh");
    }
    return result;
}

bool Save::Write(const std::string& path) const {
    // Read has already logged the reason, so this refusal is silent.
    if (writesBlocked_) return false;
    const std::vector<std::uint8_t> bytes = eng::EncodeSniperSave(*this);
    if (!eng::Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return false;
    ++writeCount_;
    return true;
}

}  // namespace tg
