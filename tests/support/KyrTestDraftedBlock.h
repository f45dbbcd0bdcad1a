#pragma once

// A block whose four side faces are drafted: a square frustum built cell by cell as an operator
// would build it, for the tests of drafted bodies (recognition, booleans, measures).

class KyrAnalyticDraft;
class KyrBody;
class KyrGeoFactory;
class KyrVqFace;

/// The drafted block and the pieces the tests read.
struct KyrTestDraftedBlock {
  /// The body: one lump of one volume bounded by one closed shell of six faces, each held with
  /// orientation 1 (outwards): the bottom z = z0, the top z = z0 + h and the four drafted sides;
  /// 8 vertices, 12 edges. Null when a piece was refused.
  KyrBody* body = nullptr;
  /// The side faces, on the drafts of x = +s, y = +s, x = -s and y = -s (s the bottom's half
  /// side), in that order.
  KyrVqFace* sides[4] = {};
  /// Their draft surfaces.
  KyrAnalyticDraft* drafts[4] = {};
  /// The bottom and top faces.
  KyrVqFace* bottom = nullptr;
  KyrVqFace* top = nullptr;
};

/// The block over the square [cx - s, cx + s] x [cy - s, cy + s] at z = z0, of height `h`, its
/// sides drafted by `angle` degrees from the vertical planes through the bottom's edges (their
/// neutral lines), pulled along +z: each side's outward normal leans towards +z by the angle, so
/// a positive angle narrows the block upwards (the top's half side is s - h tan a) and a
/// negative one widens it. Each plane's (u, v) axes make u x v the outward normal.
KyrTestDraftedBlock KyrMakeTestDraftedBlock(KyrGeoFactory& factory, double cx, double cy, double z0,
                                            double s, double h, double angle);
