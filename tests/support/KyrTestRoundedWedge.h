#pragma once

// A prism whose one edge between two planes meeting at any angle is rounded by a rolling-ball
// fillet, built cell by cell as an operator would build it, for the tests of rounded bodies.

class KyrBody;
class KyrGeoFactory;
class KyrRollingBallFillet;
class KyrVqFace;

/// The rounded prism and the pieces the tests read.
struct KyrTestRoundedWedge {
  /// The body: one lump of one volume bounded by one closed shell of seven faces, each held with
  /// orientation 1 (outwards): the caps z = 0 and z = c, the sides x = 0, y = 0 and x = a, the
  /// slanted side and the round; 10 vertices, 15 edges. Null when a piece was refused.
  KyrBody* body = nullptr;
  /// The face on the fillet, from its tangent line on x = a to its tangent line on the slanted
  /// side.
  KyrVqFace* round = nullptr;
  /// The faces on the fillet's supports: x = a and the slanted side.
  KyrVqFace* sideX = nullptr;
  KyrVqFace* slanted = nullptr;
  /// The fillet surface of the round.
  KyrRollingBallFillet* fillet = nullptr;
  /// The cross-section's area (the quadrilateral less the corner the round takes off).
  double section = 0.0;
};

/// The prism over the quadrilateral (0, 0), (a, 0), P = (a, b), (0, b - a cot angle) from z = 0
/// to z = c, whose edge along z at P (where x = a meets the slanted side at the inner angle
/// `angle`, in radians) is rounded with radius `r`: the faces on x = a and on the slanted side
/// stop at the round's tangent lines, r / tan(angle / 2) from P, and the caps turn along arcs
/// of the round's turn, pi - angle (p-circles on their planes, sharing an edge curve with the
/// round's p-lines). Each plane's (u, v) axes make u x v the outward normal.
KyrTestRoundedWedge KyrMakeTestRoundedWedge(KyrGeoFactory& factory, double a, double b, double c,
                                            double angle, double r);
