/*
 * Runs the developer panel and the balance refresh behind it. The button handlers check DevGate
 * first, then change the MainValues record, the GameManager or the device. UpdateConfig downloads
 * the sheet on a worker thread and hands the result through the main-thread queue to ApplyRefresh.
 * That method decodes the text, converts it to JSON, checks it, writes the configuration file, has
 * LoadSave load it and restarts the level. The conversion functions are static and touch no panel
 * state.
 */
#include "devtools/Dev.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <thread>

#include <nlohmann/json.hpp>

#include "devtools/DevGate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/JsonCodec.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(Dev, k) {
    k.Field("opener", &Dev::opener);
    k.Field("devLayer", &Dev::devLayer);
    k.Field("inputField", &Dev::inputField);
    k.Field("rifleInputField", &Dev::rifleInputField);
    k.Field("rpgInputField", &Dev::rpgInputField);
    k.Field("updateText", &Dev::updateText);
    k.Field("noAdsToggle", &Dev::noAdsToggle);
    k.Field("screenSlider", &Dev::screenSlider);
    k.Field("resText", &Dev::resText);
    // Controls call these methods by the quoted name, so changing a string cuts off the control
    // that uses it.
    k.Method("ClickButton", &Dev::ClickButton);
    k.Method("Back", &Dev::Back);
    k.Method("SetLevel", &Dev::SetLevel);
    k.Method("AddMoney", &Dev::AddMoney);
    k.Method("ResetUpgrades", &Dev::ResetUpgrades);
    k.Method("OpenAllTanks", &Dev::OpenAllTanks);
    k.Method("ResetGame", &Dev::ResetGame);
    k.Method("NoAdsToggleChange", &Dev::NoAdsToggleChange);
    k.Method("SoldierPercentChange", &Dev::SoldierPercentChange);
    k.Method("ChangeResolution", &Dev::ChangeResolution);
    k.Method("NextLevel", &Dev::NextLevel);
    k.Method("OpenMediationDebugger", &Dev::OpenMediationDebugger);
    k.Method("UpdateConfig", &Dev::UpdateConfig);
}

namespace {

constexpr long long kMaxJumpLevel = 100000;  // more steps froze the frame
constexpr float kMinResolutionFactor = 0.25f;
constexpr const char* kResWidth = "ResWidth";
constexpr const char* kResHeight = "ResHeight";
constexpr const char* kTableAsset = "Resources/Config/confDic.csv";
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// A reference that resolves to nothing is skipped, so a scene may leave a control unset.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

// Returns a view into the argument, so the text behind it must outlive the result.
std::string_view Trim(std::string_view s) {
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 0x7F can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The search resumes after the inserted text, so replacements are not scanned again: halving
// doubled quotes turns four quotes into two. from must not be empty, since an empty pattern
// matches at every position and the loop would not end.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The end (one past the closing quote) of the longest quoted run `"(?:[^"]|"")*"` starting at the
// quote at `open`, or npos when none closes: the run stops at a lone quote; at the end of the
// text it falls back to the last doubled quote's first half.
size_t QuotedEnd(std::string_view s, size_t open, bool lineFeedsToo) {
    size_t lastCandidate = std::string_view::npos;
    size_t i = open + 1;
    while (i < s.size()) {
        if (s[i] != '"') {
            if (!lineFeedsToo && (s[i] == '\n' || s[i] == '\r')) break;
            ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '"') {
            // Remembered for text that ends without a lone quote. In "a"" the pair starts at index
            // 2 and the text then runs out, so the result is 3 and the run is "a".
            lastCandidate = i;
            i += 2;
            continue;
        }
        return i + 1;
    }
    return lastCandidate == std::string_view::npos ? std::string_view::npos : lastCandidate + 1;
}

// The character after the host must be a colon, a slash or the end of the address, so a longer
// host name that merely begins with localhost does not match.
bool LoopbackHost(const std::string& url) {
    for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string h(host);
        if (url.compare(0, h.size(), h) == 0 && (url.size() == h.size() || url[h.size()] == ':' || url[h.size()] == '/'))
            return true;
    }
    return false;
}

std::string FractionText(float v) { return eng::FormatFloat(v); }

}  // namespace

// --- lifecycle ---

