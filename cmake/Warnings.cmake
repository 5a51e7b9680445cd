# Project-wide warning flags; every target of ours links tykelet_warnings.
add_library(tykelet_warnings INTERFACE)
target_compile_options(tykelet_warnings INTERFACE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor
                       -Wformat=2)
if(TYKELET_WERROR)
    target_compile_options(tykelet_warnings INTERFACE -Werror)
endif()
