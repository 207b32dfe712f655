import Murmurine

// The recording pill while the user dictates: outlined in the accent blue.
ListeningContent {
    color: Theme.accent
}