void Dev::Awake() {
    // The panel starts hidden in every build; the button that opens it is hidden only while the
    // gate is closed.
    Show(devLayer, false);
    if (!DevGate::Open()) Show(opener, false);
}

void Dev::Start() {
    if (!DevGate::Open()) return;
    // The first size seen is kept in the preferences as the base for ChangeResolution. Reading the
    // device again on a later start could pick up an already scaled size, and the factors would
    // multiply: half of 1920 is 960, and half of that is 480.
    if (eng::PlayerPrefs::HasKey(kResWidth)) {
        startResWidth = eng::PlayerPrefs::GetInt(kResWidth);
        startResHeight = eng::PlayerPrefs::GetInt(kResHeight);
    } else {
        const auto res = eng::Device::Resolution();
        startResWidth = res.width;
        startResHeight = res.height;
        eng::PlayerPrefs::SetInt(kResWidth, startResWidth);
        eng::PlayerPrefs::SetInt(kResHeight, startResHeight);
    }
}

// Dropping the only owning pointer expires the weak pointer held by a pending download, so its
// queued result is discarded instead of reaching a destroyed panel.
void Dev::OnDestroy() { alive_.reset(); }

void Dev::Save() {
    if (LoadSave* ls = LoadSave::ls.get()) ls->SaveGame();
}

// --- panel ---

void Dev::ClickButton() {
    if (!DevGate::Open() || !MainValues::mv) return;
    // The fields are filled without notification so that opening the panel does not count as an
    // edit.
    if (auto* f = rpgInputField.get()) f->SetTextWithoutNotify(FractionText(MainValues::mv->soldierRpgPowerPercent));
    if (auto* f = rifleInputField.get()) f->SetTextWithoutNotify(FractionText(MainValues::mv->soldierRiflePowerPercent));
    Show(devLayer, true);
    if (auto* t = noAdsToggle.get()) t->SetIsOnWithoutNotify(MainValues::mv->noAdsDev);
}

void Dev::Back() {
    if (!DevGate::Open()) return;
    Show(devLayer, false);
}

// "12" with spaces around it gives 12, while "12a", "+5" and an empty field give 1. A number too
// large for long long becomes the cap, and one too far below zero becomes -1, which JumpRecord
// raises to 1.
long long Dev::ParseLevel(std::string_view text) {
    text = Trim(text);
    long long n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // Tested before the empty check, yet front() is valid here: out of range is reported only
    // after digits were read.
    if (ec == std::errc::result_out_of_range) return text.front() == '-' ? -1 : kMaxJumpLevel;
    if (ec != std::errc() || ptr != end || text.empty()) return 1;
    return n;
}

MainValues Dev::JumpRecord(long long n) {
    // Level 0 is the boot scene; beyond the cap the replay froze the frame.
    n = std::clamp<long long>(n, 1, kMaxJumpLevel);
    MainValues r;
    // Level 1 is the untouched fresh record, so level n takes n - 1 steps: level 4 advances the
    // counters three times.
    for (long long s = 1; s < n; ++s) GameManager::AdvanceLevelCounters(r);
    return r;
}

void Dev::SetLevel() {
    if (!DevGate::Open()) return;
    const long long n = ParseLevel(inputField ? inputField->text() : std::string());
    // The whole record is replaced, so nothing of the old one, such as coins or upgrade levels,
    // carries over. The old object is destroyed here, and pointers or references into it become
    // invalid.
    MainValues::mv = std::make_unique<MainValues>(JumpRecord(n));
    Save();
    if (GameManager* gm = GameManager::Instance.get()) gm->RestartLevel();
}

void Dev::AddMoney() {
    if (!DevGate::Open() || !MainValues::mv) return;
    MainValues::mv->coins = 9999999;
    Save();
}

void Dev::ResetUpgrades() {
    if (!DevGate::Open() || !MainValues::mv) return;
    MainValues::mv->healthLvl = 0;
    MainValues::mv->damageLvl = 0;
    MainValues::mv->reloadLvl = 0;
    Save();
}

void Dev::OpenAllTanks() {
    if (!DevGate::Open()) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Emptied first so that repeated taps leave one entry for each id from 2 to 36, not
    // duplicates.
    gm->openedTanksId.clear();
    for (int id = 2; id <= 36; ++id) gm->openedTanksId.push_back(id);
}

