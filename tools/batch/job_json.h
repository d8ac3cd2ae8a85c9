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
// for members 1..MemberCount; the load arrays hold LoadCount entries and
// LoadLen is a list of four-number lists.
Json JobToJson(const Job& job);

// Fills FileHeader, JobInfo, Beams and Factors of `job` (a fresh job: unused
// slots and load entries stay zero) from the JSON written by JobToJson.
// Every field must be present with a value of its type and range; unknown
// fields are refused. FileHeader is optional and its values are not used (the
// writer puts in its own version and tag). Returns the problem, or an empty
// text when the JSON is a valid job.
std::string JobFromJson(const Json& json, Job& job);

} // namespace rys::batch
