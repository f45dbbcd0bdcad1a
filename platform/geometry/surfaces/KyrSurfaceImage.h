#pragma once

class KyrMathTransformation;
class KyrSurface;

/// The surface's exact-image test: whether `second` is exactly `first` moved by `transformation`
/// (the same geometry and the same parametrisation: each point of `first` at (u, v), moved, is
/// the point of `second` at (u, v)), up to the rounding of the coordinates (1e-12 relative). A
/// surface is the exact image of itself under the identity. Planes are compared by their
/// origins and their two directions; elementary surfaces of one kind by their axis systems and
/// their radii (and half angle), scaled by the ratio of the map where their parameters are
/// angles only (a sphere, a torus); a plane and an elementary surface are never images of each
/// other. Surfaces of other kinds are compared by their points: the same limits, and at a 7 x 7
/// grid of parameters over them the same points and first derivatives once moved, up to the
/// same rounding.
bool KyrIsAnExactImage(const KyrSurface& first, const KyrSurface& second,
                       const KyrMathTransformation& transformation);
