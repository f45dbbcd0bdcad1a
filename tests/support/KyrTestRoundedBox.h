#pragma once

// A box with one edge rounded by a rolling-ball fillet, built cell by cell as an operator would
// build it, for the tests of rounded bodies (recognition, booleans, measures).

class KyrBody;
class KyrGeoFactory;
class KyrPlane;
class KyrRollingBallFillet;
class KyrVqFace;

/// The rounded box and the pieces the tests read.
struct KyrTestRoundedBox {
  /// The body: one lump of one volume bounded by one closed shell of seven faces, each held with
  /// orientation 1 (outwards): the bottom z = 0, the top z = c, the sides x = 0 and y = 0, the
  /// two supports of the round and the round itself; 10 vertices, 15 edges. Null when a piece
  /// was refused.
  KyrBody* body = nullptr;
  /// The face on the fillet, from its tangent edge on x = a (its angle 0) to its tangent edge on
  /// y = b (angle pi / 2), its height the fillet's v.
  KyrVqFace* round = nullptr;
  /// The faces on the supports of the round: x = a and y = b.
  KyrVqFace* sideX = nullptr;
  KyrVqFace* sideY = nullptr;
  /// The fillet surface of the round.
  KyrRollingBallFillet* fillet = nullptr;
};

/// The box [0, a] x [0, b] x [0, c] whose edge along z at x = a, y = b is rounded with radius
/// `r` (below a and b): the faces x = a and y = b stop at the round's tangent lines, and the
/// bottom and top faces turn along quarter circles (p-circles on their planes, sharing an edge
/// curve with the round's p-lines). Each plane's (u, v) axes make u x v the outward normal.
KyrTestRoundedBox KyrMakeTestRoundedBox(KyrGeoFactory& factory, double a, double b, double c,
                                        double r);
