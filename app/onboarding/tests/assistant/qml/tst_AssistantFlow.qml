import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The four assistant steps inside the flow: the floating panel answers only
// on the display step, an answer that arrives after it is the next step's,
// and the recipe goes from its step to the memory step. Screenshots of the
// four steps in both appearances.
TestCase {
    id: testCase
    name: "AssistantFlow"
    when: windowShown
    visible: true
    width: 960
    height: 760

    Component {
        id: viewComponent
        OnboardingView {
            width: testCase.width
            height: testCase.height
        }
    }

    // A flow on the assistant display step, past the setup questions.
    function openOnDisplayStep() {
        const view = createTemporaryObject(viewComponent, testCase)
        const flow = view.flow
        flow.selectedSources = ["Friend"]
        flow.selectedContexts = ["Email"]
        flow.fnKeyTested = true
        while (flow.step < 11)
            flow.advance()
        compare(flow.stepViewName, "AssistantDisplayStepView")
        return view
    }
    function currentStep(view) {
        const step = findChild(view, view.flow.stepViewName)
        verify(step, view.flow.stepViewName)
        return step
    }
    function advance(view) {
        view.flow.advance()
        const step = currentStep(view)
        tryCompare(step, "slide", 0)  // in place
        return step
    }

    function ask() {
        AssistantFixture.pressAssistantKey()
        tryCompare(AppState, "isRecording", true)
        AssistantFixture.pressAssistantKey()
        verify(AppState.isProcessing && AppState.isAssistantMode)
    }
    // The step's answer, once it has moved in.
    function answer(step, text) {
        AssistantFixture.answer(JSON.stringify({intent: "inject", inject_text: text}))
        tryCompare(AppState, "isProcessing", false)
        tryCompare(findChild(step, "answerScroll"), "opacity", 1)
    }

    // Saves the view in both appearances; `colours` are [hex, fewest pixels]
    // of the step's fixed colours, beside its cards.
    function screenshots(view, name, colours) {
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(view)
            const path = AssistantFixture.screenshotPath("onboarding-" + name + "-" + scheme + ".png")
            grabImage(view).save(path)
            verify(AssistantFixture.pixelCount(path, view.color) > 100000, "background " + scheme)
            const cardFill = Theme.colorFromHex(scheme === "dark" ? "282725" : "F7F7F7")
            verify(AssistantFixture.pixelCount(path, cardFill) > 5000, "cards " + scheme)
            for (const [hex, fewest] of colours)
                verify(AssistantFixture.pixelCount(path, Theme.colorFromHex(hex)) >= fewest, hex + " " + scheme)
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function test_theAssistantStepsOneAfterTheOther() {
        const view = openOnDisplayStep()
        const display = currentStep(view)
        tryCompare(display, "slide", 0)
        verify(AppState.onboardingUseOverlay)

        // On the display step the floating panel shows the answer.
        ask()
        AssistantFixture.answer(JSON.stringify({intent: "display", display: {content: "The tallest one."}}))
        tryCompare(AppState, "showAssistantOverlay", true)
        verify(!AssistantFixture.answerWaiting())
        screenshots(view, "assistant-display", [["7C3AED", 10]])

        // A question asked there and answered on the next step is its answer.
        ask()
        const reply = advance(view)
        verify(!AppState.onboardingUseOverlay)
        compare(reply.replyText, "")
        answer(reply, "Not yet — I'll have the docs by Thursday.")
        compare(reply.replyText, "Not yet — I'll have the docs by Thursday.")
        verify(!AssistantFixture.answerWaiting())
        screenshots(view, "assistant-slack-reply", [["611F69", 5000], ["E91E63", 500], ["7C3AED", 500]])

        const recipe = advance(view)
        verify(!AppState.onboardingUseOverlay)
        ask()
        answer(recipe, "Fried rice\n1. Cook the rice a day ahead.\n2. Fry garlic and egg.\n3. Add rice and soy sauce.")
        compare(view.flow.recipeText, recipe.localText)
        screenshots(view, "assistant-recipe", [["7C3AED", 5000]])

        const memory = advance(view)
        compare(memory.originalRecipe, view.flow.recipeText)
        ask()
        answer(memory, "Chicken fried rice\n1. Brown the chicken.\n2. Add broccoli.\n3. Add rice and soy sauce.")
        compare(memory.updatedRecipe.split("\n")[0], "Chicken fried rice")
        screenshots(view, "assistant-memory", [["F59E0B", 3000], ["22C55E", 3000], ["7C3AED", 50]])
        compare(view.flow.continueLabel, "Start Using Murmurine")
    }

    function test_theOverlayFlagGoesWithTheDisplayStep_data() {
        return [{tag: "the flow goes away", removeStep: view => view.destroy()},
                {tag: "the step alone goes away", removeStep: view => currentStep(view).destroy()}]
    }
    function test_theOverlayFlagGoesWithTheDisplayStep(data) {
        const view = openOnDisplayStep()
        verify(AppState.onboardingUseOverlay)
        data.removeStep(view)
        tryCompare(AppState, "onboardingUseOverlay", false)
    }

    Component {
        id: smallViewComponent
        OnboardingView {
            width: 960
            height: 640
        }
    }

    // At the smallest window a long answer on the memory step scrolls inside
    // the space above the Continue button, never under it.
    function test_aLongMemoryAnswerAtTheSmallestWindow_data() {
        return [{ tag: "light", mode: ThemeManager.AppearanceMode.Light },
                { tag: "dark", mode: ThemeManager.AppearanceMode.Dark }]
    }
    function test_aLongMemoryAnswerAtTheSmallestWindow(data) {
        ThemeManager.appearanceMode = data.mode
        const view = createTemporaryObject(smallViewComponent, testCase)
        const flow = view.flow
        flow.selectedSources = ["Friend"]
        flow.selectedContexts = ["Email"]
        flow.fnKeyTested = true
        while (flow.step < 11)
            flow.advance()
        ask()
        AssistantFixture.answer(JSON.stringify({intent: "display", display: {content: "The tallest one."}}))
        tryCompare(AppState, "showAssistantOverlay", true)
        ask()
        answer(advance(view), "Not yet.")
        const recipe = advance(view)
        ask()
        answer(recipe, "Fried rice\n1. Cook the rice.\n2. Fry garlic and egg.\n3. Add rice and soy sauce.")
        const memory = advance(view)
        ask()
        const steps = ["Chicken fried rice"]
        for (let i = 1; i <= 24; ++i)
            steps.push(i + ". Stir the chicken, the broccoli and the rice together over a high heat for a minute.")
        answer(memory, steps.join("\n"))

        const stage = findChild(view, "stepStage")
        const button = findChild(view, "continueButton")
        const stageBottom = stage.mapToItem(view, 0, stage.height).y
        verify(stageBottom <= button.mapToItem(view, 0, 0).y, "the stage ends at " + stageBottom)
        tryVerify(() => stage.contentHeight >= memory.height, 2000,
                  "scrolls the step's whole height: " + stage.contentHeight + " for " + memory.height)
        stage.contentY = stage.contentHeight - stage.height
        verify(memory.mapToItem(view, 0, memory.height).y <= stageBottom + 0.5, "its end shows above the button")
        grabImage(view).save(AssistantFixture.screenshotPath("onboarding-960x640-assistant-memory-" + data.tag + ".png"))
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
