#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrFace;
class KyrLiveBody;
class KyrMathDirection;
class KyrMathPoint;
class KyrMathVector;
class KyrSoftwareConfiguration;
class KyrSurfaceRecognizer;

/// Radius kind of a fillet (a 32-bit value): what the fillet's radius law is.
enum KyrFilletRadiusType : int {
  KyrFilletRadiusUnknown = 0,
  KyrFilletRadiusConstant = 1,
  KyrFilletRadiusVariable = 2
};
/// Section kind of a fillet (a 32-bit value): what its cross-sections are.
enum KyrFilletSectionType : int {
  KyrFilletSectionUnknown = 0,
  KyrFilletSectionCircular = 1,
  KyrFilletSectionConic = 2
};

/// The face analyzer: what a face is geometrically (plane, cylinder, cone, sphere, torus,
/// surface of revolution, tabulated cylinder, disk) and as a feature (fillet, chamfer, draft,
/// pattern member), with the parameters of what it finds, and comparisons of two analysed faces.
///
/// Every status is 0 (yes, success), 1 (no) or 0x80004005 (nothing to analyse, or a required
/// piece missing). The library implements the interface; callers make analyzers with
/// KyrCreateFaceAnalyzer and delete them.
class KyrFaceAnalyzer {
 public:
  KyrFaceAnalyzer() = default;
  KyrFaceAnalyzer(const KyrFaceAnalyzer&) = delete;
  KyrFaceAnalyzer& operator=(const KyrFaceAnalyzer&) = delete;
  virtual ~KyrFaceAnalyzer() = default;

  /// Stores the user enhancement level (0 or 1); 2 or more raises the invalid-internal-data
  /// error "TopOpInAllTopo_ERR_7505" and keeps the former level.
  virtual long SetUserEnhancementLevel(unsigned short level) = 0;
  /// Restricts the analysis to the declarative representation; 0x80004005 without live body.
  virtual long SetDRepFocusOnly() = 0;
  /// Hands the last surface recognizer over to the caller (null when none); the analyzer
  /// forgets it.
  virtual KyrSurfaceRecognizer* GetSurfaceRecognizer() = 0;
  /// Replaces the linear tolerance (length units).
  virtual long SetLinearTol(double tolerance) = 0;
  /// Replaces the angular tolerance (radians).
  virtual long SetAngularTol(double tolerance) = 0;
  /// The analysed face; null and 0x80004005 without one.
  virtual long GetAssociatedFace(KyrFace*& face) = 0;
  /// The analysed cell manifold; null and 0x80004005 without one.
  virtual long GetAssociatedCM(KyrCellManifold*& manifold) = 0;
  /// Whether `other` analyses the same face (or cell manifold).
  virtual long IsEqual(KyrFaceAnalyzer* other) = 0;

