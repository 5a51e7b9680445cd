# Floors point down: only src/platform may include SDL, FFmpeg or POSIX
# headers, and a folder of src/ includes only its own floor and those below
# it. The build fails when an include breaks either rule.
add_custom_target(floors-check ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -P
            ${CMAKE_SOURCE_DIR}/cmake/RunFloorsCheck.cmake
    COMMENT "Checking the floors of src/"
    VERBATIM)
