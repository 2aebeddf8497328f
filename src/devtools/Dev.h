#pragma once
// The developer panel of the tank levels: level jump, coins, tanks, resets, the ad switch,
// soldier damage, resolution, instant win, the mediation debugger and the balance refresh from
// the online sheet. Every operation is a public method its control calls by name; all of them
// do nothing while the developer gate is closed (DevGate.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace tg {

struct MainValues;

class Dev : public eng::Component {
    TG_COMPONENT(Dev)
public:
    enum class JsonMode { None = 0, Array = 1, Dictionary = 2 };
    // One table to refresh: where the sheet is shared and which asset it feeds.
    struct RecordInfo {
        std::string Url;
        std::string Asset;
        JsonMode Mode = JsonMode::None;
    };

    eng::Ref<eng::GameObject> opener;  // the button that opens the panel
    eng::Ref<eng::GameObject> devLayer;
    eng::Ref<eng::InputField> inputField;
    eng::Ref<eng::InputField> rifleInputField;
    eng::Ref<eng::InputField> rpgInputField;
    eng::Ref<eng::Text> updateText;
    eng::Ref<eng::Toggle> noAdsToggle;
    eng::Ref<eng::Slider> screenSlider;
    eng::Ref<eng::Text> resText;

    int startResWidth = 0, startResHeight = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ClickButton();
    void Back();
    void SetLevel();
    void AddMoney();
    void ResetUpgrades();
    void OpenAllTanks();
    void ResetGame();
    void NoAdsToggleChange();
    void SoldierPercentChange();
    void ChangeResolution();
    void NextLevel();
    void OpenMediationDebugger();
    void UpdateConfig();
    // True while a refresh download is on its way (further taps are ignored).
    bool Refreshing() const { return refreshing_; }

    // The level jump's record: a fresh one advanced to global level n (n is clamped to 1..100000).
    static MainValues JumpRecord(long long n);
    // The level field's text as a level number: 1 when it is not a whole number.
    static long long ParseLevel(std::string_view text);
    // A soldier damage fraction: a point or a comma as decimal separator; negative or non-finite
    // values fail like bad text.
    static bool ParseFraction(std::string_view text, float& out);
    // The sheet's export address for its sharing address.
    static std::string ExportUrl(const std::string& shareUrl);

    // The download as UTF-8 text: each byte that does not start a valid sequence becomes U+FFFD.
    static std::string DecodeUtf8(std::string_view bytes);
    // Sheet conversion. Cells of one line (quoted cells may hold commas and doubled quotes).
    static std::vector<std::string> ParseCsvLine(std::string_view line);
    // Lines to rows; lines whose cell count differs from the first line's are skipped with a warning.
    static std::vector<std::vector<std::string>> CsvToArray(std::string_view text);
    // Line feeds inside quoted cells become the two characters backslash and n.
    static std::string FixMultiline(std::string_view text);
    // Row 1 names the fields, row 2 wraps them ("" a string, [] an array, {} an object, empty a
    // bare value, IGNORE drops the column); each further row becomes one object. The document is
    // built by a JSON writer, so no cell can add a member or break the file. False with the
    // reason in error.
    static bool ConvertToArrayJson(std::string_view csv, std::string& json, std::string& error);

private:
    void ApplyRefresh(bool downloaded, const std::string& body, const std::string& failure);
    void ReportRefreshError(const std::string& message);
    static void Save();

    bool refreshing_ = false;
    // Held by the panel; a download that finishes after the panel is gone finds it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tg
