# The flags the project's own targets build with, as targets to link (never
# set for the whole directory tree, so nothing else picks them up).

# kelmora_warnings: every target of the project links it PRIVATE.
add_library(kelmora_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(kelmora_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${KELMORA_WERROR}>:-Werror>)
endif()

# kelmora_instrumented: the sanitizers (and libFuzzer's coverage in a fuzz
# build). The core links it PUBLIC, so the tool, the tests and the fuzz
# targets built on the core are instrumented alike and link the runtimes.
add_library(kelmora_instrumented INTERFACE)
if(KELMORA_SANITIZE OR KELMORA_BUILD_FUZZ)
  set(_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kelmora_instrumented INTERFACE ${_sanitizers})
  target_link_options(kelmora_instrumented INTERFACE ${_sanitizers})
endif()
if(KELMORA_BUILD_FUZZ)
  target_compile_options(kelmora_instrumented INTERFACE -fsanitize=fuzzer-no-link)
endif()
