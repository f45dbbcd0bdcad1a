#pragma once

// A box with one edge chamfered by a band on a chamfer surface between its two faces, built
// cell by cell as an operator would build it, for the tests of chamfered bodies.

class KyrAnalyticChamfer;
class KyrBody;
class KyrGeoFactory;
class KyrVqFace;

/// The chamfered box and the pieces the tests read.
struct KyrTestChamferedBox {
  /// The body: one lump of one volume bounded by one closed shell of seven planar faces, each
  /// held with orientation 1 (outwards): the bottom z = 0 and the top z = c (pentagons), the
  /// sides x = 0 and y = 0, the supports x = a and y = b, and the band; 10 vertices, 15 edges.
  /// Null when a piece was refused.
  KyrBody* body = nullptr;
  /// The face on the chamfer surface.
  KyrVqFace* band = nullptr;
  /// The faces on the supports: x = a (the first) and y = b (the second).
  KyrVqFace* sideX = nullptr;
  KyrVqFace* sideY = nullptr;
  /// The chamfer surface of the band.
  KyrAnalyticChamfer* chamfer = nullptr;
};

/// The box [0, a] x [0, b] x [0, c] whose edge along z at x = a, y = b is cut by the chamfer of
/// code `code` and values `first` and `second` (KyrAnalyticChamfer::MakeBetweenPlanes, the first
/// support x = a): the face x = a stops at the band's line at the first distance from the edge,
/// the face y = b at the second. Each plane's (u, v) axes make u x v the outward normal.
KyrTestChamferedBox KyrMakeTestChamferedBox(KyrGeoFactory& factory, double a, double b, double c,
                                            int code, double first, double second);

/// The same box with its edge cut by a plain plane instead: the face x = a stops at
/// y = b - alongX, the face y = b at x = a - alongY, and the band between those lines lies on a
/// plane (`chamfer` stays null). Null body when a piece was refused.
KyrTestChamferedBox KyrMakeTestPlaneCutBox(KyrGeoFactory& factory, double a, double b, double c,
                                           double alongX, double alongY);
