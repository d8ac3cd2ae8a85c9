// The eight species classes: their labels, built-in species names and base
// values, and the species name table file "QuimRys.TBL".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "materials/species_table.h"
#include "model/rys_type.h"

namespace rys {

// Labels of class 1..8; an empty text for any other class.
std::string SpeciesClassLabel(int speciesClass);        // main window: "１類"
std::string SpeciesClassDialogLabel(int speciesClass);  // default data dialog
std::string SpeciesSectionLabel(int speciesClass);      // section line of the table file
// The class (1..8) whose section label is `label`; 0 when none matches.
int SpeciesClassOfSection(const std::string& label);

// Built-in names of class 1..8 (empty for any other class), used for a class
// whose table holds no name.
std::vector<std::string> BuiltInSpeciesNames(int speciesClass);
// The default species name of class 1..8 (empty for any other class).
std::string DefaultSpeciesName(int speciesClass);

// Base strengths and Young's modulus of a class, N/mm².
struct SpeciesBaseValues {
    double Fb = 0;
    double Fs = 0;
    double E = 0;
};
SpeciesBaseValues BuiltInBaseValues(int speciesClass);

// Reads the table file into `table`. The table is emptied first; a file that
// cannot be opened leaves every Count at 0. For each section: the label line,
// the count line (lenient number), then that many name lines, each trimmed
// of blanks at both ends. A count above 15 keeps the first 15 names and still
// passes over every line the count announces; a negative or non-numeric
// count reads as 0. A section whose label matches no class is passed over
// with its names. Fails (the table empty) when the file could not be read.
ReadResult ReadSpeciesTable(SpeciesNameTable& table, const std::filesystem::path& file);

// The file contents WriteSpeciesTable writes (code page 932, CR LF lines).
std::string SpeciesTableBytes(const SpeciesNameTable& table);

// Replaces the table file with all eight sections in class order.
SaveResult WriteSpeciesTable(const SpeciesNameTable& table, const std::filesystem::path& file);

// What FillSpeciesList asks of its list box, and how writing the table went.
struct [[nodiscard]] SpeciesListFill {
    // The names to put into the list (cleared first); no value when the list
    // must stay as it is.
    std::optional<std::vector<std::string>> Names;
    // Whether the table file was rewritten, and how that went.
    bool Wrote = false;
    SaveResult WriteStatus;
};

// The names of class 1..8 for its list. A class with names gives them (at
// most 15). A class without names gets its built-in names stored in the table
// and the whole table file rewritten, while the list is left unchanged: it
// shows the names at the next call for the class. Any other class changes
// nothing.
SpeciesListFill FillSpeciesList(SpeciesNameTable& table, int speciesClass, const std::filesystem::path& file);

} // namespace rys
