#include "app/qt/species_box.h"

#include <QComboBox>

#include "app/qt/file_messages.h"
#include "base/file_io.h"
#include "materials/species.h"

namespace rys {

void FillSpeciesBox(QWidget* owner, QComboBox* box, SpeciesNameTable& table, int speciesClass,
                    const QString& tablePath) {
    const std::filesystem::path file = PathFromUtf8(tablePath.toStdString());
    SpeciesListFill fill = FillSpeciesList(table, speciesClass, file);
    if (fill.Wrote && !fill.WriteStatus.ok())
        ReportFileFailure(owner, FileAction::Write, tablePath.toStdString(), fill.WriteStatus.problem);
    // A class without names has its built-in names in the table now: the box
    // shows them at once rather than keeping the names of the class before.
    if (!fill.Names && fill.Wrote) fill = FillSpeciesList(table, speciesClass, file);
    if (!fill.Names) return;
    box->clear();
    for (const auto& name : *fill.Names) box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(-1);
}

} // namespace rys
