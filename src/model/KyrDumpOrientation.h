#pragma once

class KyrOrxOutput;

/// Writes the name of an orientation of a cell against its geometry to `out`: "Same" (1),
/// "Opposite" (-1), "Undetermined" (2), "Unknown" for any other value. Answers `out`.
KyrOrxOutput& KyrDumpOrientation(KyrOrxOutput& out, short orientation);
