#pragma once

class KyrMathTransformation2D;
class KyrSurface;
class KyrTolerance;

/// The map between the parameters of two elementary surfaces (cylinder, cone, sphere, torus)
/// that are the same surface of space: `from` and `to` are of one kind, their axes lie on one
/// line with the same sense (the third directions within the angle tolerance of `tolerance`,
/// the origins of each within its resolution of the other's axis) and their defining values
/// agree within its resolution: the radius (cylinder, sphere), the radii (torus), the half angle
/// (within the angle tolerance) and the apex (cone), the centre (sphere and torus).
///
/// Such surfaces differ only by where their angle u starts and, for a cylinder or a cone, by
/// where their height v is counted from: a point of parameter (u, v) on `from` is the point
/// (s u + phi, v + h) of `to`, s being 1 when the two frames have the same handedness and -1
/// otherwise, phi the angle of `from`'s first direction in `to`'s frame (in [0, 2 pi)) and h the
/// height of `from`'s origin on `to`'s axis (0 for the sphere and the torus, whose v is an
/// angle about their centre). `map` receives (u, v) -> (s u + phi, v + h) and the answer is true.
///
/// Answers false, `map` unchanged, for surfaces of different kinds, of another kind, not the
/// same surface of space, or null. A surface and itself answer the identity.
bool KyrGetElementaryParamMap(const KyrSurface* from, const KyrSurface* to,
                              const KyrTolerance& tolerance, KyrMathTransformation2D& map);
