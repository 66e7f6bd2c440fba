# The x86 processor for the page: Debian's libx86emu compiled with Emscripten from its source
# package (scripts/lib/x86emu_web.sh fetches and unpacks it), as the target x86emu::x86emu that
# platform/ links. Its C files are compiled as they come; only the port access the library makes
# on its own, which Emscripten's C library has no calls for, is declared for it (x86emu_ports.h).
set(SIXTYFOUR_X86EMU_SOURCE "" CACHE PATH "The unpacked source package of libx86emu")
if(NOT EXISTS "${SIXTYFOUR_X86EMU_SOURCE}/include/x86emu.h" OR NOT EXISTS "${SIXTYFOUR_X86EMU_SOURCE}/LICENSE")
  message(FATAL_ERROR "SIXTYFOUR_X86EMU_SOURCE must name libx86emu's unpacked source, not \"${SIXTYFOUR_X86EMU_SOURCE}\"")
endif()

enable_language(C)
# Every C file at the top of the source, as its own Makefile builds them.
file(GLOB x86emu_sources CONFIGURE_DEPENDS ${SIXTYFOUR_X86EMU_SOURCE}/*.c)
add_library(x86emu STATIC ${x86emu_sources})
target_compile_options(x86emu PRIVATE -Wall -include ${CMAKE_CURRENT_LIST_DIR}/x86emu_ports.h)
# Only the public header is seen by its users: the source's include folder also holds the
# library's internal headers.
configure_file(${SIXTYFOUR_X86EMU_SOURCE}/include/x86emu.h ${CMAKE_BINARY_DIR}/x86emu_include/x86emu.h COPYONLY)
target_include_directories(x86emu SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/x86emu_include)
add_library(x86emu::x86emu ALIAS x86emu)
