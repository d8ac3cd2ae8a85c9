// The job records as JSON, every field under its record name, for the dump
// and create subcommands, and the number conventions shared with calc.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "model/job.h"

namespace rys::batch {

using Json = nlohmann::ordered_json;

// A Single as a JSON number that reads back as the same Single (the shortest
// such decimal); null when it is not finite.
Json SingleJson(float v);
// A Double as a JSON number that reads back as the same Double; null when it
// is not finite.
Json DoubleJson(double v);

// {"FileHeader": {...}, "JobInfo": {...}, "Beams": [...], "Factors": [...]}
// for members 1..MemberCount; the load lists hold LoadCount entries and
// LoadLen is a list of four-number lists. What else the job file holds comes
// only where it holds anything, so that dump and create give back the bytes
// of every sound file: "UnusedLoads" in a member (its four load lists for the
// rows past LoadCount, up to the last row that is not all zero), "Reserved"
// in a factor block (its unused values up to the last that is not zero), and
// "UnusedBeams" and "UnusedFactors" (the slots past MemberCount up to the
// last one that holds anything, such as a deleted member). A Single or Double
// that is not finite is the text "Infinity", "-Infinity", "NaN" or
// "NaN(0x...)" with its bits.
Json JobToJson(const Job& job);

// Fills FileHeader, JobInfo, Beams and Factors of `job` (a fresh job: unused
// slots and load entries stay zero) from the JSON written by JobToJson.
// Every field of JobToJson must be present, its optional keys may be, with a
// value of the field's type; unknown fields are refused. Any value the job
// file can hold is taken; refused are only what it cannot hold: a MemberCount
// outside 0..50 or one that differs from the members given, a LoadCount
// outside 0..20, more rows or slots than there is room for, a number beyond
// its type, a text that code page 932 cannot store as it is or longer than
// 65535 bytes. FileHeader is optional and its values are not used (the writer
// puts in its own version and tag). Returns the problem, or an empty text
// when the JSON is a valid job.
std::string JobFromJson(const Json& json, Job& job);

} // namespace rys::batch