void Dev::ResetGame() {
    if (!DevGate::Open()) return;
    // The save file and preferences must go before ReloadSavedState, or the reload could bring the
    // old progress back. The level restarts last, on the fresh state.
    eng::Files::Remove(LoadSave::SavePath());
    eng::PlayerPrefs::DeleteAll();  // the store holds the game's own keys only
    if (LoadSave* ls = LoadSave::ls.get()) ls->ReloadSavedState();
    if (GameManager* gm = GameManager::Instance.get()) gm->RestartLevel();
}

void Dev::NoAdsToggleChange() {
    if (!DevGate::Open() || !MainValues::mv) return;
    if (auto* t = noAdsToggle.get()) MainValues::mv->noAdsDev = t->isOn();
}

// out is written only on success, so a caller keeps its old value after bad text. "0,5" gives 0.5,
// while "1,000.5" becomes "1.000.5" and fails at the second point.
bool Dev::ParseFraction(std::string_view text, float& out) {
    std::string s(Trim(text));
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty()) return false;
    float v = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    const char* begin = s.data() + (s.front() == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (!std::isfinite(v) || v < 0) return false;  // a negative share would heal the hero
    out = v;
    return true;
}

void Dev::SoldierPercentChange() {
    if (!DevGate::Open() || !MainValues::mv) return;
    MainValues& mv = *MainValues::mv;
    // The two fields are handled separately: a valid one updates its value, while a bad one is
    // reset to show the value still in force.
    auto apply = [](eng::InputField* field, float& value) {
        if (!field) return;
        float v;
        if (ParseFraction(field->text(), v)) value = v;
        else field->SetTextWithoutNotify(FractionText(value));
    };
    apply(rifleInputField.get(), mv.soldierRiflePowerPercent);
    apply(rpgInputField.get(), mv.soldierRpgPowerPercent);
    Save();
}

void Dev::ChangeResolution() {
    if (!DevGate::Open() || !screenSlider) return;
    // The floor keeps a slider at 0 from asking for an empty screen: a 1920x1080 start gives
    // 480x270. Scaling from the start size rather than the current one keeps repeated changes from
    // adding up.
    const float f = std::max(kMinResolutionFactor, screenSlider->value());
    eng::Device::SetResolution(static_cast<int>(f * float(startResWidth)), static_cast<int>(f * float(startResHeight)));
    // The label shows the size the device reports after the change, not the size requested.
    const auto now = eng::Device::Resolution();
    if (auto* t = resText.get()) t->text = "Res: " + std::to_string(now.width) + "x" + std::to_string(now.height);
}

void Dev::NextLevel() {
    if (!DevGate::Open()) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->NextLevel();
}

void Dev::OpenMediationDebugger() {
    if (!DevGate::Open()) return;
    if (AdsUnit* ads = AdsUnit::Instance.get()) ads->OpenMediationDebugger();
}

// --- balance refresh ---

std::string Dev::ExportUrl(const std::string& shareUrl) {
    // The question mark is removed first so that the result has just one. An ending of
    // "/edit?usp=sharing" becomes "/editusp=sharing" and then "/export?format=csv&usp=sharing",
    // which keeps the old query as further parameters.
    return Replace(Replace(shareUrl, "?", ""), "/edit", "/export?format=csv&");
}

void Dev::UpdateConfig() {
    if (!DevGate::Open() || refreshing_) return;
    const RecordInfo table{eng::Settings::Get().spreadsheetShareUrl, kTableAsset, JsonMode::Dictionary};
    if (table.Url.empty() || table.Asset.empty()) return;
    // rfind with position 0 tests only the start of the address. Plain http is accepted for the
    // local machine alone.
    if (table.Url.rfind("https://", 0) != 0 && !LoopbackHost(table.Url)) {
        ReportRefreshError("\"" + table.Url + "\": only https addresses are fetched");
        return;
    }
    refreshing_ = true;
    // The download blocks, so it runs on a worker; its result comes back through the frame's
    // queue, where a panel that is gone by then (a scene change) finds nothing to update.
    std::weak_ptr<int> alive = alive_;
    Dev* self = this;
    // The worker only carries self along and never dereferences it; the pointer is used on the
    // main thread after alive has been checked. The address is built before the thread starts, so
    // the worker reads no panel data.
    std::thread([self, alive, url = ExportUrl(table.Url)] {
        eng::HttpResult r = eng::HttpClient::DownloadText(url);
        eng::MainThreadQueue::Post([self, alive, r = std::move(r)] {
            if (alive.lock()) self->ApplyRefresh(r.ok, r.body, r.error);
        });
    }).detach();
}

