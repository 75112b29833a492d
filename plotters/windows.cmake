# ZORVEL_WINDOWS: the class names of the plotter windows, in the registry's order, read from the
# enumeration of plotters/registry.h (whose enumerators are the class names), so that a build list
# of windows (the guide's pictures, the fuzz targets) follows the registry. Editing the registry
# configures the build again. A test compares this list with the registry's forms.
set(ZORVEL_REGISTRY_HEADER ${CMAKE_CURRENT_LIST_DIR}/registry.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${ZORVEL_REGISTRY_HEADER})
file(READ ${ZORVEL_REGISTRY_HEADER} zorvel_registry_text)
if(NOT zorvel_registry_text MATCHES "enum class WindowId[ \t\r\n]*{([^}]*)}")
    message(FATAL_ERROR "plotters/registry.h holds no enum class WindowId { ... }")
endif()
string(REGEX REPLACE "[ \t\r\n]" "" zorvel_window_enumerators "${CMAKE_MATCH_1}")
string(REGEX REPLACE ",$" "" zorvel_window_enumerators "${zorvel_window_enumerators}")
string(REPLACE "," ";" ZORVEL_WINDOWS "${zorvel_window_enumerators}")
foreach(window IN LISTS ZORVEL_WINDOWS)
    if(NOT window MATCHES "^[A-Z][A-Za-z0-9]*$")
        message(FATAL_ERROR "plotters/registry.h: \"${window}\" is not a window's class name")
    endif()
endforeach()
unset(zorvel_registry_text)
unset(zorvel_window_enumerators)
