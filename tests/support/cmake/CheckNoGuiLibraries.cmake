# Fails when the program given as PROGRAM loads a Qt GUI library (Gui, Widgets, OpenGL): a
# command-line program must start on a machine without a display stack.
#   cmake -DPROGRAM=<file> -P CheckNoGuiLibraries.cmake
if(NOT PROGRAM OR NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "No program to check: '${PROGRAM}'")
endif()
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${PROGRAM} (${status})")
endif()
if(NOT libraries MATCHES "libQt6Core")
    message(FATAL_ERROR "ldd shows no Qt Core library for ${PROGRAM}; the check reads nothing:\n${libraries}")
endif()
string(REGEX MATCHALL "libQt6(Gui|Widgets|OpenGL)[^ \t\n]*" gui "${libraries}")
if(gui)
    message(FATAL_ERROR "${PROGRAM} loads GUI libraries: ${gui}")
endif()
message(STATUS "${PROGRAM} loads no GUI library")
