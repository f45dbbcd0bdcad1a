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

/// The drafted round block and the pieces the tests read.
struct KyrTestDraftedRoundBlock {
  /// The body: one lump of one volume bounded by one closed shell of four faces, each held with
  /// orientation 1 (outwards): the bottom disc z = 0, the top disc z = h and the two halves of
  /// the drafted wall (y < 0, then y > 0); 8 vertices (at the quarters of both circles), 10
  /// edges. Null when a piece was refused.
  KyrBody* body = nullptr;
  /// The wall's halves and their drafts: the drafts of two cylinders about the z axis whose
  /// first directions are x and -x, so that each half spans the angles [0, pi] of its cone.
  KyrVqFace* walls[2] = {};
  KyrAnalyticDraft* drafts[2] = {};
  KyrVqFace* bottom = nullptr;
  KyrVqFace* top = nullptr;
};

/// The round block over the disc of radius `radius` about the z axis at z = 0, of height `h`,
/// its wall the draft by `angle` degrees of the cylinder of that radius about the neutral circle
/// of the bottom, pulled along +z: a positive angle narrows it upwards (the top's radius is
/// radius - h tan a, which must stay positive), a negative one widens it. The circles are edges
/// of quarter turns, p-lines on the cones and p-circles on the discs' planes.
KyrTestDraftedRoundBlock KyrMakeTestDraftedRoundBlock(KyrGeoFactory& factory, double radius,
                                                      double h, double angle);
