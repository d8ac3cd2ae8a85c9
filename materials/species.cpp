/*
 * Holds the fixed tables of the species classes and moves the name table between memory and its
 * file. The label and default lookups test the 1-based class and then index the tables with class
 * − 1. Reading converts code page 932 lines to UTF-8 and finds each class by its section label;
 * writing does the reverse for all classes. FillSpeciesList joins the two sides: a class without
 * names is given the built-in ones and the whole file is rewritten.
 */
#include "materials/species.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/codepage.h"
#include "base/numbers.h"
#include "base/text_lines.h"

namespace rys {

namespace {

// This and the tables below share one order, in which 3a and 3b are classes 7 and 8, after the two
// user classes.
const char* const kMainLabels[SpeciesClassCount] = {"１類", "２類", "３類", "４類", "ﾕｰｻﾞｰ1", "ﾕｰｻﾞｰ2", "3a類", "3b類"};
const char* const kDialogLabels[SpeciesClassCount] = {
    "１類 (べいまつ、ソ連からまつ等)",
    "２類 (ひば、ひのき、べいひ等)",
    "３類 (つが、べいつが等)",
    "４類 (もみ、えぞまつ、とどまつ、すぎ、べいすぎ、スプルース等)",
    "ユーザー１",
    "ユーザー２",
    "3a類 (あかまつ、くろまつ等)",
    "3b類 (からまつ等)",
};
// These labels are also the keys of the table file. Changing one makes that section of existing
// files unknown, and its names are then skipped.
const char* const kSectionLabels[SpeciesClassCount] = {"[Ｉ種]",   "[II種]",        "[III種]",  "[IV種]",
                                                       "[その他]", "[ユーザー２]", "[IIIa種]", "[IIIb種]"};

// No list may exceed MaxSpeciesNames, because FillSpeciesList copies it into the fixed array
// without a bound check; the longest has 7.
const std::vector<const char*> kBuiltInNames[SpeciesClassCount] = {
    {"べいまつ", "ソ連からまつ"},
    {"ひば", "ひのき", "べいひ"},
    {"つが", "べいつが"},
    {"もみ", "えぞまつ", "とどまつ", "べにまつ", "すぎ", "べいすぎ", "スプルース"},
    {"集成材"},
    {"その他"},
    {"あかまつ", "くろまつ"},
    {"からまつ"},
};

struct ClassDefaults {
    const char* Name;
    double Fb, Fs, E;
};
// Strengths and moduli in N/mm². The name need not be the first built-in one: class 2 defaults to
// its second name and class 4 to its sixth.
const ClassDefaults kClassDefaults[SpeciesClassCount] = {
    {"べいまつ", 28.2, 2.4, 9800},
    {"ひのき", 26.7, 2.1, 8820},
    {"べいつが", 25.2, 2.1, 7840},
    {"べいすぎ", 22.2, 1.8, 6860},
    {"集成材", 28.2, 2.4, 11760},
    {"その他", 29.4, 2.4, 8330},
    {"あかまつ", 28.2, 2.4, 7840},
    {"からまつ", 26.7, 2.1, 7840},
};

bool ValidClass(int speciesClass) { return speciesClass >= 1 && speciesClass <= SpeciesClassCount; }

std::string TrimmedLine(std::string_view cp932) { return Cp932ToUtf8(TrimBlanks(cp932)); }

// The count line as a whole number of lines, never negative.
size_t CountOfLine(std::string_view cp932, size_t linesLeft) {
    double v = ParseNumber(cp932);
    // Written as a negation so that a NaN is refused as well.
    if (!(v > 0)) return 0;
    int32_t n = RoundToLong(v);
    // A positive fraction may still round to 0.
    if (n <= 0) return 0;
    // Limits the count to the lines that remain, so the caller's indexing stays inside the file:
    // 20 announced with 6 left gives 6.
    return std::min(static_cast<size_t>(n), linesLeft);
}

} // namespace

std::string SpeciesClassLabel(int speciesClass) {
    return ValidClass(speciesClass) ? kMainLabels[speciesClass - 1] : "";
}

std::string SpeciesClassDialogLabel(int speciesClass) {
    return ValidClass(speciesClass) ? kDialogLabels[speciesClass - 1] : "";
}

std::string SpeciesSectionLabel(int speciesClass) {
    return ValidClass(speciesClass) ? kSectionLabels[speciesClass - 1] : "";
}

int SpeciesClassOfSection(const std::string& label) {
    for (int c = 1; c <= SpeciesClassCount; ++c)
        if (label == kSectionLabels[c - 1]) return c;
    return 0;
}

std::vector<std::string> BuiltInSpeciesNames(int speciesClass) {
    if (!ValidClass(speciesClass)) return {};
    const auto& names = kBuiltInNames[speciesClass - 1];
    return std::vector<std::string>(names.begin(), names.end());
}

std::string DefaultSpeciesName(int speciesClass) {
    return ValidClass(speciesClass) ? kClassDefaults[speciesClass - 1].Name : "";
}

SpeciesBaseValues BuiltInBaseValues(int speciesClass) {
    if (!ValidClass(speciesClass)) return {};
    const ClassDefaults& d = kClassDefaults[speciesClass - 1];
    return {d.Fb, d.Fs, d.E};
}

ReadResult ReadSpeciesTable(SpeciesNameTable& table, const std::filesystem::path& file) {
    table = SpeciesNameTable{};
    // Fifteen names of eight classes are a few kilobytes; a larger file is not a table.
    ReadOutcome in = ReadWholeFile(file, 4u << 20);
    if (!in.ok()) return {in.status, std::move(in.problem)};

    std::vector<std::string_view> lines = SplitLines(in.bytes);
    size_t next = 0;
    while (next < lines.size()) {
        int speciesClass = SpeciesClassOfSection(TrimmedLine(lines[next++]));
        // A label on the last line has no count and changes nothing.
        if (next >= lines.size()) break;
        std::string_view countLine = lines[next++];
        size_t count = CountOfLine(countLine, lines.size() - next);
        if (speciesClass == 0) {
            next += count;  // an unknown section: pass over its names
            continue;
        }
        auto& names = table.Names[speciesClass - 1];
        // A section that appears twice replaces the earlier one completely, names beyond the new
        // count included.
        names = {};
        size_t kept = std::min(count, static_cast<size_t>(MaxSpeciesNames));
        for (size_t i = 0; i < kept; ++i) names[i] = TrimmedLine(lines[next + i]);
        table.Count[speciesClass - 1] = static_cast<int32_t>(kept);
        // Advances by the announced count, not by kept: of 20 names 15 are stored, and the next
        // label is looked for after all 20.
        next += count;
    }
    return {};
}

std::string SpeciesTableBytes(const SpeciesNameTable& table) {
    std::string out;
    for (int c = 1; c <= SpeciesClassCount; ++c) {
        // Keeps a Count outside 0..15 from indexing past the names; the count written is the
        // limited one.
        int32_t count = std::clamp<int32_t>(table.Count[c - 1], 0, MaxSpeciesNames);
        out += Utf8ToCp932(kSectionLabels[c - 1]);
        out += "\r\n";
        // The number has a blank on each side, as in " 7 ", and a class without names still gets
        // its section with 0.
        out += " " + std::to_string(count) + " \r\n";
        for (int i = 0; i < count; ++i) {
            out += Utf8ToCp932(table.Names[c - 1][i]);
            out += "\r\n";
        }
    }
    return out;
}

SaveResult WriteSpeciesTable(const SpeciesNameTable& table, const std::filesystem::path& file) {
    return WriteFileAtomically(file, SpeciesTableBytes(table));
}

SpeciesListFill FillSpeciesList(SpeciesNameTable& table, int speciesClass, const std::filesystem::path& file) {
    SpeciesListFill result;
    // Names is left without a value, which tells the caller not to touch its list.
    if (!ValidClass(speciesClass)) return result;
    int32_t count = std::clamp<int32_t>(table.Count[speciesClass - 1], 0, MaxSpeciesNames);
    if (count > 0) {
        const auto& names = table.Names[speciesClass - 1];
        result.Names = std::vector<std::string>(names.begin(), names.begin() + count);
        return result;
    }
    // No names yet: store the built-in ones and write the table; the list
    // shows them from the next call for this class on.
    const auto& builtIn = kBuiltInNames[speciesClass - 1];
    auto& names = table.Names[speciesClass - 1];
    names = {};
    for (size_t i = 0; i < builtIn.size(); ++i) names[i] = builtIn[i];
    table.Count[speciesClass - 1] = static_cast<int32_t>(builtIn.size());
    result.Wrote = true;
    // The names stay in the table even if this write fails, so the next call lists them and does
    // not try the write again.
    result.WriteStatus = WriteSpeciesTable(table, file);
    return result;
}

} // namespace rys
