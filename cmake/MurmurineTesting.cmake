# murmurine_add_gtest(NAME SOURCES <files...> LIBS <targets...> LABELS <label>)
# One GoogleTest executable registered with CTest under one label (engine,
# app, x11, audio, e2e) so that a run can pick a group with `ctest -L`.
# Tests labelled audio or e2e use the test session's virtual microphone.
function(murmurine_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE MURMURINE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # Tests on the virtual microphone take turns: each plays into the one sink.
  set(lock "")
  if(ARG_LABELS MATCHES "^(audio|e2e)$")
    set(lock RESOURCE_LOCK virtual_microphone)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABELS} ${lock} DISCOVERY_TIMEOUT 60)
endfunction()