void Dev::ReportRefreshError(const std::string& message) {
    const std::string text = "Updated error " + message;
    if (auto* t = updateText.get()) t->text = text;
    eng::Log::Error(text);
}

void Dev::ApplyRefresh(bool downloaded, const std::string& body, const std::string& failure) {
    // Cleared before any early return, so a failed refresh can be tried again.
    refreshing_ = false;
    const std::string& url = eng::Settings::Get().spreadsheetShareUrl;
    if (!downloaded) return ReportRefreshError("\"" + url + "\": " + failure);
    // A web page can arrive with a successful download, so the body itself is checked for a
    // leading angle bracket.
    if (std::string_view head = Trim(body); !head.empty() && head.front() == '<')
        return ReportRefreshError("\"" + url + "\": the address answered with a web page, not a sheet");
    std::string json, error;
    // FixMultiline has to run before the conversion, which splits rows at line breaks and would
    // otherwise cut a multi-line cell apart.
    if (!ConvertToArrayJson(FixMultiline(DecodeUtf8(body)), json, error)) return ReportRefreshError(error);
    // Checked before anything is written: a sheet the game cannot play with changes nothing.
    if (!LoadSave::ParseCheckedConfig(json, &error))
        return ReportRefreshError("the sheet is not a balance configuration: " + error);
    std::string why;
    if (!eng::Files::WriteAtomic(LoadSave::ConfigFilePath(), kUtf8Bom + json, &why))
        return ReportRefreshError("cannot write " + LoadSave::ConfigFilePath() + ": " + why);
    if (auto* t = updateText.get()) t->text = "Updated";
    LoadSave* ls = LoadSave::ls.get();
    // If loading fails, the error replaces "Updated" on the label and the level is not restarted,
    // but the new file stays on disk. With no LoadSave present, the level still restarts.
    if (ls && !ls->UpdateConfig(&why)) return ReportRefreshError(why);
    if (GameManager* gm = GameManager::Instance.get()) gm->RestartLevel();
}

// --- sheet conversion ---

std::string Dev::DecodeUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        // The leading bits of the first byte give the sequence length; 0 marks a continuation byte
        // or an invalid start.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the input first, so the loop below never reads past the
        // end.
        bool ok = len > 0 && i + len <= in.size();
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(in[i + k]);
            ok = (c >> 6) == 0x2;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // No overlong forms, surrogates or code points past the last plane.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (ok) {
            out.append(in.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the rest of a broken sequence is examined again: a lone
            // E2 82 at the end yields two replacement characters.
            ++i;
        }
    }
    return out;
}

// The line a,"b,c", gives three cells: a, then b,c and an empty one, because a trailing comma
// opens a last cell at the end of the line. An empty line gives a single empty cell.
std::vector<std::string> Dev::ParseCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    cells.reserve(32);
    // Cells start at the line's start or after a comma: a quoted run when one closes there,
    // else the longest run without a comma; after an empty cell the scan moves on by one.
    size_t pos = 0;
    while (pos <= line.size()) {
        // Moves from the end of the last cell to just after the next comma, which also drops stray
        // text behind a closing quote.
        if (pos > 0 && line[pos - 1] != ',') {
            ++pos;
            continue;
        }
        size_t end = std::string_view::npos;
        if (pos < line.size() && line[pos] == '"') end = QuotedEnd(line, pos, true);
        if (end == std::string_view::npos) {
            end = line.find(',', pos);
            if (end == std::string_view::npos) end = line.size();
        }
        std::string_view cell = Trim(line.substr(pos, end - pos));
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(Replace(std::string(cell), "\"\"", "\""));
        // An empty cell has end equal to pos, so without the extra step the loop would stay on it
        // forever.
        pos = end == pos ? pos + 1 : end;
    }
    return cells;
}

