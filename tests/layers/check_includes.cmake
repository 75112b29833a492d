# Checks every `#include` of the product, the benchmarks, the process runner and the shared test
# support against the layers, and every import of the page's script against the order of its
# modules: a folder includes only its own layer and the layers it is built on, and each layer only
# the outside headers it is made of (the Qt-free layers the standard library and their own few
# libraries, never a Qt header; a Qt Gui layer never a header of Qt Widgets or of the print support
# built on it); a module of the page imports only the modules before it. Run as
#   cmake -DSOURCE_DIR=<source root> -DQT_HEADERS=<Qt's include folder> -P check_includes.cmake
# and fails, naming each offending line, on any include that runs up a layer or out of it and any
# import that runs up the page's order. Which Qt module a header belongs to is read from the
# folders of Qt's installation under QT_HEADERS (QtCore/, QtGui/, QtWidgets/ …), so that every
# header of a module is known without a list kept here.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${QT_HEADERS}/QtWidgets")
    message(FATAL_ERROR "Give -DSOURCE_DIR=<source root> and -DQT_HEADERS=<the folder that holds "
        "QtCore/, QtGui/, QtWidgets/>; QT_HEADERS is \"${QT_HEADERS}\"")
endif()

# The layers, lowest first: folder | the layers its "…" includes may name | the kinds of <…>
# headers it may include. This is the one table of the layers; the README points here.
#
# Kinds: std (the C++ standard library), posix (the system's C headers), fmt, fast_float, json,
# emscripten, png, gtest, benchmark, qtcore, qtgui (Qt Core, Gui and Svg, never a widget),
# qtwidgets (all of Qt but its test library), qttest (Qt's test library). A file belongs to the
# longest folder of this table its path starts with.
set(layers
    "text|text|std"
    "numbers|numbers|std,fast_float"
    "surface|surface|std,fmt"
    "plotters|numbers,surface,plotters|std"
    "command_line|text,numbers,surface,plotters,command_line|std"
    "files|text,files|std,posix"
    "paint|numbers,surface,plotters,paint|std,png,qtgui"
    "locale|numbers,locale|std,qtcore"
    "app|text,numbers,surface,plotters,command_line,files,paint,locale,app|std,posix,qtwidgets"
    "tools|text,numbers,surface,plotters,command_line,files,paint,locale,tools|std,posix,qtgui"
    "web|text,numbers,surface,plotters,command_line,web|std,fmt,emscripten"
    "process|process|std,posix"
    "bench|numbers,surface,plotters,command_line,files,paint,locale,app,process,bench|std,posix,benchmark,qtwidgets"
    "tests/support|numbers,surface,plotters,tests/support|std,gtest"
    "tests/support/paint|numbers,surface,plotters,paint,tests/support/paint|std,qtgui"
    "tests/support/ui|numbers,surface,plotters,paint,locale,app,tests/support/ui|std,qtwidgets,qttest")

# The modules of the page (web/page/), in the order they are built on one another: each imports
# only modules before it. zorvel.js is the core compiled for the browser, made by the build. The
# service worker is a script of its own and imports nothing.
set(page_modules zorvel.js core.js address.js picture.js message_box.js sound.js walk.js windows.js
    main.js)
set(page_workers sw.js)

# The headers of the C++ standard library (and the C library through its <c…> names).
set(std_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution filesystem format forward_list fstream functional future
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version)

# The kind of each Qt module's headers. A header is named as its module's folder holds it
# (<QCheckBox>, <qcheckbox.h>, <QtWidgets>) or with the module's folder before it
# (<QtWidgets/QCheckBox>). Read in this order, so that a name two modules hold takes the higher.
set(qt_modules
    "QtCore|qtcore"
    "QtGui|qtgui"
    "QtSvg|qtgui"
    "QtTest|qttest"
    "QtWidgets|qtwidgets"
    "QtPrintSupport|qtwidgets"
    "QtSvgWidgets|qtwidgets"
    "QtOpenGLWidgets|qtwidgets"
    "QtMultimedia|qtwidgets")
foreach(module IN LISTS qt_modules)
    string(REPLACE "|" ";" parts "${module}")
    list(GET parts 0 name)
    list(GET parts 1 kind)
    set(qt_module_kind_${name} ${kind})
    file(GLOB headers RELATIVE "${QT_HEADERS}/${name}" "${QT_HEADERS}/${name}/*")
    foreach(header IN LISTS headers)
        set(qt_header_kind_${header} ${kind})
    endforeach()
endforeach()
if(NOT qt_header_kind_QCheckBox STREQUAL "qtwidgets" OR NOT qt_header_kind_QString STREQUAL "qtcore")
    message(FATAL_ERROR "${QT_HEADERS} does not hold Qt's headers as Qt installs them")
endif()

set(folders "")
foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" parts "${layer}")
    list(GET parts 0 folder)
    list(APPEND folders ${folder})
    list(GET parts 1 allowed)
    list(GET parts 2 kinds)
    string(REPLACE "," ";" allowed_${folder} "${allowed}")
    string(REPLACE "," ";" kinds_${folder} "${kinds}")
