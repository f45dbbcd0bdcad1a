#pragma once

// Pure functions of the engine over the four values that intersection edges and intersection
// vertices keep, one for each pair of sides (before and after on one operand, before and after
// on the other). Any combination of inputs that no rule covers raises the engine internal error
// 0x2000d.

/// Spreads the configuration kind `kind` (0 to 4) over the four quadrants according to the two
/// signs: kinds 0 and 1 need a first sign of 1 and fill all four; kinds 2 and 3 fill all four
/// unless the first sign is -1 with a non-zero second sign, which splits them into 1 and 0 by
/// halves; kind 4 fills all four whatever the signs.
void KyrSubdPositionsFromConfiguration(int kind, int firstSign, int secondSign, int& q1, int& q2,
                                       int& q3, int& q4);

/// Copies `kind` into `checked` when it agrees with `sign`: kinds 0 and 1 with sign 1, kinds 2
/// and 3 with sign 0, kind 4 with sign 0 or 1.
void KyrSubdCheckConfigurationKind(int kind, int sign, int& checked);

/// Turns two side codes (3 both sides, 1 or -1) into four quadrant selectors: 1 where the
/// quadrant is concerned, -1 where it is not.
void KyrSubdCombineSidePositions(int first, int second, int& s1, int& s2, int& s3, int& s4);
