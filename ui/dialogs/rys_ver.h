// The version dialog Rys_Ver: the program's name, the picture of its icon and
// the version line "Ver." followed by the version, e.g. "Ver.2.0.6".
//
// Controls (objectName): "Image1" the icon, "Label1".."Label3" the fixed
// texts, "LabelVersion" the version line, "Command1" "OK".
#pragma once

#include <QDialog>
#include <QString>

namespace rys {

// "Ver." followed by the major, minor and revision numbers joined by points.
QString VersionLine();

class Rys_Ver : public QDialog {
    Q_OBJECT
public:
    explicit Rys_Ver(QWidget* parent = nullptr);
};

} // namespace rys
