import QtQuick
import Murmurine

// A self-correction resolved: the corrected word and its "actually" go.
CleaningDemoStep {
    title: "Murmurine fixes your mistakes"
    subtitle: "Self-corrections are detected and cleaned automatically"
    exampleCaption: "Example: say \"I'll go Tuesday, actually Wednesday\""
    spokenPieces: [
        { text: "I will go to meeting on ", marked: false },
        { text: "Tuesday, actually ", marked: true },
        { text: "Wednesday", marked: false }
    ]
    cleanedSentence: "I will go to meeting on Wednesday"
    tryCaption: "Try yourself — correct yourself mid-sentence"
    placeholderText: "Hold " + AppState.fnKeyLabel + " and speak — Murmurine will fix your corrections"
}
