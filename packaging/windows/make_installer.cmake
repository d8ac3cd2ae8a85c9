# Builds the Windows installer from the program's folder of a Windows build:
#   cmake -DDEPLOY_DIR=... -DOUT_FILE=....exe -DVERSION=2.0.6 -DMAKENSIS=makensis
#         -DSTRIP=x86_64-w64-mingw32-strip -DWORK_DIR=... -P make_installer.cmake
# The installer holds the files a user needs, and only those: the programs,
# the DLLs and Qt's plug-ins beside them, Qt's Japanese texts, the report fonts
# and the installation files. Its uninstaller removes the same list. The
# programs and DLLs go in without their debug information (stripped copies in
# WORK_DIR); the build's own stay as they are, for debugging.
cmake_policy(VERSION 3.25)
foreach(var DEPLOY_DIR OUT_FILE VERSION MAKENSIS STRIP WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "make_installer.cmake needs -D${var}=")
  endif()
endforeach()

set(patterns *.exe *.dll *.ICO *.cur *.HLP *.JPG platforms/*.dll styles/*.dll imageformats/*.dll
             translations/*.qm fonts/*.ttf fonts/*.txt)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${DEPLOY_DIR} ${DEPLOY_DIR}/*)
set(files)
foreach(f ${found})
  foreach(p ${patterns})
    string(REPLACE "." "\\." re "${p}")
    string(REPLACE "*" "[^/]*" re "${re}")
    if(f MATCHES "^${re}$")
      list(APPEND files ${f})
      break()
    endif()
  endforeach()
endforeach()
list(SORT files)
foreach(needed quimrys.exe Qt6Core.dll platforms/qwindows.dll fonts/ipam.ttf QUIMRys.ICO)
  if(NOT needed IN_LIST files)
    message(FATAL_ERROR "${DEPLOY_DIR} lacks ${needed}: build the program first")
  endif()
endforeach()

# The stripped copies of the programs and DLLs, made afresh each time.
set(stripped ${WORK_DIR}/stripped)
file(REMOVE_RECURSE ${stripped})
set(install "")
set(uninstall "")
set(folders "")
set(current "")
foreach(f ${files})
  get_filename_component(dir ${f} DIRECTORY)
  string(REPLACE "/" "\\" winfile "${f}")
  if(NOT dir STREQUAL current OR install STREQUAL "")
    string(REPLACE "/" "\\" windir "${dir}")
    if(dir STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windir}\"\n")
      list(APPEND folders ${windir})
    endif()
    set(current ${dir})
  endif()
  set(source ${DEPLOY_DIR}/${f})
  if(f MATCHES "\\.(exe|dll)$")
    set(source ${stripped}/${f})
    get_filename_component(source_dir ${source} DIRECTORY)
    file(MAKE_DIRECTORY ${source_dir})
    execute_process(COMMAND ${STRIP} --strip-unneeded -o ${source} ${DEPLOY_DIR}/${f} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${STRIP} failed on ${f} (${rc})")
    endif()
  endif()
  string(APPEND install "  File \"${source}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${winfile}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(d ${folders})
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${d}\"\n")
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/files.nsh
"; The files of the program's folder (made by make_installer.cmake).
!ifdef INSTALL_FILES
${install}!endif
!ifdef UNINSTALL_FILES
${uninstall}!endif
")
execute_process(
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DSOURCE_DIR=${DEPLOY_DIR}
          -DFILES_NSH=${WORK_DIR}/files.nsh -DOUT_FILE=${OUT_FILE} ${CMAKE_CURRENT_LIST_DIR}/quimrys.nsi
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "makensis failed (${rc})")
endif()
list(LENGTH files count)
message(STATUS "${OUT_FILE}: ${count} files")
