# The code a frame runs, laid out together. A frame of the client runs a few hundred functions
# spread over about 170 pages of a 30 MB text section, and after the sleep between two frames
# each of those pages costs the main thread a walk of the page tables and cold cache lines
# (about 0.2 us a page on the development machine, a third of an idle frame in all). The
# functions an idle frame runs are listed in apps/client/frame-order.txt (written by
# scripts/frame_order.py from a profile of that frame): compiled each in a section of its own
# (-ffunction-sections), they are placed side by side by lld's symbol ordering when the client
# is linked, in about 40 pages. The client's libraries (and the tools' common library, which
# shares their precompiled header) are compiled so; the tests' own sources are not. A name missing from the client (renamed or gone) is passed
# over; the test client_frame_order fails once the list no longer matches the client (then run
# scripts/frame_order.py profile again).
#
# Only the client's link uses lld (the tests, benchmarks and tools keep the linker chosen in
# BuildSpeed.cmake); without lld, or in sanitizer, fuzz and shared-library builds, nothing
# changes.
option(CLIENT_FRAME_ORDER "Lay the functions of a frame out together in the client (with lld)" ON)
set(client_frame_order OFF)
set(client_frame_order_file ${CMAKE_SOURCE_DIR}/apps/client/frame-order.txt)
if(CLIENT_FRAME_ORDER AND NOT CLIENT_SANITIZE AND NOT CLIENT_FUZZ AND NOT CLIENT_SHARED_LIBS
   AND EXISTS ${client_frame_order_file})
  find_program(CLIENT_LLD_PROGRAM NAMES ld.lld)
  if(CLIENT_LLD_PROGRAM)
    check_linker_flag(CXX -fuse-ld=lld CLIENT_HAVE_LLD)
  endif()
  if(CLIENT_LLD_PROGRAM AND CLIENT_HAVE_LLD)
    set(client_frame_order ON)
    # The last -fuse-ld given wins over the one of every program.
    set(client_frame_order_link_options
        -fuse-ld=lld "-Wl,--symbol-ordering-file=${client_frame_order_file}"
        -Wl,--no-warn-symbol-ordering)
  endif()
endif()
message(STATUS "Frame order of the client: ${client_frame_order}")
