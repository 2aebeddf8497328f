// Feeds arbitrary bytes to the sniper save reader. Anything it accepts must come back
// unchanged through our own writer and reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/Log.h"
#include "platform/NrbfCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);  // every damaged input logs a line
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = eng::DecodeSniperSave(std::span<const std::uint8_t>(data, size));
    if (!record) return 0;
    // Compared as bytes: floats may be NaN.
    const auto bytes = eng::EncodeSniperSave(*record);
    const auto again = eng::DecodeSniperSave(bytes);
    if (!again || eng::EncodeSniperSave(*again) != bytes) std::abort();
    return 0;
}
