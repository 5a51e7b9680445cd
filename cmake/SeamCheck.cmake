# Only src/platform may include SDL, FFmpeg or POSIX headers; the build fails
# when anything else in src/ does.
add_custom_target(seam-check ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -P
            ${CMAKE_SOURCE_DIR}/cmake/RunSeamCheck.cmake
    COMMENT "Checking the platform seam"
    VERBATIM)
