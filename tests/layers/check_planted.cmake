# Runs the include check on the planted tree beside this file and fails unless the check fails,
# naming every planted fault and nothing else: the legal includes and imports planted beside them
# must pass. Run as
#   cmake -DQT_HEADERS=<Qt's include folder> -P check_planted.cmake
cmake_minimum_required(VERSION 3.25)

# Each fault planted, as the check names it: the file, then the line or what is wrong with it.
set(expected
    "surface/planted.h: #include <boost/optional.hpp> (<boost/optional.hpp> is not a header"
    "plotters/planted.cpp: #include \"paint/paper.h\" (plotters/ may include"
    "plotters/planted.cpp: #include <QString> (plotters/ is Qt-free)"
    "files/planted.cpp: #include \"command_line/render_options.h\" (files/ may include text, files)"
    "paint/planted.cpp: #include <QCheckBox> (a header of qtwidgets, above this layer)"
    "paint/planted.cpp: #include <QtWidgets/QTextBrowser> (a header of qtwidgets, above this layer)"
    "paint/planted.cpp: #include <qprintdialog.h> (a header of qtwidgets, above this layer)"
    "bench/planted.cpp: #include \"tests/support/trace_reader.h\" (bench/ may include"
    "tests/support/planted.h: #include \"tests/support/ui/controls.h\" (tests/support/ may include"
    "tests/support/planted.h: #include <QWidget> (tests/support/ is Qt-free)"
    "web/page/core.js: from \"../../node_modules/everything/index.js\" (a module of the page imports only its own modules)"
    "web/page/helpers.js: not in the page's module order"
    "web/page/windows.js: from \"./main.js\" (imports only the modules before it:"
    "web/page/windows.js: import(\"./main.js\" (imports only the modules before it:")

execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/planted
        -DQT_HEADERS=${QT_HEADERS} -P ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
set(report "${out}${err}")
if(status EQUAL 0)
    message(FATAL_ERROR "The check passed a tree of planted faults:\n${report}")
endif()

set(missed "")
foreach(fault IN LISTS expected)
    string(FIND "${report}" "  ${fault}" at)
    if(at EQUAL -1)
        list(APPEND missed "${fault}")
    endif()
endforeach()
if(missed)
    list(JOIN missed "\n  " missed_text)
    message(FATAL_ERROR "The check did not name:\n  ${missed_text}\nIt said:\n${report}")
endif()

# Every line of the report (which CMake indents by four blanks) names one fault: as many as were
# planted, so that no legal include or import beside them was refused.
string(REGEX MATCHALL "\n    [a-z]" lines "${report}")
list(LENGTH lines named)
list(LENGTH expected planted)
if(NOT named EQUAL planted)
    message(FATAL_ERROR "The check named ${named} faults where ${planted} were planted:\n${report}")
endif()
message(STATUS "The check names each of the ${planted} planted faults and nothing else")
