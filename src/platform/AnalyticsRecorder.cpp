/*
 * Turns each record into one JSON line with configured secrets blanked out, appends it to the
 * service's file and keeps the original in memory. Line does the formatting and blanking without
 * touching recorder state; Record calls it before taking the lock that covers both the list and
 * the file.
 */
#include "platform/AnalyticsRecorder.h"

#include <fstream>
#include <string_view>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {
namespace {

constexpr const char* kRedacted = "[redacted]";

std::string Redact(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        // An empty secret would match at every position, so an unset id must be skipped.
        if (secret.empty()) continue;
        const std::string_view mark(kRedacted);
        // The search resumes after the inserted mark; otherwise a secret that occurs inside the
        // mark itself would be found again forever.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mark.size()))
            text.replace(at, secret.size(), mark);
    }
    return text;
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder(std::string service) : service_(std::move(service)) {}

std::filesystem::path AnalyticsRecorder::FilePath() const {
    return std::filesystem::path(Files::DataFolder()) / ("analytics-" + service_ + ".jsonl");
}

std::string AnalyticsRecorder::Line(const AnalyticsRecord& record) {
    const Settings& settings = Settings::Get();
    const std::vector<std::string> secrets{settings.adSdkKey, settings.rewardedUnitId, settings.interstitialUnitId,
                                           settings.bannerUnitId};
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = Redact(record.event, secrets);
    if (record.value) line["value"] = *record.value;
    nlohmann::ordered_json params = record.params.ToJson();
    for (auto it = params.begin(); it != params.end(); ++it)
        if (it->is_string()) *it = Redact(it->get<std::string>(), secrets);
    line["params"] = std::move(params);
    // Replace rather than throw on text that is not UTF-8: the line must still be written.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsRecorder::Record(AnalyticsRecord record) {
    // The line must be built before the record is moved into records_ below.
    const std::string line = Line(record);
    const std::filesystem::path path = FilePath();
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing brings a write error to light before the stream is tested. A failed write warns
    // once per recorder, and the record stays in memory either way.
    out.flush();
    if (!out && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Warning("analytics: cannot write " + path.string());
    }
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Records(size_t from) const {
    std::lock_guard lock(mutex_);
    // With three records, 2 returns the last one and 3 returns none; past that the iterator would
    // leave the vector.
    if (from >= records_.size()) return {};
    return {records_.begin() + static_cast<std::ptrdiff_t>(from), records_.end()};
}

void AnalyticsRecorder::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace eng
