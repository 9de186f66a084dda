# The resources of one program: an object library of its resource script, compiled without the
# C++ warning options (the resource compiler takes none of them) and rebuilt when any of the
# files the script pulls in (given after it) changes.
function(quib_resource_objects target script)
  add_library(${target} OBJECT ${script})
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "")
  target_include_directories(${target} PRIVATE ${QUIB_GENERATED})
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${ARGN}")
endfunction()
