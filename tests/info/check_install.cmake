# Installs the build into a fresh prefix and checks that a desktop finds the
# program, its help file, its menu entry, icons, AppStream data and manual
# page where it expects them.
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
set(doc "${prefix}/share/doc/tamvel01")
foreach(path IN ITEMS "${program}" "${help}" "${doc}/copyright" "${doc}/changelog.Debian.gz")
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

# Runs a validator that is installed; one that is not is skipped, as the
# checks above already cover what the program itself needs.
function(validate tool)
    find_program(validator_${tool} ${tool})
    if(validator_${tool})
        execute_process(COMMAND "${validator_${tool}}" ${ARGN}
                        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            string(JOIN " " command ${tool} ${ARGN})
            fail("${command}: ${output}")
        endif()
    endif()
endfunction()

# check_desktop_program(<program> <AppStream id> <icon>): what a desktop and
# a software centre need to offer the program.
function(check_desktop_program program id icon)
    set(entry "${prefix}/share/applications/${id}.desktop")
    set(metainfo "${prefix}/share/metainfo/${id}.metainfo.xml")
    set(manual "${prefix}/share/man/man1/${program}.1.gz")
    foreach(path IN ITEMS "${entry}" "${metainfo}" "${manual}")
        if(NOT EXISTS "${path}")
            fail("not installed: ${path}")
        endif()
    endforeach()

    # The entry names the installed program and icon, is in the right menu
    # and speaks Russian. Keys with a locale, Name[ru], become Name_ru.
    file(STRINGS "${entry}" lines ENCODING UTF-8)
    list(GET lines 0 first)
    if(NOT first STREQUAL "[Desktop Entry]")
        fail("${id}.desktop does not begin with [Desktop Entry]")
    endif()
    set(keys "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z]+)(\\[([a-z]+)\\])?=(.*)$")
            set(key "${CMAKE_MATCH_1}")
            if(CMAKE_MATCH_3)
                string(APPEND key "_${CMAKE_MATCH_3}")
            endif()
            set(value_${key} "${CMAKE_MATCH_4}")
            list(APPEND keys "${key}")
        endif()
    endforeach()
    foreach(key IN ITEMS Type Name Comment Exec Icon Categories Name_ru Comment_ru Keywords_ru)
        if(NOT key IN_LIST keys)
            fail("${id}.desktop has no ${key}")
        endif()
    endforeach()
    if(NOT value_Type STREQUAL "Application" OR NOT value_Exec STREQUAL "${program}"
       OR NOT value_Icon STREQUAL "${icon}")
        fail("Type, Exec or Icon of ${id}.desktop do not match the installed files: "
             "${value_Type} / ${value_Exec} / ${value_Icon}")
    endif()
    if(NOT value_Categories MATCHES "(^|;)Education;" OR NOT value_Categories MATCHES "(^|;)Math;")
        fail("Categories of ${id}.desktop lack Education or Math: ${value_Categories}")
    endif()
    foreach(key IN ITEMS Name_ru Comment_ru Keywords_ru)
        # CMake's regular expressions see bytes: Cyrillic lies outside ASCII.
        if(NOT value_${key} MATCHES "[^ -~]")
            fail("${key} of ${id}.desktop is not in Russian: ${value_${key}}")
        endif()
    endforeach()
    validate(desktop-file-validate "${entry}")

    # The metainfo describes this program and launches it through the entry.
    file(READ "${metainfo}" xml)
    foreach(part IN ITEMS "<id>${id}</id>" "<launchable type=\"desktop-id\">${id}.desktop</launchable>"
                          "<binary>${program}</binary>" "<content_rating" "<screenshot"
                          "<summary xml:lang=\"ru\">")
        string(FIND "${xml}" "${part}" at)
        if(at EQUAL -1)
            fail("${id}.metainfo.xml lacks ${part}")
        endif()
    endforeach()
    validate(appstreamcli validate --no-net "${metainfo}")

    # A PNG of each size in the folder of that size, and the scalable one.
    foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
        set(png "${prefix}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
        if(NOT EXISTS "${png}")
            fail("not installed: ${png}")
        endif()
        math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
        string(REGEX REPLACE "^0x" "" side "${side}")
        string(LENGTH "${side}" digits)
        math(EXPR pad "8 - ${digits}")
        string(REPEAT "0" ${pad} zeros)
        file(READ "${png}" header LIMIT 24 HEX)
        if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${zeros}${side}${zeros}${side}")
            fail("${png} is not a ${size} x ${size} PNG: ${header}")
        endif()
    endforeach()
    set(svg "${prefix}/share/icons/hicolor/scalable/apps/${icon}.svg")
    if(NOT EXISTS "${svg}")
        fail("not installed: ${svg}")
    endif()
    file(READ "${svg}" text)
    if(NOT text MATCHES "<svg [^>]*viewBox=")
        fail("${svg} is not a scalable SVG")
    endif()
endfunction()

check_desktop_program(Tamvel01 org.example.tamvel01 tamvel01)
check_desktop_program(tamvel-practice org.example.tamvel_practice tamvel-practice)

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
