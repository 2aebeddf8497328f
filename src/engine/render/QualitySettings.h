#pragma once
// Graphics quality the game switches at run time (shadows off on weak devices,
// hard shadows in level scenes). State of the running world; a new world starts
// from the defaults.
namespace eng {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings {
public:
    struct State {
        ShadowQuality shadows = ShadowQuality::All;
        float shadowDistance = 150.0f;
    };

    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality q);
    static float shadowDistance();
    static void SetShadowDistance(float metres);  // negative is 0
};

}  // namespace eng
