# The QML files of the pages and of their kit, relative to this folder. The
# module compiles QML from the UI kit's folder only, so app/ui/CMakeLists.txt
# adds these through murmurine_add_page_qml().
set(murmurine_page_qml_files
  kit/PageHeader.qml
  kit/SectionCaption.qml
  kit/PageErrorBanner.qml
  kit/RefreshButton.qml
  kit/SkeletonBlock.qml
  kit/SkeletonCard.qml
  kit/SkeletonRows.qml
  kit/PageEmptyState.qml)

function(murmurine_add_page_qml target)
  set(files)
  foreach(file IN LISTS murmurine_page_qml_files)
    set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file})
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS pages/${file})
    list(APPEND files ${path})
  endforeach()
  qt_target_qml_sources(${target} QML_FILES ${files})
endfunction()
