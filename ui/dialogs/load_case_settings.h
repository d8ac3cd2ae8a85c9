// "荷重ｹｰｽ設定": the job's snow area for the load combinations (一般 or
// 多雪区域), the factor of the snow load in the long-term snow combination
// (0.7 unless changed), and which members are checked by the combinations
// although they have no snow row. The dialog edits a copy; the caller
// stores it through the door.
#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace rys {

struct LoadCaseSettings {
    int snowArea = 0;                   // SnowAreaKind
    float longTermSnowFactor = 0.7f;
    struct Member {
        std::string name;
        bool hasSnowRows = false;       // checked by the combinations in any case
        bool checkCombinations = false; // the user's wish
    };
    std::vector<Member> members;        // 1..MemberCount
};

class LoadCaseSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoadCaseSettingsDialog(const LoadCaseSettings& settings, QWidget* parent = nullptr);

    // The settings as "O K" left them.
    const LoadCaseSettings& Settings() const { return settings_; }

private slots:
    void Confirm();  // "O K": a factor outside 0..1 is refused

private:
    LoadCaseSettings settings_;
    QRadioButton* OptionArea[2] = {};
    QLineEdit* TextSnowFactor = nullptr;
    QListWidget* ListMembers = nullptr;
    QPushButton* CommandOk = nullptr;
    QPushButton* CommandCancel = nullptr;
};

} // namespace rys