endforeach()

# The layer of a path: the longest folder of the table it starts with, or nothing.
function(layer_of path result)
    set(best "")
    string(LENGTH "${best}" best_length)
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best ${folder})
            set(best_length ${length})
        endif()
    endforeach()
    set(${result} "${best}" PARENT_SCOPE)
endfunction()

# The kind of an outside header, or "unknown".
function(kind_of header result)
    set(kind unknown)
    if(header IN_LIST std_headers)
        set(kind std)
    elseif(header MATCHES "^(Qt[A-Za-z]+)/")
        if(DEFINED qt_module_kind_${CMAKE_MATCH_1})
            set(kind ${qt_module_kind_${CMAKE_MATCH_1}})
        endif()
    elseif(DEFINED qt_header_kind_${header})
        set(kind ${qt_header_kind_${header}})
    elseif(header MATCHES "^fmt/")
        set(kind fmt)
    elseif(header MATCHES "^fast_float/")
        set(kind fast_float)
    elseif(header MATCHES "^nlohmann/")
        set(kind json)
    elseif(header MATCHES "^emscripten")
        set(kind emscripten)
    elseif(header MATCHES "^(png|zlib)\\.h$")
        set(kind png)
    elseif(header MATCHES "^gtest/")
        set(kind gtest)
    elseif(header MATCHES "^benchmark/")
        set(kind benchmark)
    elseif(header MATCHES "^(unistd|fcntl|signal|spawn|poll|malloc)\\.h$" OR header MATCHES "^sys/")
        set(kind posix)
    endif()
    set(${result} ${kind} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        layer_of("${source}" layer)
        if(NOT layer STREQUAL folder)
            continue() # checked under its own, longer folder
        endif()
        set(allowed ${allowed_${folder}})
        set(kinds ${kinds_${folder}})
        # A Qt Widgets layer may include Qt Core and Gui as well, a Qt Gui layer Qt Core.
        if("qtwidgets" IN_LIST kinds)
            list(APPEND kinds qtgui qtcore)
        elseif("qtgui" IN_LIST kinds)
            list(APPEND kinds qtcore)
        endif()
        string(REPLACE ";" ", " allowed_text "${allowed}")
        file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                layer_of("${CMAKE_MATCH_1}" included)
                if(NOT included IN_LIST allowed)
                    list(APPEND faults "${source}: ${line} (${folder}/ may include ${allowed_text})")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
                set(header "${CMAKE_MATCH_1}")
                kind_of("${header}" kind)
                if(NOT kind IN_LIST kinds)
                    if(kind MATCHES "^qt")
                        if("qtgui" IN_LIST kinds OR "qtcore" IN_LIST kinds)
                            set(why "a header of ${kind}, above this layer")
                        else()
                            set(why "${folder}/ is Qt-free")
                        endif()
                    else()
                        set(why "<${header}> is not a header ${folder}/ is made of")
                    endif()
                    list(APPEND faults "${source}: ${line} (${why})")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

# The page's modules: every import and re-export (`import … from "./x.js"`, `export … from`,
# `import "./x.js"`, `import("./x.js")`, each of them over several lines as the layout tool may
# break it) names a module before its own in page_modules.
list(JOIN page_modules " → " order_text)
# `from` or `import` as a word of its own (not `Array.from("…")`), then a quoted name.
set(import_pattern
    "(^|[^A-Za-z0-9_$.])(from|import)[ \t\r\n]*\\(?[ \t\r\n]*[\"'][^\"'\n]*[\"']")
file(GLOB modules RELATIVE ${SOURCE_DIR}/web/page ${SOURCE_DIR}/web/page/*.js)
foreach(module IN LISTS modules)
    list(FIND page_modules ${module} position)
    if(module IN_LIST page_workers)
        set(position 0)
    elseif(position EQUAL -1)
        list(APPEND faults "web/page/${module}: not in the page's module order (${order_text})")
        continue()
    endif()
    file(READ ${SOURCE_DIR}/web/page/${module} text)
    # Comments out first, so that an import written in one is not taken for one.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "${import_pattern}" imports "${text}")
    foreach(import IN LISTS imports)
        string(REGEX MATCH "[\"']([^\"']*)[\"']" quoted "${import}")
        set(name "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^[^fi]+" "" import "${import}")
        string(REGEX REPLACE "[ \t\r\n]+" " " import "${import}")
        if(NOT name MATCHES "^\\./([^/]+)$")
            list(APPEND faults
                "web/page/${module}: ${import} (a module of the page imports only its own modules)")
            continue()
        endif()
        list(FIND page_modules ${CMAKE_MATCH_1} imported)
        if(imported EQUAL -1 OR imported GREATER_EQUAL position)
            list(APPEND faults
                "web/page/${module}: ${import} (imports only the modules before it: ${order_text})")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes and imports that run up a layer or out of it:\n  ${report}")
endif()
message(STATUS "Every include and import keeps to its layer")
