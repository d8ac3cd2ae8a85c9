/*
 * Turns the program options into a small JSON text and back, and moves that text to and from a
 * file. Reading goes through ReadWholeFile into DecodeProgramOptions, which checks the format name
 * and version before it looks at a value. Writing encodes first and hands the finished text to
 * WriteFileAtomically.
 */
#include "app/program_options_file.h"

#include <nlohmann/json.hpp>

namespace rys {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FormatName = "QUIM-Rys program options";
constexpr int FormatVersion = 1;
constexpr size_t MaxOptionsBytes = 1u << 20;

ProgramOptionsResult Damaged(std::string problem) { return {ProgramOptionsStatus::Damaged, std::move(problem)}; }

} // namespace

std::string EncodeProgramOptions(const ProgramOptions& options) {
    Json j;
    j["format"] = FormatName;
    j["version"] = FormatVersion;
    j["report"] = Json{{"spanAppendix", options.spanAppendix}};
    return j.dump(2) + "\n";
}

ProgramOptionsResult DecodeProgramOptions(std::string_view text, ProgramOptions& options) {
    options = {};
    // The false turns exceptions off: malformed text gives a discarded value, tested on the next
    // line, instead of a throw.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Damaged("JSON として読めません");
    if (!j.contains("format") || j["format"] != FormatName) return Damaged("このプログラムの設定ファイルではありません");
    // A later version passes too: a text with version 2 is read for the keys known here.
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int>() < 1)
        return Damaged("版が読めません");
    // Values gather in a separate object, so a bad one leaves `options` at the defaults set above.
    ProgramOptions read;
    if (j.contains("report")) {
        const Json& report = j["report"];
        if (!report.is_object()) return Damaged("計算書の設定が読めません");
        if (report.contains("spanAppendix")) {
            if (!report["spanAppendix"].is_boolean()) return Damaged("断面力図の付録の設定が読めません");
            read.spanAppendix = report["spanAppendix"].get<bool>();
        }
    }
    options = read;
    return {};
}

ProgramOptionsResult ReadProgramOptions(ProgramOptions& options, const std::filesystem::path& file) {
    options = {};
    ReadOutcome in = ReadWholeFile(file, MaxOptionsBytes);
    if (in.status == ReadStatus::NotFound) return {ProgramOptionsStatus::NotFound, {}};
    if (!in.ok()) return {ProgramOptionsStatus::Unreadable, std::move(in.problem)};
    return DecodeProgramOptions(in.bytes, options);
}

SaveResult WriteProgramOptions(const ProgramOptions& options, const std::filesystem::path& file) {
    return WriteFileAtomically(file, EncodeProgramOptions(options));
}

} // namespace rys
