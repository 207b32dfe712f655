import QtQuick
import Murmurine

// Filler words dropped: "Umm" goes, the sentence stays.
CleaningDemoStep {
    title: "Murmurine cleans your speech"
    subtitle: "Filler words and hesitations are removed automatically"
    exampleCaption: "Example: say \"Umm let's go to the cinema\""
    spokenPieces: [
        { text: "Umm", marked: true },
        { text: " let's go to the cinema", marked: false }
    ]
    cleanedSentence: "Let's go to the cinema"
    tryCaption: "Try yourself — say something with filler words"
    placeholderText: "Hold " + AppState.fnKeyLabel + " and speak — Murmurine will clean your speech"
}
