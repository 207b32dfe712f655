# Test helpers of the Qt application. Every app test carries the label "app";
# tests that need the real X display (clipboard, screenshots) also "x11" and
# run on the display that scripts/with-test-session.sh provides. The others
# run on the offscreen platform, so they need no display at all.

# murmurine_add_qt_test(NAME SOURCES <files...> LIBS <targets...> [X11] [FAKE_ENGINE])
# One Qt Test executable (it has its own QTEST_MAIN). It runs on the real engine
# library unless FAKE_ENGINE asks for the fake (fake_engine.h), for the cases
# the real engine cannot produce.
function(murmurine_add_qt_test name)
  cmake_parse_arguments(ARG "X11;FAKE_ENGINE" "" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} murmurine_qml_import Qt6::Test)
  _murmurine_use_fake_engine(${name} ${ARG_FAKE_ENGINE})
  add_test(NAME ${name} COMMAND ${name})
  _murmurine_app_test_properties(${name} ${ARG_X11})
endfunction()

# murmurine_add_quick_test(NAME DIR <folder of tst_*.qml> [SOURCES <main>] LIBS <targets...> [X11] [FAKE_ENGINE])
# One Qt Quick Test executable over the QML test files of DIR, run by its own
# main (QUICK_TEST_MAIN_WITH_SETUP) when SOURCES are given, else by the shared
# main that creates a QApplication.
function(murmurine_add_quick_test name)
  cmake_parse_arguments(ARG "X11;FAKE_ENGINE" "DIR" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  if(ARG_SOURCES)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} murmurine_qml_import Qt6::QuickTest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} murmurine_quick_test_main)
  endif()
  _murmurine_use_fake_engine(${name} ${ARG_FAKE_ENGINE})
  file(GLOB qml_tests CONFIGURE_DEPENDS ${ARG_DIR}/tst_*.qml)
  target_sources(${name} PRIVATE ${qml_tests})
  set_source_files_properties(${qml_tests} PROPERTIES HEADER_FILE_ONLY ON)
  add_test(NAME ${name} COMMAND ${name} -input ${ARG_DIR})
  _murmurine_app_test_properties(${name} ${ARG_X11})
endfunction()

function(_murmurine_use_fake_engine name fake_engine)
  if(fake_engine)
    set_target_properties(${name} PROPERTIES MURMURINE_FAKE_ENGINE ON)
  endif()
endfunction()

function(_murmurine_app_test_properties name x11)
  # Each test process keeps its user defaults in a folder of its own inside the
  # test session's configuration folder, so that tests running side by side
  # never see each other's settings.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=string_append:/${name}")
  if(x11)
    # One at a time on the shared display, so that windows and the clipboard
    # of two tests never meet.
    set_tests_properties(${name} PROPERTIES LABELS "app;x11" ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 180
                                            RESOURCE_LOCK x11_display)
  else()
    set_tests_properties(${name} PROPERTIES LABELS "app" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 180)
  endif()
endfunction()

# The program draws with Qt Quick's software renderer (app/main.cpp); tests
# that check the pixels of its views run on that renderer too.
function(murmurine_use_program_renderer)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "QT_QUICK_BACKEND=set:software")
  endforeach()
endfunction()