std::vector<std::vector<std::string>> Dev::CsvToArray(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t cellCount = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string> cells = ParseCsvLine(text.substr(pos, end - pos));
        // A carriage return followed by a line feed counts as one break; otherwise each pair would
        // produce an extra blank row.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        pos = end + 1;
        // The first row fixes the width that later rows must match, which lets ConvertToArrayJson
        // index every row by header column. A blank line counts as one cell, so it is skipped
        // unless the sheet has a single column.
        if (rows.empty()) {
            cellCount = cells.size();
        } else if (cells.size() != cellCount) {
            eng::Log::Warning("Invalid csv line, skipping.");
            continue;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string Dev::FixMultiline(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('"', pos);
        if (open == std::string_view::npos) break;
        const size_t end = QuotedEnd(text, open, true);
        if (end == std::string_view::npos) break;  // no later quote can close either
        out.append(text.substr(pos, open - pos));
        // Only the quoted run is changed; line feeds outside quotes stay and still separate rows.
        out += Replace(std::string(text.substr(open, end - open)), "\n", "\\n");
        pos = end;
    }
    // Copies what follows the last closed run, including an unclosed quote, unchanged.
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

bool Dev::ConvertToArrayJson(std::string_view csv, std::string& json, std::string& error) {
    const auto rows = CsvToArray(csv);
    if (rows.size() < 2) {
        error = "Invalid header data: first line should contains field names, second line - pair of wrapping chars.";
        return false;
    }
    const auto& names = rows[0];
    const auto& wraps = rows[1];
    enum class Wrap { Bare, String, Array, Object, Ignore };
    std::vector<Wrap> kinds;
    for (size_t c = 0; c < names.size(); ++c) {
        // A wrapper cell of two quotes arrives in the CSV as six: ParseCsvLine strips the outer
        // pair and halves the remaining four, leaving the two compared below.
        std::string w = wraps[c];
        std::string upper = w;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
        if (w.empty()) kinds.push_back(Wrap::Bare);
        else if (w == "\"\"") kinds.push_back(Wrap::String);
        else if (w == "[]") kinds.push_back(Wrap::Array);
        else if (w == "{}") kinds.push_back(Wrap::Object);
        else if (upper == "IGNORE") kinds.push_back(Wrap::Ignore);
        else {
            error = "Invalid wrapper data for \"" + names[c] + "\" field.";
            return false;
        }
        // Ignored columns skip the duplicate check, so several of them may share a name or have
        // none.
        if (kinds.back() == Wrap::Ignore) continue;
        for (size_t e = 0; e < c; ++e) {
            if (kinds[e] != Wrap::Ignore && names[e] == names[c]) {
                error = "Repeated field name \"" + names[c] + "\".";
                return false;
            }
        }
    }
    // The ordered JSON type keeps the fields in column order.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (size_t r = 2; r < rows.size(); ++r) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (size_t c = 0; c < names.size(); ++c) {
            const std::string& cell = rows[r][c];
            nlohmann::ordered_json value;
            switch (kinds[c]) {
                // This continue belongs to the column loop, so an ignored cell is neither checked
                // nor stored.
                case Wrap::Ignore: continue;
                // Turns the two characters written by FixMultiline back into a line feed. In the
                // parsed kinds, the JSON parser decodes the same escape inside strings.
                case Wrap::String: value = Replace(cell, "\\n", "\n"); break;
                // With exceptions turned off, bad JSON comes back as a discarded value, which is
                // tested below. An empty bare cell is bad JSON and fails the whole conversion,
                // whereas an empty array or object cell gives [] or {}. An array cell of 1,2
                // becomes [1,2].
                case Wrap::Bare: value = nlohmann::ordered_json::parse(cell, nullptr, false); break;
                case Wrap::Array: value = nlohmann::ordered_json::parse("[" + cell + "]", nullptr, false); break;
                case Wrap::Object: value = nlohmann::ordered_json::parse("{" + cell + "}", nullptr, false); break;
            }
            if (value.is_discarded()) {
                // The row number starts at 1 and includes the two header rows, so the first data
                // row is 3. Lines that CsvToArray skipped are not counted.
                error = "Invalid value for \"" + names[c] + "\" field in row " + std::to_string(r + 1) + ".";
                return false;
            }
            object[names[c]] = std::move(value);
        }
        out.push_back(std::move(object));
    }
    // Text that is not UTF-8 is written with replacement characters rather than thrown on.
    json = out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return true;
}

}  // namespace tg
