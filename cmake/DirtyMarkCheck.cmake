# Refuses a change of the job's marks (JobDirty, InputDirty) outside the door
# that keeps them: model/job_editor.cpp, and the job file's read and write in
# app/job_file.cpp. Every other command changes the job through the door,
# which sets the marks, so that the marks and the history never disagree.
# Tests, benchmarks and fuzz targets may set them.
#
# Used two ways, as LayerCheck.cmake is: include() it and call
# check_dirty_marks(<source dir>), or run it with -DSOURCE_DIR=<dir> -P.

cmake_minimum_required(VERSION 3.25)

set(_dirty_mark_keepers model/job_editor.cpp app/job_file.cpp model/job.h)

function(check_dirty_marks source_dir)
  file(GLOB_RECURSE sources RELATIVE ${source_dir}
       ${source_dir}/base/* ${source_dir}/model/* ${source_dir}/materials/* ${source_dir}/app/*
       ${source_dir}/report/* ${source_dir}/ui/* ${source_dir}/tools/*)
  list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
  set(faults "")
  foreach(file ${sources})
    if(file IN_LIST _dirty_mark_keepers)
      continue()
    endif()
    # An assignment (=, +=, ...), an increment or a decrement of a mark.
    file(STRINGS ${source_dir}/${file} lines
         REGEX "(JobDirty|InputDirty)[ \t]*([-+*/|&^]?=[^=]|\\+\\+|--)|(\\+\\+|--)[ \t]*[A-Za-z_.>()-]*(JobDirty|InputDirty)")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      if(line MATCHES "^(//|\\*)")
        continue()
      endif()
      string(APPEND faults "\n  ${file}: ${line}")
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "The job's marks are set outside the door (model/job_editor.cpp):${faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SOURCE_DIR)
  check_dirty_marks(${SOURCE_DIR})
endif()
