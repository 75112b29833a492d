# Checks every `#include` of the product against the layers: a folder includes only the folders
# below it, and the Qt-free layers include no Qt header. Run as
#   cmake -DSOURCE_DIR=<source root> -P check_includes.cmake
# and fails, naming each offending line, on any include that runs up a layer.

# folder | the folders its own includes may come from | whether it may include Qt headers
cmake_minimum_required(VERSION 3.25)

set(layers
    "numbers|numbers|no"
    "surface|surface|no"
    "plotters|numbers,surface,plotters|no"
    "app|numbers,surface,plotters,app|yes"
    "tools|numbers,surface,plotters,app,tools|yes"
    "web|numbers,surface,plotters,web|no")

# The Qt Gui side of surface/: the painter and image surfaces and the one text conversion for Qt
# layers.
set(qt_surface_files surface/image_surface.h surface/image_surface.cpp surface/painter_surface.h
    surface/painter_surface.cpp surface/paper.h surface/paper.cpp surface/qt_text.h)
# The only header of app/ the tools may include: the locale reader (Qt Core), never the widgets.
set(tool_app_headers app/system_locale.h)

set(faults "")
foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" parts "${layer}")
    list(GET parts 0 folder)
    list(GET parts 1 allowed)
    list(GET parts 2 qt)
    string(REPLACE "," ", " allowed_text "${allowed}")
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                string(REGEX MATCH "^[^/]+" top "${header}")
                if(NOT top IN_LIST allowed)
                    list(APPEND faults "${source}: ${line} (${folder}/ may include ${allowed_text})")
                elseif(folder STREQUAL "tools" AND top STREQUAL "app"
                       AND NOT header IN_LIST tool_app_headers)
                    list(APPEND faults "${source}: ${line} (the tools never include the widgets)")
                elseif(qt STREQUAL "no" AND header IN_LIST qt_surface_files
                       AND NOT source IN_LIST qt_surface_files)
                    list(APPEND faults "${source}: ${line} (${header} is Qt's side of surface/)")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
                if(qt STREQUAL "no" AND NOT source IN_LIST qt_surface_files)
                    list(APPEND faults "${source}: ${line} (${folder}/ is Qt-free)")
                elseif(folder STREQUAL "tools" AND CMAKE_MATCH_1 MATCHES
                       "^(QWidget|QApplication|QtWidgets|QDialog|QMainWindow|QMessageBox)$")
                    list(APPEND faults "${source}: ${line} (the tools never include the widgets)")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes that run up a layer:\n  ${report}")
endif()
message(STATUS "Every include keeps to its layer")
