#pragma once
// SDK stand-ins raise the same multicast events as the rest of the game.
#include "platform/Event.h"

namespace eng {
template <class... Args>
using SdkEvent = Event<Args...>;
}  // namespace eng
