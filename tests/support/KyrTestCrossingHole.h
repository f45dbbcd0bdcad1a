#pragma once

class KyrMathPoint;
class KyrTestBrep;
class KyrVqFace;

/// Adds to the top face of the box [lo, lo + (1, 1, 1)] of `brep` (the face on the plane
/// z = lo.z + 1, with the axes x and y from its corner) the hole [0.5, 1.5]^2, which crosses the
/// face's outer loop: a face whose boundary intersects itself, for the checkers to find.
void KyrTestAddCrossingHole(KyrTestBrep& brep, KyrVqFace* face, const KyrMathPoint& lo);
