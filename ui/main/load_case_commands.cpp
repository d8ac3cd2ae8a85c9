// "荷重ｹｰｽ設定": the job's snow area, the long-term snow factor and the members
// checked by the load combinations without a snow row, stored through the
// door as one step. They are saved in the job's side file.
#include "model/load_combinations.h"
#include "ui/dialogs/load_case_settings.h"
#include "ui/main/main_form.h"

namespace rys {

void MainForm::EditLoadCases() {
    LoadCaseSettings settings;
    settings.snowArea = job_.SnowArea;
    settings.longTermSnowFactor = job_.LongTermSnowFactor;
    for (int n = 1; n <= job_.Info.MemberCount; ++n) {
        const BeamRecord& b = job_.Beam(n);
        settings.members.push_back({b.Name, HasSnowRows(b), b.CheckCombinations != 0});
    }
    LoadCaseSettingsDialog dialog(settings, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const LoadCaseSettings chosen = dialog.Settings();
    editor_.Apply("荷重ｹｰｽ設定", [&chosen](Job& job) {
        job.SnowArea = chosen.snowArea;
        job.LongTermSnowFactor = chosen.longTermSnowFactor;
        for (size_t i = 0; i < chosen.members.size(); ++i)
            job.Beam(int(i) + 1).CheckCombinations = chosen.members[i].checkCombinations ? 1 : 0;
    });
}

} // namespace rys
