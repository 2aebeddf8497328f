// Feeds arbitrary text to the tolerant JSON reader and reads every member as every
// type it supports: a refusal must say why, and a read must never throw or crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonCodec.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::JsonParseResult parsed = eng::JsonReader::Parse(text);
    if (!parsed.Ok()) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    const eng::JsonReader& reader = *parsed.reader;
    for (auto it = reader.Json().begin(); it != reader.Json().end(); ++it) {
        const std::string& name = it.key();
        int i = 0;
        std::int64_t l = 0;
        float f = 0;
        double d = 0;
        bool b = false;
        std::string s;
        std::vector<int> vi;
        std::vector<float> vf;
        std::vector<std::string> vs;
        eng::JsonReader nested;
        reader.Get(name, i);
        reader.Get(name, l);
        reader.Get(name, f);
        reader.Get(name, d);
        reader.Get(name, b);
        reader.Get(name, s);
        reader.Get(name, vi);
        reader.Get(name, vf);
        reader.Get(name, vs);
        if (reader.Get(name, nested) == eng::JsonGet::Ok) nested.Has(name);
    }
    return 0;
}
