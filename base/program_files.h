// The names of the files the program keeps beside itself (or in the per-user
// data folder) and of the fixed files it is installed with.
#pragma once

namespace rys::files {

inline constexpr const char* Settings = "QUIMRys.INI";      // data folder, last job, recent files
inline constexpr const char* ProgramOptions = "QUIMRys.options.json";  // the program's own options beside it
inline constexpr const char* DefaultData = "QuimRys.Def";   // default data record
inline constexpr const char* SpeciesTable = "QuimRys.TBL";  // species name table
inline constexpr const char* Icon = "QUIMRys.ICO";          // window icon
inline constexpr const char* Help = "QUIMRys.HLP";          // help file
inline constexpr const char* Cursor = "Hand_point.cur";     // hand pointer

} // namespace rys::files
