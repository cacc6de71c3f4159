# Build cost of an edit. Every test, benchmark and tool program links the whole client, so one
# changed source relinks about twenty programs; with their debug info inside they were 150 MB
# each and the default linker took seconds for each. Two measures keep this short:
# - mold links them when it is installed (the default linker otherwise);
# - debug info stays in .dwo files beside the objects (-gsplit-dwarf) instead of being copied
#   into every program.
# The debugger reads the .dwo files from the build folder. Sanitizer builds keep their debug info
# inside the programs: g++'s sanitizer runtime reads no .dwo files, and its reports would lose
# their file and line.
# CLIENT_GDB_INDEX adds a .gdb_index to each program (mold only): gdb starts a little faster,
# but every relink takes longer, so it is off by default.
include(CheckLinkerFlag)
include(CheckCXXCompilerFlag)

option(CLIENT_MOLD "Link with mold when it is installed" ON)
option(CLIENT_SPLIT_DWARF "Keep debug info in .dwo files beside the objects" ON)
option(CLIENT_GDB_INDEX "Give each program a .gdb_index (with mold and split debug info)" OFF)

set(client_linker "default")
if(CLIENT_MOLD)
  # A linker that is not found is looked for again at the next configure, so installing mold
  # later takes effect without clearing the cache.
  find_program(CLIENT_MOLD_PROGRAM NAMES ld.mold mold)
  if(CLIENT_MOLD_PROGRAM)
    check_linker_flag(CXX -fuse-ld=mold CLIENT_HAVE_MOLD)
  endif()
  if(CLIENT_MOLD_PROGRAM AND CLIENT_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
    set(client_linker "mold")
  endif()
endif()

# The client's static libraries are thin archives: each holds the paths of its objects rather
# than copies of them, so a changed source rewrites a small index instead of its whole library
# (hundreds of MB of objects with their debug name tables) before the programs relink.
option(CLIENT_THIN_ARCHIVES "Build the static libraries as thin archives" ON)
if(CLIENT_THIN_ARCHIVES AND NOT CLIENT_SHARED_LIBS)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

set(client_split_dwarf OFF)
if(CLIENT_SPLIT_DWARF AND NOT CLIENT_SANITIZE AND NOT CLIENT_FUZZ)
  check_cxx_compiler_flag(-gsplit-dwarf CLIENT_HAVE_SPLIT_DWARF)
  if(CLIENT_HAVE_SPLIT_DWARF)
    set(client_split_dwarf ON)
    set(debug_configs "$<CONFIG:Debug,RelWithDebInfo>")
    add_compile_options("$<${debug_configs}:-gsplit-dwarf>")
    if(CLIENT_GDB_INDEX AND client_linker STREQUAL "mold")
      # The index is built from the public-name tables the compiler writes with this flag.
      add_compile_options("$<${debug_configs}:-ggnu-pubnames>")
      add_link_options("$<${debug_configs}:-Wl,--gdb-index>")
    endif()
  endif()
endif()
# With split debug info GCC still writes its name tables (.debug_gnu_pubnames and pubtypes)
# into every program, three quarters of a 200 MB test program; compressed, each program is a
# quarter of that size, which keeps a build folder within a small disk. The debugger reads
# compressed sections.
set(client_compress_debug OFF)
if(client_split_dwarf)
  check_linker_flag(CXX -Wl,--compress-debug-sections=zlib CLIENT_HAVE_COMPRESS_DEBUG)
  if(CLIENT_HAVE_COMPRESS_DEBUG)
    set(client_compress_debug ON)
    add_link_options("$<${debug_configs}:-Wl,--compress-debug-sections=zlib>")
  endif()
endif()
# Those name tables are also most of each object (a panel's object is 1.3 MB with them, 0.4 MB
# without), and the linker reads, merges and compresses them for every program. The debugger
# needs them only to build a .gdb_index: it finds functions, types and lines through the .dwo
# files. So, with split debug info and no index asked for, each compile drops them from its
# object right after it is written (a copy then a rename, so a file that ccache shares is never
# written into). The launcher stays on the compile alone: ccache caches the object as the
# compiler wrote it, and a cache hit is stripped the same way. The precompiled headers (.gch)
# are left as they are. CLIENT_DEBUG_NAME_TABLES keeps the tables in the objects. The two steps
# also appear in compile_commands.json after the compile, joined with "&&" (bench/build_cost.py
# reads the compile alone).
option(CLIENT_DEBUG_NAME_TABLES "Keep the debug name tables in the objects (split debug info)" OFF)
set(client_strip_names OFF)
string(TOUPPER "${CMAKE_BUILD_TYPE}" client_build_type)
if(client_split_dwarf AND NOT CLIENT_DEBUG_NAME_TABLES AND CMAKE_OBJCOPY
   AND client_build_type MATCHES "^(DEBUG|RELWITHDEBINFO)$"
   AND NOT (CLIENT_GDB_INDEX AND client_linker STREQUAL "mold"))
  set(client_strip_names ON)
  # Two steps, each in parentheses (a rule's commands are joined with "&&", and a failed
  # compile must stay failed): the copy without the tables, the precompiled headers passed
  # over, then the rename.
  set(objcopy_names ${CMAKE_OBJCOPY} -R .debug_gnu_pubnames -R .debug_gnu_pubtypes)
  string(JOIN " " objcopy_names ${objcopy_names})
  set(strip_names
      "( echo <OBJECT> | grep -q '[.]gch' || ${objcopy_names} <OBJECT> <OBJECT>.names )"
      "( test ! -e <OBJECT>.names || mv -f <OBJECT>.names <OBJECT> )")
  foreach(lang C CXX)
    list(APPEND CMAKE_${lang}_COMPILE_OBJECT ${strip_names})
  endforeach()
endif()
message(STATUS "Linker: ${client_linker}; split debug info: ${client_split_dwarf}; "
               "compressed debug sections: ${client_compress_debug}; "
               "debug name tables dropped from the objects: ${client_strip_names}")
# ccache leaves every compile that reads a precompiled header to the compiler, uncached, unless
# it is told that the header's macros and the time macros do not change the object (this code
# uses no __DATE__ or __TIME__; the header itself is part of ccache's key). A launcher that is
# ccache is given that setting, for the compiles of this folder only.
find_program(CLIENT_ENV_PROGRAM env)
foreach(lang C CXX)
  set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
  if(CLIENT_ENV_PROGRAM AND launcher MATCHES "(^|/)ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER
        ${CLIENT_ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros ${launcher})
  endif()
endforeach()