  /// Plane: a point, the normal and, when asked, the two directions of the plane.
  virtual long IsPlanar(KyrMathPoint& origin, KyrMathVector& normal, KyrMathVector* first,
                        KyrMathVector* second) = 0;
  virtual long IsPlanar() = 0;
  /// Cylinder: axis point, axis, radius, optional directions and axis extent of the face.
  virtual long IsCylindrical(KyrMathPoint& point, KyrMathVector& axis, double& radius,
                             KyrMathVector* first, KyrMathVector* second, double* lowest,
                             double* highest) = 0;
  virtual long IsCylindrical() = 0;
  /// Sphere: centre, radius and optional axis directions.
  virtual long IsSpherical(KyrMathPoint& centre, double& radius, KyrMathVector* first,
                           KyrMathVector* second, KyrMathVector* third) = 0;
  virtual long IsSpherical() = 0;
  /// Disk: a planar face bounded by concentric circles; centre and radius.
  virtual long IsADisk(KyrMathPoint& centre, double& radius) = 0;
  virtual long IsADisk() = 0;
  /// Fillet queries (radius, supports, radius law).
  virtual long IsAFillet(double& radius, KyrListPtrKyrSurface supports[2]) = 0;
  virtual long IsAFillet(double& radius, KyrListPtrKyrFace supports[2]) = 0;
  virtual long IsAFillet(double& radius, double& minimum, double& maximum,
                         KyrListPtrKyrFace supports[2]) = 0;
  virtual long IsAFillet(double& radius, double& minimum, double& maximum,
                         KyrSurfaceRecognizer** recognizer) = 0;
  virtual long IsAFillet(double& radius, KyrFilletRadiusType& radiusType,
                         KyrFilletSectionType& sectionType, double& sectionParameter) = 0;
  virtual long IsAFillet(double& radius) = 0;
  virtual long IsAFillet() = 0;
  /// Chamfer queries (type, two values, supports).
  virtual long IsAChamfer(int& type, double& first, double& second,
                          KyrListPtrKyrFace supports[2]) = 0;
  virtual long IsAChamfer(int& type, double& first, double& second) = 0;
  virtual long IsAChamfer() = 0;
  /// Draft: angle (radians), pulling direction, neutral cells.
  virtual long IsADraft(double& angle, KyrMathDirection& direction,
                        KyrListPtrKyrCell& neutralCells) = 0;
  virtual long IsADraft() = 0;
  /// Cone: apex, axis, half angle (the model's cone angle, between a generatrix and the plane
  /// square to the axis: KyrCone::GetBaseAngle), optional directions and axis extent.
  virtual long IsConical(KyrMathPoint& apex, KyrMathVector& axis, double& halfAngle,
                         KyrMathVector* first, KyrMathVector* second, double* lowest,
                         double* highest) = 0;
  virtual long IsConical(KyrMathPoint& apex, KyrMathVector& axis, KyrMathVector* first,
                         KyrMathVector* second) = 0;
  virtual long IsConical() = 0;
  /// Comparisons with the face of another analyzer.
  virtual long IsCoplanar(KyrFaceAnalyzer* other) = 0;
  virtual long IsConcentric(KyrFaceAnalyzer* other) = 0;
  virtual long HasEqualRadius(KyrFaceAnalyzer* other) = 0;
  virtual long IsConfused(KyrFaceAnalyzer* other) = 0;
  /// Surface of revolution: axis point, axis, optional directions.
  virtual long IsRevol(KyrMathPoint& point, KyrMathVector& axis, KyrMathVector* first,
                       KyrMathVector* second) = 0;
  virtual long IsRevol() = 0;
  /// Tabulated cylinder: its direction.
  virtual long IsTabulatedCylinder(KyrMathVector& direction) = 0;
  virtual long IsTabulatedCylinder() = 0;
  /// Torus: centre, axis, the two radii, optional directions.
  virtual long IsToric(KyrMathPoint& centre, KyrMathVector& axis, double& firstRadius,
                       double& secondRadius, KyrMathVector* first, KyrMathVector* second) = 0;
  virtual long IsToric() = 0;
  /// Pattern membership of a cell manifold: its group and kind (1, 2 or -1).
  virtual long IsAPatternCM(KyrCellManifoldGroup*& group, short& kind) = 0;
  virtual long IsAPatternCM(KyrCellManifoldGroup*& group) = 0;
  virtual long IsAPatternCM() = 0;
};

/// The creation entries that the topology library installs at its start-up; each answers a
/// new analyzer (the caller deletes it) or null.
namespace KyrFaceAnalyzerHooks {
using OnCellManifold = KyrFaceAnalyzer* (*)(KyrSoftwareConfiguration*, KyrCellManifold*,
                                            KyrLiveBody*, unsigned char);
using OnFace = KyrFaceAnalyzer* (*)(KyrSoftwareConfiguration*, KyrFace*, unsigned char, KyrBody*);
/// Installs the two entries (null removes them).
void SetCreation(OnCellManifold onCellManifold, OnFace onFace);
}  // namespace KyrFaceAnalyzerHooks

/// A new analyzer of the cell manifold `manifold` of `liveBody`; `flag` asks for surface
/// recognition. Null when the library installed no creation entry.
KyrFaceAnalyzer* KyrCreateFaceAnalyzer(KyrSoftwareConfiguration* configuration,
                                       KyrCellManifold* manifold, KyrLiveBody* liveBody,
                                       unsigned char flag);
/// A new analyzer of `face` (of `body`, may be null); `flag` asks for surface recognition.
/// Null when the library installed no creation entry.
KyrFaceAnalyzer* KyrCreateFaceAnalyzer(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                       unsigned char flag, KyrBody* body = nullptr);
