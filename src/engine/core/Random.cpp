/*
 * Keeps one process-wide generator state that every draw reaches through NextBits, so the number
 * and order of calls decide the sequence. InitState sets the seed; a draw made before it seeds
 * with 1. The sphere and circle helpers use a varying number of draws because they reject and
 * retry.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {
// splitmix64-seeded xoshiro256**: fast, and the same sequence on every platform.
struct State {
    uint64_t s[4];
    uint64_t seed = 0;
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
bool g_seeded = false;
void EnsureSeeded() {
    if (!g_seeded) Random::InitState(1);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seeded = true;
    g_state.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and cannot all be zero, a state
    // the generator would never leave.
    for (auto& s : g_state.s) s = SplitMix(x);
}

uint64_t Random::Seed() {
    EnsureSeeded();
    return g_state.seed;
}

uint64_t Random::NextBits() {
    EnsureSeeded();
    uint64_t* s = g_state.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits first keeps the span right over the whole int range: -2000000000 to
    // 2000000000 gives 4000000000, more than an int holds.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting points of the cube outside the sphere keeps the density even; about 52% of
        // tries pass.
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // A vector this close to zero has no dependable direction, so it is drawn again.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace eng
