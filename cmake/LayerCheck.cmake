# Refuses a project include that goes up the layers. Every source file
# belongs to the layer of its folder; it may include headers of its own layer
# and of the layers below it, never of a higher or a sibling layer:
#
#   base        base/
#   records     model/rys_type.h
#   materials   materials/
#   model       model/ (the rest)
#   app         app/ (without app/qt/)
#   report      report/ (without report/qt/)
#   report_qt   report/qt/
#   app_qt      app/qt/
#   ui_widgets  ui/widgets/   the builders every window shares
#   ui_dialogs  ui/dialogs/
#   ui_preview  ui/preview/   (opens dialogs)
#   ui          ui/ (the rest: the main window, which opens all of them)
#   tools       tools/
#
# Tests, benchmarks and fuzz targets may include anything.
#
# Used two ways: include() it and call check_layers(<source dir>) at
# configure time, or run it as a script with -DSOURCE_DIR=<dir> -P (the
# build's layer_check target, so that a new include fails the next build).

cmake_minimum_required(VERSION 3.25)

set(_layer_below_base "")
set(_layer_below_records base)
set(_layer_below_materials base records)
set(_layer_below_model base records materials)
set(_layer_below_app base records materials model)
set(_layer_below_report base records materials model)
set(_layer_below_report_qt base records materials model report)
set(_layer_below_app_qt base records materials model app)
set(_layer_below_ui_widgets base records materials model app report report_qt app_qt)
set(_layer_below_ui_dialogs ${_layer_below_ui_widgets} ui_widgets)
set(_layer_below_ui_preview ${_layer_below_ui_dialogs} ui_dialogs)
set(_layer_below_ui ${_layer_below_ui_preview} ui_preview)
set(_layer_below_tools base records materials model app report report_qt)

# The layer of a path relative to the source folder; empty when unchecked.
function(_layer_of path out)
  if(path STREQUAL "model/rys_type.h")
    set(layer records)
  elseif(path MATCHES "^base/")
    set(layer base)
  elseif(path MATCHES "^materials/")
    set(layer materials)
  elseif(path MATCHES "^model/")
    set(layer model)
  elseif(path MATCHES "^app/qt/")
    set(layer app_qt)
  elseif(path MATCHES "^app/")
    set(layer app)
  elseif(path MATCHES "^report/qt/")
    set(layer report_qt)
  elseif(path MATCHES "^report/")
    set(layer report)
  elseif(path MATCHES "^ui/widgets/")
    set(layer ui_widgets)
  elseif(path MATCHES "^ui/dialogs/")
    set(layer ui_dialogs)
  elseif(path MATCHES "^ui/preview/")
    set(layer ui_preview)
  elseif(path MATCHES "^ui/")
    set(layer ui)
  elseif(path MATCHES "^tools/")
    set(layer tools)
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(check_layers source_dir)
  file(GLOB_RECURSE sources RELATIVE ${source_dir}
       ${source_dir}/base/* ${source_dir}/model/* ${source_dir}/materials/* ${source_dir}/app/*
       ${source_dir}/report/* ${source_dir}/ui/* ${source_dir}/tools/*)
  list(FILTER sources INCLUDE REGEX "\\.(h|cpp|h\\.in)$")
  set(faults "")
  foreach(file ${sources})
    _layer_of(${file} layer)
    if(layer STREQUAL "")
      continue()
    endif()
    set(allowed ${layer} ${_layer_below_${layer}})
    file(STRINGS ${source_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      _layer_of(${header} target)
      if(target STREQUAL "" OR target IN_LIST allowed)
        continue()
      endif()
      string(APPEND faults "\n  ${file} (${layer}) includes ${header} (${target})")
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A layer includes a higher one:${faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SOURCE_DIR)
  check_layers(${SOURCE_DIR})
endif()
