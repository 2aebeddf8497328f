/*
 * Holds the colour code that is not inline: the clamped conversion from floats to bytes, where 0.5
 * becomes 127.5 and rounds to 128, and two text forms.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace eng {

// --- Colour -----------------------------------------------------------------------------------

Color32::Color32(const Color& c)
    : r(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.r) * 255.0f))),
      g(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.g) * 255.0f))),
      b(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.b) * 255.0f))),
      a(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.a) * 255.0f))) {}

std::string Color::ToString() const {
    return "RGBA" + detail::FormatFloats("%.3f", {r, g, b, a});
}


// Uses the stream's own number format, so white prints as RGBA(1, 1, 1, 1) by default, without
// ToString's fixed three decimals.
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace eng
