import Murmurine

// The recording pill while the dictation is processed: outlined in the accent
// blue.
ProcessingContent {
    color: Theme.accent
}
