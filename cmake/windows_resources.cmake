# What Windows shows of the zip's programs: a version resource (product,
# description, version, copyright, file name) and the icon, compiled by the
# toolchain's windres. Included by the top-level CMakeLists.txt, since a
# language is enabled in the folder above every target that uses it.
enable_language(RC)

# The icon, made from its text pixel map; one file for both programs.
set(CORVANE_ICON ${PROJECT_BINARY_DIR}/corvane.ico)
add_custom_command(OUTPUT ${CORVANE_ICON}
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/text_to_ico.sh
          ${PROJECT_SOURCE_DIR}/packaging/windows/icon.txt ${CORVANE_ICON}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/text_to_ico.sh ${PROJECT_SOURCE_DIR}/packaging/windows/icon.txt
  COMMENT "Making corvane.ico")
add_custom_target(corvane_icon DEPENDS ${CORVANE_ICON})

# The resource's fixed version is four numbers: 1.1 is 1,1,0,0.
set(CORVANE_VERSION_NUMBERS)
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND CORVANE_VERSION_NUMBERS ${number})
endforeach()
list(JOIN CORVANE_VERSION_NUMBERS "," CORVANE_VERSION_NUMBERS)

# The copyright line as the notice has it, so that it is written once.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright CORVANE_COPYRIGHT
     REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT CORVANE_COPYRIGHT)
  message(FATAL_ERROR "packaging/copyright has no line starting with \"Copyright \"")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/copyright)

# corvane_windows_resources(TARGET FILE_NAME DESCRIPTION): the resources of
# TARGET, which the zip ships as FILE_NAME. Call it in TARGET's folder.
function(corvane_windows_resources target file_name description)
  set(CORVANE_FILE_NAME ${file_name})
  get_filename_component(CORVANE_INTERNAL_NAME ${file_name} NAME_WE)
  set(CORVANE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads the icon, which no dependency scan finds.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${CORVANE_ICON})
  add_dependencies(${target} corvane_icon)
endfunction()
