# The Qt of the Windows cross build: Qt 6 built as DLLs with the same
# mingw-w64 compiler, from an archive that unpacks to a folder "qt6-mingw"
# (the CMake packages are relocatable). The archive is unpacked into the build
# folder at configure time; the sources never hold it. The Linux host tools
# (moc, rcc, uic of the same Qt version) serve the cross build.
#
# Included by the top CMakeLists.txt before Qt is looked for, in a Windows
# cross build with the windows.
set(QUIMRYS_QT_MINGW_ARCHIVE "" CACHE FILEPATH
    "Qt for Windows (qt6-mingw-<version>.tar.xz), unpacked into the build folder")
set(QUIMRYS_QT_MINGW_DIR "" CACHE PATH "An unpacked qt6-mingw folder, used in place of the archive")

if(NOT QUIMRYS_QT_MINGW_DIR)
  if(NOT QUIMRYS_QT_MINGW_ARCHIVE)
    file(GLOB found ${PROJECT_SOURCE_DIR}/../shared/toolchains/qt6-mingw-*.tar.xz)
    if(NOT found)
      message(FATAL_ERROR "The Windows build of the windows needs a Qt for Windows: "
                          "-DQUIMRYS_QT_MINGW_ARCHIVE=.../qt6-mingw-6.4.2.tar.xz (or -DQUIMRYS_BUILD_GUI=OFF)")
    endif()
    list(GET found 0 archive)
    set(QUIMRYS_QT_MINGW_ARCHIVE ${archive} CACHE FILEPATH "" FORCE)
  endif()
  get_filename_component(archive ${QUIMRYS_QT_MINGW_ARCHIVE} ABSOLUTE)
  set(qt_dir ${CMAKE_BINARY_DIR}/qt6-mingw)
  # Unpacked again when another archive, or a newer one, is given.
  file(TIMESTAMP ${archive} archive_time UTC)
  set(stamp "${archive} ${archive_time}")
  set(stamp_file ${CMAKE_BINARY_DIR}/qt6-mingw.unpacked)
  set(old_stamp "")
  if(EXISTS ${stamp_file})
    file(READ ${stamp_file} old_stamp)
  endif()
  if(NOT old_stamp STREQUAL stamp OR NOT EXISTS ${qt_dir}/lib/cmake/Qt6)
    message(STATUS "Unpacking ${archive} into ${CMAKE_BINARY_DIR}")
    file(REMOVE_RECURSE ${qt_dir})
    file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${CMAKE_BINARY_DIR})
    if(NOT EXISTS ${qt_dir}/lib/cmake/Qt6)
      message(FATAL_ERROR "${archive} holds no qt6-mingw/lib/cmake/Qt6")
    endif()
    file(WRITE ${stamp_file} "${stamp}")
  endif()
else()
  get_filename_component(qt_dir ${QUIMRYS_QT_MINGW_DIR} ABSOLUTE)
endif()
set(QUIMRYS_QT_WINDOWS ${qt_dir})

list(APPEND CMAKE_FIND_ROOT_PATH ${qt_dir})
list(APPEND CMAKE_PREFIX_PATH ${qt_dir})
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt (moc, rcc, uic)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "")
if(NOT EXISTS ${QT_HOST_PATH_CMAKE_DIR}/cmake/Qt6HostInfo)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "" FORCE)
endif()

# The compiler's shared run-time, which Qt's DLLs and the programs use.
set(QUIMRYS_WINDOWS_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's run-time ${dll} was not found")
  endif()
  list(APPEND QUIMRYS_WINDOWS_RUNTIME_DLLS ${path})
endforeach()

# The programs of the build (tests, the generator of the installation files)
# run under Wine through a wrapper that puts Qt's and the run-time's folders
# on Wine's search path; the installation folder carries its own copies.
if(QUIMRYS_WINE)
  set(wine_folders "Z:${qt_dir}/bin")
  foreach(dll ${QUIMRYS_WINDOWS_RUNTIME_DLLS})
    get_filename_component(folder ${dll} REALPATH)
    get_filename_component(folder ${folder} DIRECTORY)
    list(APPEND wine_folders "Z:${folder}")
  endforeach()
  list(REMOVE_DUPLICATES wine_folders)
  list(JOIN wine_folders ";" wine_path)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY)
  file(CHMOD ${CMAKE_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# Makes `folder` the program as a user gets it, after `target` is built: the
# Qt DLLs and the plug-ins the program loads (the windows platform and the
# offscreen one of quimrys-batch, the style, the icon and JPEG readers), the
# compiler's run-time, Qt's Japanese texts and the report fonts with their
# licence. The installation files are drawn into the same folder by resgen.
function(quimrys_deploy_windows target folder)
  set(qt_bin ${QUIMRYS_QT_WINDOWS}/bin)
  set(qt_plugins ${QUIMRYS_QT_WINDOWS}/plugins)
  set(files
    ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll ${qt_bin}/Qt6PrintSupport.dll
    ${QUIMRYS_WINDOWS_RUNTIME_DLLS})
  set(plugins platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll
              imageformats/qico.dll imageformats/qjpeg.dll)
  set(commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${folder})
  foreach(p ${plugins})
    get_filename_component(sub ${p} DIRECTORY)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${sub}
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_plugins}/${p} ${folder}/${sub})
  endforeach()
  if(QUIMRYS_QT_TRANSLATION)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/translations
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUIMRYS_QT_TRANSLATION} ${folder}/translations)
  endif()
  if(QUIMRYS_REPORT_FONT_FILES)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/fonts
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUIMRYS_REPORT_FONT_FILES} ${folder}/fonts
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUIMRYS_REPORT_FONT_LICENCE}
                                 ${folder}/fonts/IPA_Font_License.txt)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()

# Qt's Japanese texts (the file, print and page dialogs): the same file on
# every platform, Debian's qt6-translations-l10n.
find_file(QUIMRYS_QT_TRANSLATION qtbase_ja.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUIMRYS_QT_TRANSLATION)
  message(WARNING "qtbase_ja.qm not found (Debian qt6-translations-l10n): Qt's dialogs will speak English")
endif()

# The report fonts: the IPA fonts the report is drawn with on Linux, the same
# files (Debian's fonts-ipafont-mincho and fonts-ipafont-gothic), so that a
# report is the same on both platforms. Shipped unaltered, with their licence.
set(QUIMRYS_REPORT_FONT_FILES)
foreach(font ipafont-mincho/ipam.ttf ipafont-mincho/ipamp.ttf ipafont-gothic/ipag.ttf ipafont-gothic/ipagp.ttf)
  set(path /usr/share/fonts/opentype/${font})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} not found: the report fonts (Debian fonts-ipafont-mincho, fonts-ipafont-gothic)")
  endif()
  list(APPEND QUIMRYS_REPORT_FONT_FILES ${path})
endforeach()
set(QUIMRYS_REPORT_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)

# The icon (drawn by resgen into `icon`) and the version of the program's
# .exe file.
enable_language(RC)
function(quimrys_windows_resources target icon)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quimrys.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES OBJECT_DEPENDS ${icon})
endfunction()
