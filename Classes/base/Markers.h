// Markers: the fixed log lines that say a place in the game was reached, in one table.
//
// DOES: give each marker an id and its text, byte for byte as it has always been logged (the
// tests count them, and whoever reads a log looks for them: docs/names.md lists them), and log
// one as a detail line (the log file; the terminal with --verbose).
// DOES NOT: hold the game's other log lines: warnings and details with values in them are
// written where they happen, and nothing relies on their text.
#pragma once

enum class Marker {
    GrillBuilt,       ///< the campfire screen is built
    GrillEnters,      ///< the campfire screen enters the running scene
    GrillLeaves,      ///< and leaves it
    GrillTick,        ///< each tick of the grill's timer
    GrillResumes,     ///< the fork comes back into the flames and the grill goes on
    DecorationKey,    ///< any key on the decoration screen
    DecorationFreed,  ///< a decoration screen is freed
    ResultKey,        ///< any key on the result screen, before the back key is looked at
    ResultFreed,      ///< a result screen is freed
    ResultLeaves,     ///< a result screen leaves the running scene
    CellClicked,      ///< the icon grid hands a tap to the cell under the finger
    BrushLoaded,      ///< the brush package loads a brush picture
};

struct Markers {
    /// The text of a marker, exactly as logged.
    static const char* text(Marker marker);
    /// Logs the marker's text as a detail line.
    static void log(Marker marker);
};
