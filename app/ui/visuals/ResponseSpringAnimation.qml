import QtQuick

// A spring given by its `response` (the period of the undamped oscillation,
// in seconds) and its `dampingFraction` (1 settles without overshoot).
// SpringAnimation integrates in steps of 16 ms, which sets the scale of its
// constants.
SpringAnimation {
    property real response: 0.5
    property real dampingFraction: 0.8

    spring: 0.016 * Math.pow(2 * Math.PI / response, 2)
    damping: 0.016 * 4 * Math.PI * dampingFraction / response
}
