#pragma once
// The sniper mode's saved progress, the record of the file "sniper_relase" in the
// persistent data folder. The members are the file's own (eng::SniperSaveRecord);
// this class adds the file: read through the strict codec only, written atomically.
#include <string>

#include "platform/SniperSaveRecord.h"

namespace tg {

class Save : public eng::SniperSaveRecord {
public:
    static constexpr int kSkinCount = 12;

    Save() = default;
    explicit Save(const eng::SniperSaveRecord& record) : eng::SniperSaveRecord(record) {}

    // PersistentDataPath + "/" + StaticSetting::GameFileName.
    static std::string FilePath();

    enum class Source { Missing, File, Damaged };
    struct ReadResult;
    // Reads the record at path. A missing file gives a fresh record; a file that does
    // not decode is kept aside as "<path>.damaged" (one log line) and a fresh record
    // comes back. Values no code can use are fixed (see Normalise). Never writes.
    static ReadResult Read(const std::string& path);

    // Writes the record atomically. False (with a log line) when it could not, or when
    // a damaged file could not be moved aside and must not be written over.
    bool Write(const std::string& path) const;

    // Flag arrays of 12, selections within 0..11, a level of at least 1, only reward
    // texts "skin,N" / "rifle,N" with N in 0..11 in the queue. True when anything changed.
    // A missing (empty) flag array is left for the load's own repair.
    bool Normalise();

    // Writes that reached the disk since the last reset.
    static int WriteCount() { return writeCount_; }
    static void ResetStaticsForTest() {
        writeCount_ = 0;
        writesBlocked_ = false;
    }

private:
    static inline int writeCount_ = 0;
    // A damaged file that could not be kept aside: never written over in this run.
    static inline bool writesBlocked_ = false;
};

struct Save::ReadResult {
    Save record;  // the file's record, or a fresh one
    Source source = Source::Missing;
    bool normalised = false;  // the file held values the game cannot use; they were fixed
};

}  // namespace tg
