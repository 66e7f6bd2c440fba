# Our own DOS programs, written in assembly and assembled at build time with nasm into .COM images
# in the build's data root, where `sixtyfour dos` and `sixtyfour play --dos` find them.
find_program(SIXTYFOUR_NASM nasm REQUIRED DOC "The assembler of the DOS programs (Debian package nasm)")

# sixtyfour_dos_program(NAME SOURCE): assembles SOURCE (relative to the calling folder) into
# ${SIXTYFOUR_DATA_ROOT}/NAME.COM, built by target dos_<name> as part of ALL. %include files are
# looked up beside SOURCE; a dependency list rebuilds the program when one of them changes (written
# by a run of its own: nasm 2.16 leaves the %include files out of the list -MD writes while assembling).
function(sixtyfour_dos_program name source)
  get_filename_component(source_path ${source} ABSOLUTE)
  get_filename_component(source_dir ${source_path} DIRECTORY)
  string(TOUPPER ${name} dos_name)
  string(TOLOWER ${name} target_name)
  set(output ${SIXTYFOUR_DATA_ROOT}/${dos_name}.COM)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${dos_name}.COM.d)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SIXTYFOUR_DATA_ROOT}
    COMMAND ${SIXTYFOUR_NASM} -f bin -I ${source_dir}/ -M -MF ${depfile} -MT ${output} ${source_path}
    COMMAND ${SIXTYFOUR_NASM} -f bin -w+all -I ${source_dir}/ -o ${output} ${source_path}
    MAIN_DEPENDENCY ${source_path}
    DEPFILE ${depfile}
    COMMENT "Assembling ${dos_name}.COM"
    VERBATIM)
  add_custom_target(dos_${target_name} ALL DEPENDS ${output})
endfunction()
