import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The three steps that show the assistant's answers: the thinking panel only
// while an assistant request waits, each answer verbatim in place of the one
// before, and AppState emptied after each, so that the same answer counts
// again.
TestCase {
    id: testCase
    name: "AssistantAnswers"
    when: windowShown
    visible: true
    width: 900
    height: 760

    Component {
        id: frameComponent
        StepFrame {}
    }

    function openStep(viewName, recipe) {
        const frame = createTemporaryObject(frameComponent, testCase)
        frame.flow.recipeText = recipe
        const step = createTemporaryObject(Destinations.componentNamed(viewName), frame,
                                           {flow: frame.flow, accent: "#4F46E5", stepName: viewName})
        verify(step, viewName)
        return step
    }

    // Which of the three bodies shows, and the answer's text.
    function body(step) {
        const shown = ["answerThinking", "answerPlaceholder", "answerScroll"].filter(
                          name => findChild(step, name).visible)
        return shown.join("+") + (findChild(step, "answerScroll").visible ? ": " + findChild(step, "answer").text : "")
    }

    function ask() {
        AssistantFixture.pressAssistantKey()
        tryCompare(AppState, "isRecording", true)
        AssistantFixture.pressAssistantKey()
        verify(AppState.isProcessing && AppState.isAssistantMode)
    }
    function answerWith(json) {
        ask()
        AssistantFixture.answer(json)
        tryCompare(AppState, "isProcessing", false)
        verify(!AssistantFixture.answerWaiting(), "the step empties the answer it took")
    }

    function init() {
        AppState.onboardingUseOverlay = false
    }

    function test_answers_data() {
        return [{tag: "reply", view: "AssistantSlackReplyStepView"},
                {tag: "recipe", view: "AssistantRecipeStepView"},
                {tag: "memory", view: "AssistantMemoryStepView"}]
    }
    function test_answers(data) {
        const step = openStep(data.view, "Fry the rice.")
        compare(body(step), "answerPlaceholder")

        ask()
        compare(body(step), "answerThinking")
        const markup = "**Step 1** # Boil <b>rice</b> [link](x)"
        AssistantFixture.answer(JSON.stringify({intent: "inject", inject_text: markup}))
        tryCompare(AppState, "isProcessing", false)
        compare(body(step), "answerScroll: " + markup)
        verify(!AssistantFixture.answerWaiting())
        const answer = findChild(step, "answer")
        compare((findChild(answer, "messageText") ?? answer).textFormat, Text.PlainText)

        // The same answer again is taken again; a new one replaces it.
        answerWith(JSON.stringify({intent: "inject", inject_text: markup}))
        answerWith(JSON.stringify({intent: "display", inject_text: "", display: {content: "Shown text"}}))
        compare(body(step), "answerScroll: Shown text")

        // A request that ends without an answer gives the earlier one back.
        ask()
        compare(body(step), "answerThinking")
        AssistantFixture.endWithoutResult()
        tryCompare(AppState, "isProcessing", false)
        compare(body(step), "answerScroll: Shown text")

        // A dictation shows no thinking, and its text is not an answer.
        AppState.toggleDictation()
        tryCompare(AppState, "isRecording", true)
        AppState.toggleDictation()
        verify(AppState.isProcessing && !AppState.isAssistantMode)
        compare(body(step), "answerScroll: Shown text")
        AssistantFixture.transcribe("dictated words")
        tryCompare(AppState, "isProcessing", false)
        compare(body(step), "answerScroll: Shown text")

        // An answer without text empties the step; the emptied answer goes
        // with an animation, beside the placeholder that comes back.
        answerWith(JSON.stringify({intent: "preference", preference: {key: "tone", value: "warm"}}))
        compare(body(step), "answerPlaceholder+answerScroll: ")
        tryCompare(findChild(step, "answerScroll"), "visible", false)
        compare(body(step), "answerPlaceholder")
    }

    function test_aLongAnswerScrollsInsideItsWindow_data() {
        return [{tag: "reply", view: "AssistantSlackReplyStepView", maxHeight: 160},
                {tag: "recipe", view: "AssistantRecipeStepView", maxHeight: 200},
                {tag: "memory", view: "AssistantMemoryStepView", maxHeight: 200}]
    }
    function test_aLongAnswerScrollsInsideItsWindow(data) {
        const step = openStep(data.view, "Fry the rice.")
        const longText = Array(60).fill("Stir the pan and keep the heat high.").join(" ")
        answerWith(JSON.stringify({intent: "inject", inject_text: longText}))
        const scroll = findChild(step, "answerScroll")
        tryCompare(scroll, "height", data.maxHeight)
        verify(findChild(step, "answer").height > data.maxHeight)
    }

    function test_theRecipeStepHandsEveryAnswerToTheFlow() {
        const step = openStep("AssistantRecipeStepView", "")
        answerWith(JSON.stringify({intent: "inject", inject_text: "1. Fry rice"}))
        compare(step.flow.recipeText, "1. Fry rice")
        answerWith(JSON.stringify({intent: "display", display: {content: ""}}))
        compare(step.flow.recipeText, "")
    }

    function test_theMemoryStepKeepsTheRecipeItWasBuiltWith() {
        const step = openStep("AssistantMemoryStepView", "1. Fry rice")
        compare(findChild(step, "originalRecipe").text, "1. Fry rice")
        compare(findChild(step, "originalRecipe").textFormat, Text.PlainText)
        step.flow.recipeText = "changed later"
        compare(findChild(step, "originalRecipe").text, "1. Fry rice")
        verify(findChild(step, "recipeComparison").visible)
        verify(!findChild(step, "noRecipe").visible)

        // The second column keeps its header while thinking.
        ask()
        verify(findChild(step, "answerThinking").visible)
        compare(findChild(findChild(step, "updatedColumn"), "windowTitle").text, "Chicken & Broccoli")
        AssistantFixture.answer(JSON.stringify({intent: "inject", inject_text: "1. Fry chicken"}))
        tryCompare(AppState, "isProcessing", false)
        compare(findChild(step, "answer").text, "1. Fry chicken")
    }

    function test_withoutARecipeTheMemoryStepShowsItsFallback() {
        const step = openStep("AssistantMemoryStepView", "")
        verify(findChild(step, "noRecipe").visible)
        verify(!findChild(step, "recipeComparison").visible)
        // An answer is taken and emptied, and the fallback stays.
        ask()
        verify(!findChild(step, "recipeComparison").visible, "no thinking panel over the fallback")
        AssistantFixture.answer(JSON.stringify({intent: "inject", inject_text: "1. Fry chicken"}))
        tryCompare(AppState, "isProcessing", false)
        verify(!AssistantFixture.answerWaiting())
        verify(findChild(step, "noRecipe").visible)
        verify(!findChild(step, "recipeComparison").visible)
    }

    function test_aLeavingStepTakesNoAnswer() {
        const step = openStep("AssistantRecipeStepView", "")
        step.enabled = false  // as when it starts to leave
        ask()
        AssistantFixture.answer(JSON.stringify({intent: "inject", inject_text: "late"}))
        tryCompare(AppState, "isProcessing", false)
        verify(AssistantFixture.answerWaiting(), "the answer waits for the step that comes")
        compare(step.localText, "")
        step.flow.clearAssistantAnswer()
    }
}
