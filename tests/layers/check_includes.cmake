# Checks every `#include` of the product, the benchmarks and the shared test support against the
# layers: a folder includes only its own layer and the layers it is built on, and each layer only
# the outside headers it is made of (the Qt-free layers the standard library and their own few
# libraries, never a Qt header). Run as
#   cmake -DSOURCE_DIR=<source root> -P check_includes.cmake
# and fails, naming each offending line, on any include that runs up a layer or out of it.
cmake_minimum_required(VERSION 3.25)

# folder | the layers its "…" includes may name | the kinds of <…> headers it may include
#
# Kinds: std (the C++ standard library), posix (the system's C headers), fmt, fast_float, json,
# emscripten, png, gtest, benchmark, qtcore, qtgui (Qt Core and Gui, never a widget), qtwidgets
# (all of Qt). A file belongs to the longest folder of this table its path starts with.
set(layers
    "numbers|numbers|std,fast_float"
    "surface|surface|std,fmt"
    "plotters|numbers,surface,plotters|std"
    "command_line|numbers,surface,plotters,command_line|std"
    "files|command_line,files|std,posix"
    "paint|numbers,surface,plotters,paint|std,png,qtgui"
    "locale|numbers,locale|std,qtcore"
    "app|numbers,surface,plotters,command_line,files,paint,locale,app|std,posix,qtwidgets"
    "tools|numbers,surface,plotters,command_line,files,paint,locale,tools|std,posix,qtgui"
    "web|numbers,surface,plotters,command_line,web|std,json,emscripten"
    "bench|numbers,surface,plotters,command_line,files,paint,locale,app,bench,tests/support/process|std,posix,benchmark,qtwidgets"
    "tests/support|numbers,surface,plotters,tests/support|std,gtest"
    "tests/support/paint|numbers,surface,plotters,paint,tests/support/paint|std,qtgui"
    "tests/support/process|tests/support/process|std,posix"
    "tests/support/ui|numbers,surface,plotters,paint,locale,app,tests/support/ui|std,qtwidgets")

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
# Qt headers that belong to Qt Widgets (or to the print support built on it): a layer of Qt Gui
# never includes them.
set(widget_header_pattern
    "^(QtWidgets|QtPrintSupport|QApplication|QWidget|QAbstractButton|QPushButton|QLabel|QLineEdit|QFrame|QMenu|QMessageBox|QDialog|QMainWindow|QFileDialog|QStyle[A-Za-z]*|QProxyStyle|QToolBar|QPrinter|QPrint[A-Za-z]*|QAccessibleWidget)$")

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
    elseif(header MATCHES "^Q")
        string(REGEX MATCH "^[A-Za-z]+" base "${header}")
        if(base MATCHES "${widget_header_pattern}")
            set(kind qtwidgets)
        elseif(base MATCHES "^(QLocale|QString|QStringList|QByteArray|QtGlobal|QObject|QCoreApplication|QDir|QFile|QFileInfo|QTimer|QLatin1Char|QStandardPaths|QLibraryInfo|QTranslator|QRegularExpression|QMetaObject|QPointer|QEvent|QBuffer|QRect|QRectF|QSize|QTest)$")
            set(kind qtcore)
        else()
            set(kind qtgui)
        endif()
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

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes that run up a layer or out of it:\n  ${report}")
endif()
message(STATUS "Every include keeps to its layer")
