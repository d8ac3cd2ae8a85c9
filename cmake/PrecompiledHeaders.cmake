# Precompiled headers: Qt's for the window library and the window tests, and
# GoogleTest's for the tests of the layers below them. Most of the time of
# compiling a window source went into Qt's headers, and a third of a core
# test's into GoogleTest's.
#
# On by default, off when the compiler is run through ccache: ccache does not
# cache a source compiled with a precompiled header (unless told to be
# sloppy about it), and a cached build is faster still.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(quimrys_pch_default OFF)
else()
  set(quimrys_pch_default ON)
endif()
option(QUIMRYS_PCH "Precompile the Qt headers of the windows and GoogleTest's of the tests" ${quimrys_pch_default})

# A precompiled header must be usable, or its target builds the slow way
# without a word: an unusable one is told. GCC 12 warns falsely of
# std::string's inlined copies in sources that get the standard headers
# through a precompiled header ("forming offset … out of the bounds",
# "writing 23 bytes into a region of size 16" where a string is appended to
# a temporary one; a known fault of that version): those three warnings are
# off for such sources there.
set(gcc12 $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>)
set(quimrys_pch_options -Winvalid-pch
  $<${gcc12}:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)

# quimrys_precompile(TARGET HEADER): TARGET's sources get HEADER (a file of
# cmake/precompiled/) precompiled.
function(quimrys_precompile target header)
  if(QUIMRYS_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${header})
    target_compile_options(${target} PRIVATE ${quimrys_pch_options})
  endif()
endfunction()

# quimrys_reuse_precompiled(TARGET FROM): TARGET's sources use FROM's
# precompiled header (compiled with the same options; TARGET may link more
# libraries, whose headers it then reads itself).
function(quimrys_reuse_precompiled target from)
  if(QUIMRYS_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    target_compile_options(${target} PRIVATE ${quimrys_pch_options})
  endif()
endfunction()

# quimrys_precompile_shared(TARGET HEADER): the first target given HEADER
# precompiles it; every later one reuses that (targets of one kind, built
# with the same options, such as the tests of one folder).
function(quimrys_precompile_shared target header)
  get_property(owner GLOBAL PROPERTY quimrys_pch_owner_${header})
  if(owner)
    quimrys_reuse_precompiled(${target} ${owner})
  else()
    quimrys_precompile(${target} ${header})
    set_property(GLOBAL PROPERTY quimrys_pch_owner_${header} ${target})
  endif()
endfunction()
