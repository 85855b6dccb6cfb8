# Installs the build into a fresh prefix and checks that a desktop finds the
# program, its help file, its menu entry and its icon where it expects them.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -P check_install.cmake

cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/usr")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    fail("cmake --install failed: ${output}")
endif()

set(program "${prefix}/bin/Tamvel01")
set(help "${prefix}/share/tamvel01/TAMVEL.HLP")
set(entry "${prefix}/share/applications/tamvel01.desktop")
set(icon "${prefix}/share/icons/hicolor/32x32/apps/tamvel01.png")
foreach(path IN ITEMS "${program}" "${help}" "${entry}" "${icon}")
    if(NOT EXISTS "${path}")
        fail("not installed: ${path}")
    endif()
endforeach()

execute_process(COMMAND test -x "${program}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("the program is not executable: ${program}")
endif()

file(SHA256 "${help}" installed)
file(SHA256 "${SOURCE_DIR}/resources/TAMVEL.HLP" original)
if(NOT installed STREQUAL original)
    fail("the installed help file differs from resources/TAMVEL.HLP")
endif()

# The entry names the installed program and icon, and is in the right menu.
file(STRINGS "${entry}" lines ENCODING UTF-8)
set(keys "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+)=(.*)$")
        set(value_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        list(APPEND keys "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(GET lines 0 first)
if(NOT first STREQUAL "[Desktop Entry]")
    fail("the desktop entry does not begin with [Desktop Entry]")
endif()
foreach(key IN ITEMS Type Name Comment Exec Icon Categories)
    if(NOT key IN_LIST keys)
        fail("the desktop entry has no ${key}")
    endif()
endforeach()
if(NOT value_Type STREQUAL "Application" OR NOT value_Exec STREQUAL "Tamvel01"
   OR NOT value_Icon STREQUAL "tamvel01")
    fail("Type, Exec or Icon do not match the installed files: "
         "${value_Type} / ${value_Exec} / ${value_Icon}")
endif()
if(NOT value_Categories MATCHES "(^|;)Education;" OR NOT value_Categories MATCHES "(^|;)Math;")
    fail("Categories lack Education or Math: ${value_Categories}")
endif()
foreach(key IN ITEMS Name Comment)
    # CMake's regular expressions see bytes: Cyrillic lies outside ASCII.
    if(NOT value_${key} MATCHES "[^ -~]")
        fail("${key} is not in Russian: ${value_${key}}")
    endif()
endforeach()

# A PNG of 32 x 32 pixels, as the hicolor folder promises.
file(READ "${icon}" header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000002000000020")
    fail("the icon is not a 32 x 32 PNG: ${header}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        fail("desktop-file-validate: ${output}")
    endif()
endif()

# The installed program starts and keeps running (its libraries resolve);
# `timeout` ends it, which is the expected outcome.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                        timeout 3 "${program}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 124)
    fail("the installed program did not keep running (exit ${result}): ${output}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "installed layout is complete")
