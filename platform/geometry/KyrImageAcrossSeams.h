#pragma once

#include <vector>

class KyrMathTransformation2D;
class KyrSurParam;
class KyrSurface;

/// Where the image of the (u, v) segment from `start` to `end` under `uv` (null: the identity)
/// runs across a seam of `image`: the fractions of the segment, strictly between 0 and 1 and in
/// increasing order, at which the image, first moved by the whole number of periods that brings
/// its start within the limits of each closed direction (as the copies of a curve move it),
/// reaches a limit of that direction or a period beyond it. Empty when the image stays within
/// one period of every closed direction, which a single p-line of `image` can then carry; a
/// crossing within a fraction 1e-9 of an end is that end, no crossing (KyrGeometryCopy.cpp).
void KyrImageSeamCrossings(const KyrMathTransformation2D* uv, const KyrSurParam& start,
                           const KyrSurParam& end, const KyrSurface& image,
                           std::vector<double>& fractions);
