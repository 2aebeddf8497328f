# Shared build settings for our own targets.
set(TG_WARNINGS -Wall -Wextra)
if(TG_WERROR)
  list(APPEND TG_WARNINGS -Werror)
endif()
if(TG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TG_FUZZ)
  # Coverage and AddressSanitizer in everything the fuzz targets link; the targets
  # themselves add the fuzzer main (tools/fuzz). clang 14 cannot assemble our
  # coroutines with both coverage and UBSan, so UBSan stays with the test build.
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

# tg_library(name folder): a static library of every source under folder.
function(tg_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// ${folder} has no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(tg_${name} STATIC ${srcs})
  target_include_directories(tg_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(tg_${name} PRIVATE ${TG_WARNINGS})
endfunction()

# tg_tests(name folder): one GoogleTest executable for the tests under folder.
function(tg_tests name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE tg_all tg_test_support GTest::gtest GTest::gmock)
  target_compile_options(test_${name} PRIVATE ${TG_WARNINGS})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TG_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
