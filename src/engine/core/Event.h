#pragma once
// Multicast events live in the platform layer so the SDK stand-ins share them.
#include "platform/Event.h"
