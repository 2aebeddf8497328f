#pragma once
// Developer tools exist in developer builds only: the shipped settings file's "developerBuild".
// With the gate closed every tool hides its controls, does no first-frame work and ignores its
// operations, so a tool left in a shipped scene gives players nothing.
namespace tg {

class DevGate {
public:
    static bool Open();
};

}  // namespace tg
