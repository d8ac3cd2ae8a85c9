// Puts the species names of a class into a window's species box, as every
// window with a species box does: the names of the table, or, for a class
// without names, its built-in names, which are stored into the table and the
// table file rewritten (a failed write is told).
#pragma once

#include <QString>

#include "materials/species_table.h"

class QComboBox;
class QWidget;

namespace rys {

// Refills `box` with the names of class 1..8 (cleared first, nothing
// selected); any other class leaves it as it is. `tablePath` is the table
// file's path.
void FillSpeciesBox(QWidget* owner, QComboBox* box, SpeciesNameTable& table, int speciesClass,
                    const QString& tablePath);

} // namespace rys
