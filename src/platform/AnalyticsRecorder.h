#pragma once
// What an analytics stand-in would send: each record is appended as one JSON line to
// analytics-<service>.jsonl in the data folder, so a user can see it, and kept in
// memory for tests. The file never holds the ad SDK key or ad unit ids: any text that
// contains one is written with it blanked out.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsParams.h"

namespace eng {

struct AnalyticsRecord {
    std::string event;
    AnalyticsParams params;
    std::optional<double> value;  // a value to sum, where the service has one

    bool operator==(const AnalyticsRecord&) const = default;
};

class AnalyticsRecorder {
public:
    explicit AnalyticsRecorder(std::string service);

    void Record(AnalyticsRecord record);
    // The records from index `from` on (all by default).
    std::vector<AnalyticsRecord> Records(size_t from = 0) const;
    // Forgets the records in memory; the file is the user's and stays.
    void Clear();

    std::filesystem::path FilePath() const;
    // The JSON line a record is written as (without the newline).
    static std::string Line(const AnalyticsRecord& record);

private:
    const std::string service_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> records_;
    bool warnedWrite_ = false;
};

}  // namespace eng
