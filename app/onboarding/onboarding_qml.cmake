# The QML files of the onboarding, relative to this folder. The module compiles
# QML from the UI kit's folder only, so app/ui/CMakeLists.txt adds these
# through murmurine_add_onboarding_qml().
set(murmurine_onboarding_qml_files
  OnboardingView.qml
  OnboardingProgressHeader.qml
  OnboardingContinueButton.qml
  OnboardingStep.qml
  WelcomeStepView.qml
  HearAboutStepView.qml
  TypingContextStepView.qml
  survey/SurveyStep.qml
  survey/SelectionChipFrame.qml
  survey/SelectionChip.qml
  survey/SelectionChipWithIcon.qml
  shared/StepHeader.qml
  shared/OnboardingIconView.qml
  shared/GrantedRow.qml
  shared/OnboardingKeyCap.qml
  shared/HintBand.qml
  shared/HintText.qml
  shared/DictationKeyHint.qml
  shared/AssistantKeyHint.qml
  shared/HoldFnAndSayPrompt.qml
  shared/TrySayingPrompt.qml
  shared/AssistantThinkingPanel.qml
  setup/PermissionStepContent.qml
  setup/PermissionButton.qml
  setup/PermissionManualInstructions.qml
  setup/AccessibilityStepView.qml
  setup/MicrophoneStepView.qml
  setup/ScreenRecordingStepView.qml
  setup/FnKeyTestCap.qml
  setup/FnKeyTestStepView.qml
  assistant/AssistantDisplayStepView.qml
  assistant/AssistantSlackReplyStepView.qml
  assistant/AssistantRecipeStepView.qml
  assistant/AssistantMemoryStepView.qml
  assistant/AssistantAnswerHandOff.qml
  assistant/CappedScroll.qml
  assistant/ChatMessageRow.qml
  assistant/GreyNote.qml
  assistant/MockWindow.qml
  assistant/RecipeColumn.qml
  assistant/RecipeText.qml
  dictation/SectionLabel.qml
  dictation/DemoCard.qml
  dictation/TryPlaceholderCard.qml
  dictation/TryResultCard.qml
  dictation/TrySection.qml
  dictation/SpokenPiece.qml
  dictation/CleaningDemoStep.qml
  dictation/SpeechCleaningStepView.qml
  dictation/MistakeFixingStepView.qml
  dictation/ClipItemButton.qml
  dictation/ActionsClipboardStepView.qml
  dictation/LayoutSelectorButton.qml
  dictation/StyleSuggestionRow.qml
  dictation/StyleEditor.qml
  dictation/ChatBubble.qml
  dictation/MessageConversation.qml
  dictation/ExpandedLayoutView.qml
  dictation/EmptyStylePreview.qml
  dictation/TryStylesStepView.qml)

function(murmurine_add_onboarding_qml target)
  set(files)
  foreach(file IN LISTS murmurine_onboarding_qml_files)
    set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file})
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS onboarding/${file})
    list(APPEND files ${path})
  endforeach()
  qt_target_qml_sources(${target} QML_FILES ${files})
endfunction()
