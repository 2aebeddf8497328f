// Feeds arbitrary text to the balance sheet converter as a download would: it must never crash,
// and what it accepts must be a JSON array of objects whose members come from the names row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devtools/Dev.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = tg::Dev::FixMultiline(tg::Dev::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    std::string json, error;
    if (!tg::Dev::ConvertToArrayJson(text, json, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto rows = tg::Dev::CsvToArray(text);
    if (rows.empty()) std::abort();
    const std::set<std::string> names(rows[0].begin(), rows[0].end());
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_array() || doc.size() + 2 != rows.size()) std::abort();
    for (const auto& row : doc) {
        if (!row.is_object()) std::abort();
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!names.count(it.key())) std::abort();
    }
    return 0;
}
