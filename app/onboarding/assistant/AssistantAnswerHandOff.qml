import QtQuick
import Murmurine

// Hands each assistant answer to its step as text, then empties it in
// AppState so that the next answer, even the same one, arrives again. A step
// that is leaving takes none.
QtObject {
    id: handOff

    required property OnboardingStep step

    signal answered(string text)

    readonly property Connections connection: Connections {
        target: handOff.step.flow
        enabled: handOff.step.enabled

        function onAssistantAnswered(text: string) {
            handOff.answered(text);
            handOff.step.flow.clearAssistantAnswer();
        }
    }
}
