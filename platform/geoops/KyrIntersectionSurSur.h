#pragma once

#include <functional>
#include <vector>

#include "KyrGeoOperator.h"
#include "KyrMathBox.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

namespace KyrIntersectionSurSurHooks {
/// One curve solution of the operator: its p-curve on each operand (surface 1, surface 2), its
/// edge curve, its sign and crossing on each operand, and the indices among the starting points
/// of its start and end (equal for a closed curve).
struct Curve {
  KyrPCurve* pcurve[2];
  KyrEdgeCurve* edgeCurve;
  short sign[2];
  short crossing[2];
  int start;
  int end;
};

/// One surface solution of the operator (a region where the surfaces coincide): its boundary
/// edge curves (each with its p-curves on both operands among its members), the orientation of
/// each curve along the boundary, the orientation of the region on each operand (surface 1,
/// surface 2), and the indices among the starting points of each curve's start and end.
struct Region {
  std::vector<KyrEdgeCurve*> curves;
  std::vector<short> orientations;
  short orientation[2];
  std::vector<int> starts;
  std::vector<int> ends;
};
}  // namespace KyrIntersectionSurSurHooks

/// Intersection of two surfaces within parameter limits and an optional 3D search box.
/// Handled pair: plane/plane. Two tangent planes (parallel or identical over the limits, by the
/// rule of KyrGeoPlanePair that the identical-surface test and the filters share) give nothing:
/// coincident planes are the business of the identical-surface operator (KyrIdenticalSurSur),
/// which the callers ask first.
/// Two planes at an angle give their common line clipped to both parameter limits and to the
/// search box, widened by the factory's resolution:
/// - a piece longer than the resolution is a curve solution: an intersection curve
///   (KyrIntersectionCurve, one p-line on each plane, one parametrisation from 0 at its start
///   to 1 at its end) whose starting points are numbered 0 (start) and 1 (end);
/// - a piece not longer than the resolution (the limits touch the line at one point) is a point
///   solution when boundary contacts are on (SetBoundaryContacts), nothing otherwise.
/// The planes never give a surface (confusion) solution.
///
/// Sign convention: the curve runs along T = N1 x N2 (N1, N2 the unit normals of surface 1 and
/// surface 2), so that its sign is -1 on surface 1 and +1 on surface 2, the convention of
/// KyrTransversalSignOnFirst (KyrCrossingAndSignature.h), which is set there only. The crossing
/// is 1 (a transversal crossing) on both surfaces.
///
/// Use: create with KyrCreateIntersection; SetLimits for each surface (default: the surfaces'
/// own limits); SetSearchBox (optional); SetBoundaryContacts; Prepare (optional: Run calls it);
/// Run; read the points (NextPoint), the curves (NextCurve) and the surfaces (NextSurface);
/// Remove. Any getter read before a successful Run, or without a current solution, raises
/// KyrGeoOperatorsError.
class KyrIntersectionSurSur : public KyrGeoOperator {
 public:
  /// Sign values of a curve solution on one surface.
  static constexpr short kSignPositive = 1;
  static constexpr short kSignNegative = -1;
  /// Crossing value of a transversal curve solution.
  static constexpr short kCrossingTransversal = 1;

