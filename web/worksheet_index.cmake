# SPDX-License-Identifier: GPL-3.0-or-later
# scenarios/index.json: the worksheets' scenario files in the sheets' order (SHEETS, sorted
# by the caller, joined by "|"), each with its title, the file's first comment line, as the
# lab's menu shows it. cmake -D SHEETS=... -D OUTPUT=... -P worksheet_index.cmake
string(REPLACE "|" ";" SHEETS "${SHEETS}")
set(entries)
foreach(sheet IN LISTS SHEETS)
    get_filename_component(name ${sheet} NAME)
    file(STRINGS ${sheet} first LIMIT_COUNT 1)
    if(first MATCHES "^#[ \t]*(.*)$")
        set(title "${CMAKE_MATCH_1}")
    else()
        get_filename_component(title ${sheet} NAME_WE)
    endif()
    string(REPLACE "\\" "\\\\" title "${title}")
    string(REPLACE "\"" "\\\"" title "${title}")
    list(APPEND entries "  {\"file\": \"${name}\", \"title\": \"${title}\"}")
endforeach()
list(JOIN entries ",\n" body)
file(WRITE ${OUTPUT} "[\n${body}\n]\n")
