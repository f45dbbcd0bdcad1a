#pragma once

// A box whose three edges at one corner are rounded by rolling-ball fillets of one radius that
// meet on a vertex blend, an eighth of a sphere, built cell by cell as an operator would build
// it, for the tests of rounded bodies (recognition of chains of rounds, booleans, measures).

class KyrBody;
class KyrGeoFactory;
class KyrRollingBallFillet;
class KyrSphere;
class KyrVqFace;

/// The box with its rounded corner and the pieces the tests read.
struct KyrTestRoundedCorner {
  /// The body: one lump of one volume bounded by one closed shell of ten faces, each held with
  /// orientation 1 (outwards): the six sides of the box (the bottom z = 0, the top z = c, x = 0,
  /// y = 0, x = a, y = b), the three rounds and the corner blend; 13 vertices, 21 edges. Null
  /// when a piece was refused.
  KyrBody* body = nullptr;
  /// The rounds of the edges along x (between y = b and the top), along y (between the top and
  /// x = a) and along z (between x = a and y = b), in that order.
  KyrVqFace* rounds[3] = {nullptr, nullptr, nullptr};
  /// Their fillet surfaces, each between its two supports in the order above.
  KyrRollingBallFillet* fillets[3] = {nullptr, nullptr, nullptr};
  /// The faces on the supports of each round, in the fillet's order of its supports.
  KyrVqFace* supports[3][2] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
  /// The blend at the corner, on the sphere of radius r about (a - r, b - r, c - r) whose north
  /// pole (a - r, b - r, c) is one of its three vertices.
  KyrVqFace* blend = nullptr;
  KyrSphere* sphere = nullptr;
  /// The six faces on the box's planes: z = 0, z = c, x = 0, y = 0, x = a, y = b.
  KyrVqFace* sides[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

/// The box [0, a] x [0, b] x [0, c] whose three edges at the corner (a, b, c) are rounded with
/// radius `r` (below a, b and c): each round is a quarter cylinder from the far side of the box
/// to the corner's sphere, the box's faces stop at the rounds' tangent lines, and the faces at
/// the far ends of the rounds (z = 0, x = 0, y = 0) turn along quarter circles (p-circles on
/// their planes sharing an edge curve with the round's p-line). The blend meets each round along
/// a quarter of a great circle (the equator and the meridians of longitudes 0 and pi / 2); the
/// side of its loop at the pole collapses and has no edge. Each plane's (u, v) axes make u x v
/// the outward normal.
KyrTestRoundedCorner KyrMakeTestRoundedCorner(KyrGeoFactory& factory, double a, double b, double c,
                                              double r);
