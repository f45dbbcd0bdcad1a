#pragma once

class KyrOrxOutput;

/// Writes the name of a domain location to `out`: "Inner" (-1), "Neutral" (0), "Outer" (1),
/// "Full" (2), "In 3D" (3), "In 2D" (4), "Unknown" for any other value. Answers `out`.
KyrOrxOutput& KyrDumpLocation(KyrOrxOutput& out, short location);