  /// The intersection of `surface1` and `surface2` (planes; other kinds raise
  /// KyrGeoOperatorsError kUnsupportedOperands; null raises kBadArgument), with the factory,
  /// the configuration and the skill value. The surfaces stay the factory's.
  KyrIntersectionSurSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrSurface* surface1, KyrSurface* surface2, int skill);
  ~KyrIntersectionSurSur() override;

  /// Sets the parameter limits of `surface` (one of the two operands, else kBadArgument).
  void SetLimits(const KyrSurface* surface, const KyrSurLimits& limits);
  /// Whether the limits that only touch the common line at one point give a point solution.
  void SetBoundaryContacts(bool on);
  /// Restricts the solutions to `box` (a 3D box; empty: no restriction).
  void SetSearchBox(const KyrMathBox& box);
  /// Settles the inputs of the run: limits not set, or empty, become the surfaces' own limits.
  void Prepare();

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Number of surface solutions (0 for two planes).
  int GetNumberOfSurfaces() const;

  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The current point solution on `surface` (one of the operands): a point on surface owned
  /// by the factory.
  KyrPointOnSurface* GetPoint(const KyrSurface* surface) const;
  /// The parameter of the current point solution on `surface`.
  KyrSurParam GetParam(const KyrSurface* surface) const;

  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The p-curve of the current curve solution on `surface` (a p-line owned by the factory).
  KyrPCurve* GetPCurve(const KyrSurface* surface) const;
  /// The edge curve of the current curve solution (an intersection curve owned by the factory).
  KyrEdgeCurve* GetEdgeCurve() const;
  /// The sign of the current curve solution on `surface` (see the class comment).
  short GetIntersectionSign(const KyrSurface* surface) const;
  /// The crossing of the current curve solution on `surface` (1).
  short GetIntersectionCrossing(const KyrSurface* surface) const;
  /// The indices among the starting points of the start and of the end of the current curve
  /// solution (equal for a closed curve).
  void GetStartingPointsIndex(int& start, int& end) const;

  /// Goes back before the first surface solution.
  void BeginningSurface();
  /// Steps to the next surface solution; false after the last (the planes give none).
  bool NextSurface();
  /// The boundaries of the current surface solution: its curves, their orientations, the
  /// orientation of the region on each surface and the start and end indices of each curve.
  /// Raises kBadArgument without a current surface solution.
  void GetSurfaceBoundaries(std::vector<KyrEdgeCurve*>& curves, std::vector<short>& orientations,
                            short& orientation1, short& orientation2, std::vector<int>& starts,
                            std::vector<int>& ends) const;

 private:
  struct PointSolution {
    KyrPointOnSurface* onSurface[2];
  };
  using CurveSolution = KyrIntersectionSurSurHooks::Curve;

  /// The planes' own solutions (the class comment).
  void SolvePlanes();
  int IndexOf(const KyrSurface* surface, const char* member) const;
  const KyrIntersectionSurSurHooks::Region& CurrentRegion(const char* member) const;
  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;
  void ClearSolutions();

  KyrSurface* surfaces_[2];
  KyrSurLimits limits_[2];
  bool limitsSet_[2] = {false, false};
  KyrMathBox searchBox_;
  bool boundaryContacts_ = false;
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curves_;
  std::vector<KyrIntersectionSurSurHooks::Region> regions_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
  int regionCursor_ = -1;
};

/// Makes the intersection of `surface1` and `surface2` on `factory` with `configuration` and
/// the skill value `skill`; the caller owns it and releases it with Remove. Unsupported
/// surface kinds raise KyrGeoOperatorsError kUnsupportedOperands.
KyrIntersectionSurSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* surface1, KyrSurface* surface2, int skill);

/// Test seam of the surface/surface intersection. Two planes meet on an open line at most, while
/// the callers of the operator are written for every answer it may give (a closed curve, whose
/// starting points are one). A test puts an amender of its own after the planes' solving for the
/// runs made while a ScopedAmender lives: it receives the curve solutions the planes gave and may
/// change, add or remove them; the geometry it adds must be the factory's. The operator's
/// argument checks and the reading of the solutions stay its own. Never used outside tests.
namespace KyrIntersectionSurSurHooks {
/// Amends `curves`, the curve solutions of `surface1` and `surface2` within `limits1` and
/// `limits2` (the limits in force), made on `factory`.
using Amender = std::function<void(KyrGeoFactory& factory, KyrSurface* surface1,
                                   const KyrSurLimits& limits1, KyrSurface* surface2,
                                   const KyrSurLimits& limits2, std::vector<Curve>& curves)>;

/// Puts `amender` in place for as long as it lives, then restores the one that was in place
/// before (none: the planes' solutions stand).
class ScopedAmender {
 public:
  explicit ScopedAmender(Amender amender);
  ~ScopedAmender();
  ScopedAmender(const ScopedAmender&) = delete;
  ScopedAmender& operator=(const ScopedAmender&) = delete;

 private:
  Amender previous_;
};

/// Amends `regions`, the surface solutions of `surface1` and `surface2` (none from the planes),
/// as Amender does the curves.
using RegionAmender = std::function<void(KyrGeoFactory& factory, KyrSurface* surface1,
                                         const KyrSurLimits& limits1, KyrSurface* surface2,
                                         const KyrSurLimits& limits2, std::vector<Region>& regions)>;

/// Puts `amender` in place for the surface solutions for as long as it lives, then restores
/// the one that was in place before.
class ScopedRegionAmender {
 public:
  explicit ScopedRegionAmender(RegionAmender amender);
  ~ScopedRegionAmender();
  ScopedRegionAmender(const ScopedRegionAmender&) = delete;
  ScopedRegionAmender& operator=(const ScopedRegionAmender&) = delete;

 private:
  RegionAmender previous_;
};

/// Whether a test amender is in place.
bool HasAmender();
}  // namespace KyrIntersectionSurSurHooks
