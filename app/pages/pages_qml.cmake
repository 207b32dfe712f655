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
  kit/PageEmptyState.qml
  kit/CardShadow.qml
  dashboard/DashboardView.qml
  dashboard/DashboardTopBar.qml
  dashboard/NavButton.qml
  dashboard/LifetimeStatsStrip.qml
  dashboard/LifetimeStatItem.qml
  dashboard/LifetimeStatDivider.qml
  dashboard/ModeCard.qml
  dashboard/TipOfTheDayCard.qml
  dashboard/RecentSessionsSection.qml
  dashboard/RecentSessionRow.qml
  dashboard/ViewHistoryLink.qml
  dashboard/RecentSessionsEmptyState.qml
  dictation/DictationView.qml
  dictation/DictationButton.qml
  dictation/SpectrumView.qml
  history/HistoryView.qml
  history/ClearHistoryButton.qml
  history/HistoryRow.qml
  history/HistoryCopyButton.qml
  history/AppIcon.qml
  stats/StatsView.qml
  stats/StatsPeriodButton.qml
  stats/StatsSkeletonGrid.qml
  stats/StatsEmptyState.qml
  stats/StatsCardGrid.qml
  stats/StatCard.qml
  stats/DailyUsageChart.qml
  stats/LegendDot.qml
  content/DictionaryView.qml
  content/DictionaryTabButton.qml
  content/VocabularyTabContent.qml
  content/VocabEntryRow.qml
  content/ReplacementsTabContent.qml
  content/ReplacementEntryRow.qml
  content/AddEntryCard.qml
  content/AddEntryButton.qml
  content/EntryChip.qml
  content/RowDeleteButton.qml
  content/ContentEmptyState.qml
  content/ListDivider.qml
  content/EntryListView.qml
  content/StoredStateSwitch.qml
  content/ActionsView.qml
  content/ActionsInfoCard.qml
  content/HowToUseCard.qml
  content/CommandsCard.qml
  content/CommandRow.qml
  content/CommandRowSkeleton.qml
  content/PreferencesView.qml
  content/PersonaInfoCard.qml
  content/PreferencesListCard.qml
  content/PreferenceRow.qml
  content/HelpView.qml
  content/HelpCard.qml
  content/HelpShortcutRow.qml
  account/AccountView.qml
  settings/SettingsView.qml
  settings/SettingsGroupTitle.qml
  settings/SettingsSectionHeader.qml
  settings/SettingRow.qml
  settings/SettingsRowSeparator.qml
  settings/GeneralSettingsGroup.qml
  settings/UpdatesButton.qml
  settings/AudioSettingsGroup.qml
  settings/InputDevicePicker.qml
  settings/SoundStyleCard.qml
  settings/ShortcutsSettingsGroup.qml
  settings/ShortcutPill.qml
  settings/RestoreDefaultsButton.qml
  settings/PrivacySettingsGroup.qml
  settings/PermissionStatusColumn.qml
  settings/PermissionStatusBadge.qml
  settings/OpenSystemSettingsButton.qml)

function(murmurine_add_page_qml target)
  set(files)
  foreach(file IN LISTS murmurine_page_qml_files)
    set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file})
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS pages/${file})
    list(APPEND files ${path})
  endforeach()
  qt_target_qml_sources(${target} QML_FILES ${files})
endfunction()
