// The main window's own tables and pictures: the fields of the load panels
// and the pictures of the toolbar buttons.
#pragma once

#include <QIcon>

#include <array>
#include <vector>

namespace rys::form {

// The load panels: per load type its fields (caption, unit, maximum length).
struct LoadFieldSpec {
    const char* caption;
    const char* unit;  // nullptr: the load unit, set by SetLoadUnitCaption
    int maxLength;
};
struct LoadTypeSpec {
    const char* option;
    const char* picture;  // file name without ".JPG"
    const char* control;  // Text1..Text6
    std::vector<LoadFieldSpec> fields;
};
const std::array<LoadTypeSpec, 6>& LoadTypes();

// Pictures of the toolbar buttons: 0 new, 1 open, 2 save, 3 exit, 4 undo, 5 redo.
QIcon ToolIcon(int kind);

} // namespace rys::form
