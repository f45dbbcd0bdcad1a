#pragma once

#include "KyrGeoOperator.h"

class KyrCompareContext;
class KyrGeoFactory;
class KyrGeometry;
class KyrSoftwareConfiguration;

/// Whether two geometries are the same geometry, within the tolerance of a comparison context
/// (KyrCompareContext; by default the factory's resolution).
///
/// Results (GetResult):
/// - kSame (1): the same geometry;
/// - kDifferent (2): two geometries of one family (points, curves or surfaces) that differ;
/// - kSecondIsBigger (3): with current limits compared and bigger-geometry detection on, the
///   second surface is the first one with limits that hold the first's;
/// - kDifferentKinds (4): a point, a curve and a surface are never the same (different families);
/// - kNotImplemented (5): a pair of one family whose kinds this operator does not compare;
/// - kError (6): a null geometry or no comparison context.
///
/// Rules, with t the tolerance and "directions agree" as KyrCompareContext says:
/// - points of any kind (cartesian, macro, on curve, on edge curve, on surface): their positions
///   (GetMathPoint) lie within t;
/// - an edge curve stands for its first member that is no curve on surface (a p-curve), or,
///   when all its members are (the crossing of two planar faces), for a p-line of it on a plane;
/// - straight curves (lines, and p-lines on planes taken as the lines of space they draw): the
///   origin of the second lies within t of the first line, and their directions agree (the
///   parametrisation speed does not count);
/// - circles: centres within t, radii within t, normals agree (the starting angle does not
///   count); a line and a circle are different;
/// - planes: the origin of the second lies within t of the first plane and their normals agree.
///   With current limits compared (SetCompareCurrentLimits), the corners of the planes' limits
///   must also meet within t; when they do not and bigger-geometry detection is on, a second
///   plane whose limits hold the first's (within t) gives kSecondIsBigger.
/// - other curves (other p-curves, intersection and simplified curves) and other surfaces:
///   kNotImplemented.
///
/// Every kSame result enters the pair into the context's store (when storing is on there).
///
/// Use: create with CreateKyrCompareGeometry; SetFirstGeometry, SetSecondGeometry; Run;
/// GetResult; the operator can be given new geometries and run again; Remove. GetResult before a
/// successful run raises KyrGeoOperatorsError kNotRun.
class KyrCompareGeometryOpe : public KyrGeoOperator {
 public:
  static constexpr int kSame = 1;
  static constexpr int kDifferent = 2;
  static constexpr int kSecondIsBigger = 3;
  static constexpr int kDifferentKinds = 4;
  static constexpr int kNotImplemented = 5;
  static constexpr int kError = 6;

  /// An operator on `factory` using `context` (not owned; may be null, every run then answers
  /// kError).
  KyrCompareGeometryOpe(KyrGeoFactory* factory, KyrCompareContext* context);
  ~KyrCompareGeometryOpe() override;

  /// The first geometry of the next run (may be null: the run answers kError).
  void SetFirstGeometry(KyrGeometry* geometry);
  /// The second geometry of the next run (may be null: the run answers kError).
  void SetSecondGeometry(KyrGeometry* geometry);
  /// Whether the limits of the geometries are compared too (off at creation).
  void SetCompareCurrentLimits(bool on);
  /// Whether the limits are compared.
  bool GetCompareCurrentLimits() const { return currentLimits_; }
  /// Whether a second geometry that holds the first answers kSecondIsBigger (off at creation).
  void SetDetectBiggerGeometry(bool on);
  /// Whether bigger geometries are detected.
  bool GetDetectBiggerGeometry() const { return detectBigger_; }
  /// The comparison context, null when none.
  KyrCompareContext* GetCompareContext() const { return context_; }

  /// The work of Run: sets the result and answers 0.
  int RunOperator() override;
  /// The result of the last run (see the class comment).
  int GetResult() const;

 private:
  int Compare(KyrGeometry* first, KyrGeometry* second) const;

  KyrCompareContext* context_;
  KyrGeometry* first_ = nullptr;
  KyrGeometry* second_ = nullptr;
  bool currentLimits_ = false;
  bool detectBigger_ = false;
  int result_ = 0;
};

/// Makes the geometry comparison operator on `factory` with `context` (neither owned); the caller
/// releases it with Remove.
KyrCompareGeometryOpe* CreateKyrCompareGeometry(KyrGeoFactory* factory, KyrCompareContext* context);

/// Whether `first` and `second` are one geometry under the identity transformation: the same
/// object, or the same geometry by a comparison in `factory` with `configuration` (may be null).
/// False when either is null, or without factory.
bool KyrIsSameGeometry(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrGeometry* first, KyrGeometry* second);
