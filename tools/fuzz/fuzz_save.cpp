// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must write
// back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/SaveFile.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tg::SaveFile::ReadResult first = tg::SaveFile::Decode(bytes);
    if (!first.record) {
        if (first.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string json = tg::SaveFile::ToJson(*first.record);
    const tg::SaveFile::ReadResult again = tg::SaveFile::Decode(tg::SaveFile::Encode(*first.record));
    if (!again.record || !again.defaulted.empty() || tg::SaveFile::ToJson(*again.record) != json) std::abort();
    return 0;
}
