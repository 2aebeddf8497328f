#pragma once
// The sniper save file in the binary remoting format (MS-NRBF).
//
// EncodeSniperSave writes the record the way the format's reference writer lays out
// an object graph: header, one library, the "Save" class with member names and types,
// primitives inline, every string its own BinaryObjectString, the two flag arrays and
// the queue (a System.Collections.ArrayList) as references to objects that follow in
// the order they were met. The output depends on the record only.
//
// DecodeSniperSave is a fixed-schema reader, not a general object-graph loader: it
// builds nothing the file names, only checks that the file describes exactly this
// record and copies values by member name. It accepts the freedom a conforming writer
// has (ids, library name, member order, shared strings, deferred objects in any order,
// nulls, list capacity above its size) and answers std::nullopt ("damaged") for
// anything else, logging one line. Every length is checked against the bytes left
// before anything is allocated. It never throws.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/SniperSaveRecord.h"

namespace eng {

std::vector<std::uint8_t> EncodeSniperSave(const SniperSaveRecord& record);

// On failure returns std::nullopt and, when error is given, stores why.
std::optional<SniperSaveRecord> DecodeSniperSave(std::span<const std::uint8_t> bytes,
                                                 std::string* error = nullptr);

}  // namespace eng
