import QtQuick
import QtTest
import Murmurine

// The animated pieces: bar heights by level and band, and the drop's
// breathing.
TestCase {
    id: testCase
    name: "Visuals"
    when: windowShown
    visible: true
    width: 300
    height: 100

    Component {
        id: waveformComponent
        AudioReactiveWaveform {
            silenceHeights: [3, 5, 7, 5, 3]
            maxHeights: [4.5, 7.5, 10, 7.5, 4.5]
        }
    }
    Component {
        id: spectrumComponent
        MiniSpectrumView {}
    }
    Component {
        id: dropComponent
        DewbeadIconView {}
    }

    function barHeights(row) {
        const heights = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i] instanceof Rectangle)
                heights.push(row.children[i].height)
        }
        return heights
    }
    function settledOn(row, expected) {
        const heights = barHeights(row)
        if (heights.length !== expected.length)
            return false
        for (let i = 0; i < heights.length; ++i) {
            if (Math.abs(heights[i] - expected[i]) > 0.05)
                return false
        }
        return true
    }

    function test_waveformFollowsTheClampedLevel_data() {
        return [
            { tag: "below 0", level: -0.5, heights: [3, 5, 7, 5, 3] },
            { tag: "silence", level: 0, heights: [3, 5, 7, 5, 3] },
            { tag: "half", level: 0.5, heights: [3.75, 6.25, 8.5, 6.25, 3.75] },
            { tag: "full", level: 1, heights: [4.5, 7.5, 10, 7.5, 4.5] },
            { tag: "above 1", level: 3, heights: [4.5, 7.5, 10, 7.5, 4.5] },
        ]
    }
    function test_waveformFollowsTheClampedLevel(data) {
        const waveform = createTemporaryObject(waveformComponent, testCase)
        waveform.audioLevel = data.level
        tryVerify(() => settledOn(waveform, data.heights), 5000, JSON.stringify(barHeights(waveform)))
    }

    function test_waveformWithShortListsDrawsFlatBars() {
        const waveform = createTemporaryObject(waveformComponent, testCase, { silenceHeights: [2], maxHeights: [] })
        waveform.audioLevel = 1
        tryVerify(() => settledOn(waveform, [0, 0, 0, 0, 0]), 5000, JSON.stringify(barHeights(waveform)))
    }

    function test_spectrumDrawsMirroredBars_data() {
        const ramp = []
        for (let band = 0; band < 24; ++band)
            ramp.push(band < 12 ? band / 20 : 1)
        const mirrored = []
        for (let band = 11; band >= 0; --band)
            mirrored.push(Math.max(2, ramp[band] * 20))
        return [
            { tag: "empty", bands: [], heights: [] },
            { tag: "zero and half", bands: [0, 0.5], heights: [10, 2, 2, 10] },
            { tag: "twenty-four", bands: ramp, heights: mirrored.concat(mirrored.slice().reverse()) },
        ]
    }
    function test_spectrumDrawsMirroredBars(data) {
        const spectrum = createTemporaryObject(spectrumComponent, testCase)
        spectrum.bands = data.bands
        tryVerify(() => settledOn(spectrum, data.heights), 5000, JSON.stringify(barHeights(spectrum)))
    }

    function test_idleDropBreathesUntilProcessing() {
        const drop = createTemporaryObject(dropComponent, testCase)
        verify(drop.isPulsing)
        const content = drop.children[0]
        tryVerify(() => content.scale > 1.04 && content.opacity < 0.9, 5000)
        drop.isProcessing = true
        verify(!drop.isPulsing)
        compare(content.scale, 1)
        compare(content.opacity, 1)
    }
}
