// The pages of the load combinations in the calculation report: after the
// members' pages, one block a member checked by combinations (its
// combinations' moment, shear, stresses against the allowable ones,
// deflection and span ratio with their verdicts, the governing combination
// of each check and the member's verdict). A job without such a member has
// no such page, so its report is what it always was.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/job.h"
#include "model/load_combinations.h"
#include "report/report_sheet.h"

namespace rys::report {

// True when a member of the report (1..MemberCount, NoCalc not 1) is
// checked by combinations.
bool HasCombinationPages(const Job& job);

inline constexpr int CombinationColumns = 8;

// The texts of one member's block: its title line, the table (a header row,
// then one row a combination) and the lines under it.
struct CombinationTableTexts {
    std::string title;                                             // "部材名  屋根梁 R1  …"
    std::vector<std::array<std::string, CombinationColumns>> rows;  // rows[0] the header
    std::string governing;                                          // "決定組合せ  曲げ: …"
    std::string verdict;                                            // "総合判定  OK"
};
CombinationTableTexts CombinationTableText(const Job& job, int m, const CombinationCheck& check);

// Composes the combination pages of the job (unit factors set) at the end
// of the report; nothing when HasCombinationPages is false.
void ComposeCombinationPages(const Job& job, ReportSheet& sheet);

} // namespace rys::report
