# Project-wide warning flags; every target of ours links tykelet_warnings.
add_library(tykelet_warnings INTERFACE)
# GCC's -Wshadow=local has no clang spelling; clang's -Wshadow is the closest.
target_compile_options(tykelet_warnings INTERFACE -Wall -Wextra -Wnon-virtual-dtor -Wformat=2
                       $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow>)
if(TYKELET_WERROR)
    target_compile_options(tykelet_warnings INTERFACE -Werror)
endif()
