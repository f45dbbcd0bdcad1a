#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrSubdTypes.h"

class KyrGeoFactory;
class KyrOrxStream;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqVertexP;
class KyrSubdFace;
class KyrSubdSmartManager;
class KyrSubdSurfaceSurface;
class KyrSurface;
class KyrSurLimits;
class KyrVqShell;

/// The intersection of one face of the first operand with one face of the second.
///
/// Four separate calls: GetStatus decides whether the supports must be intersected at all
/// (faces on identical surfaces, extrusion cases, oriented-box and box filters and a canonical
/// test can settle a pair without the operator); Compute runs the surface/surface operator
/// within the useful parameter boxes and the common 3D box and stores the raw solutions (two
/// points per point solution, one edge curve with two signs, two crossings and a start and an
/// end index per curve, the boundaries of every confusion zone); CreateIntersectionObjects turns
/// them into engine objects (twin intersection vertices, linked intersection edges, confused
/// faces), the one of each pair on face 2's side going into the results array; Relimit cuts
/// the faces along them.
///
/// The stored solutions can be copied into a driver of the same two surfaces (CopyResultsFrom),
/// so that the face pairs of one surface pair share one geometric intersection
/// (KyrSubdSurfaceSurface).
///
/// Ownership: the driver owns its copied limits (when limits owned is 1), its index and
/// orientation tables and its results array, not the objects in it (they are the engine's), nor
/// the points and edge curves (the factory's), nor the faces, shells, factory or configuration.
///
/// Errors: the engine's internal error (0x2000d) for dead or missing faces, shells, boxes,
/// factory, surfaces or results array, and for solutions filled twice; 0x20006 for a zone or
/// boundary orientation other than 1 or -1. Errors of the platform operator are passed on after
/// it is released. Relimit turns an engine internal error into the operation error
/// "TopObInBoolFaceFaceFailed_ERR_4508" of "KyrTopologicalObjects" (see Relimit).
class KyrSubdInterFaceFace {
 public:
  /// Stores the six arguments; every other field at its default.
  KyrSubdInterFaceFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrSubdFace* face1, KyrSubdFace* face2, KyrVqShell* shell1,
                       KyrVqShell* shell2);
  /// Frees the owned limits, the index and orientation tables and the results array.
  virtual ~KyrSubdInterFaceFace();
  KyrSubdInterFaceFace(const KyrSubdInterFaceFace&) = delete;
  KyrSubdInterFaceFace& operator=(const KyrSubdInterFaceFace&) = delete;

  // ---- KyrSubdInterFaceFace.cpp: status, copies and accessors -------------------------------

  /// The status (1 intersect, -1 nothing to intersect), computed first while it is 2.
  int32_t GetStatus();
  /// Decides the status while it is 2: identical surfaces, extrusion case, oriented boxes,
  /// boxes and patches, canonical test, from the cheapest to the dearest.
  void ComputeStatus();
  /// The whole intersection of the pair: nothing for faces of related composite shells;
  /// status, the operator when the status is 1, then CreateIntersectionObjects. A driver whose
  /// engine objects are made already (by an earlier Compute, a copy or a read) is left alone,
  /// so that the shell step's relimitation may run the records that its surface step computed.
  void Compute();
  /// A new driver with the same six constructor arguments and a copy of the solutions.
  KyrSubdInterFaceFace* Clone();
  /// Copies the solutions of `other` (same two supports, else 0x2000d) and makes the engine
  /// objects from them; nothing when `other` is this driver.
  void CopyResultsFrom(KyrSubdInterFaceFace* other);
  /// Copies the solutions of `other`; a driver that already holds start indices raises.
  void CopyResults(KyrSubdInterFaceFace* other);
  /// Copies the zones of `other`; a driver that already holds zone tables raises.
  void CopyZones(KyrSubdInterFaceFace* other);
  /// Reads stored solutions from `stream`, the geometric objects from `geometry` from
  /// `first` (1-based); then CreateIntersectionObjects. Answers the next unread index.
  int ReadResults(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& geometry, int first);
  /// The record's union box when the driver leads a record (nothing when it has none yet),
  /// else the driver's search box.
  void GetSearchBox(KyrMathBox& box) const;
  /// The record's union limits when the driver leads a record, else the driver's limits.
  KyrSurLimits* GetLimits1() const;
  KyrSurLimits* GetLimits2() const;
  /// 1 plane, 2 cylinder, 4 other kind, summed over the two canonical supports; -1 when a face,
  /// surface 1 or a canonical form is missing. Computed once.
  int32_t GetSurfaceTypeCode();
  /// Hands every point, edge curve and boundary curve to the smart manager's registration.
  void RegisterResultGeometry(KyrSubdSmartManager* manager);

  // ---- KyrSubdInterFaceFace_Intersect.cpp ---------------------------------------------------

  /// Runs the surface/surface operator (status 1 only) and stores its solutions.
  void IntersectSurfaces();
  /// Prepares `limits` of `surface` for the operator at level `level`: discretised through the
  /// toolbox for the surface kinds that need it, left alone otherwise.
  void DiscretizeBoxUV(KyrSurface* surface, KyrSurLimits* limits, int level);

  // ---- KyrSubdInterFaceFace_Objects.cpp -----------------------------------------------------

  /// Turns the stored solutions into engine objects; face 2's side of every pair goes into the
  /// results array. Nothing is made without stored solutions.
  void CreateIntersectionObjects();
  /// The confused faces of zone `zone` (zones in increasing order, once each): the one on face
  /// 2's side, or null when the zone gives none.
  KyrSubdFace* CreateConfusedFaces(int zone, KyrSubdArrayVqVertexP& vertices);

  // ---- KyrSubdInterFaceFace_Relimit.cpp -----------------------------------------------------

  /// Cuts the faces along the results and appends the pieces to `pieces` (must exist). An
  /// engine internal error met on the way becomes the operation error
  /// "TopObInBoolFaceFaceFailed_ERR_4508" with one diagnosis locating standalone copies of the
  /// two faces; other errors pass unchanged. `manager` may be null.
  void Relimit(KyrSubdArrayOccurenceP* pieces, KyrSubdSmartManager* manager);
  /// Whether the one confused face of two faces whose supports `surface1` and `surface2` the
  /// smart manager keeps a record for is relimited from face 2: from the closed-surface level on
  /// (compared with `level`), a cone against another kind is taken first (face 1's cone: from
  /// face 2; face 2's: ordinary) unless the other surface is closed in both directions;
  /// otherwise from face 2 when face 1 has fewer edges (`edges1`) than face 2 (`edges2`).
  static bool RelimitsRecordedPairFromFace2(const KyrSurface* surface1, const KyrSurface* surface2,
                                            int edges1, int edges2, int level);
  /// The diagnostic checks of the pair: connection of the faces and the intersection check.
  void CheckIntersectionErrors();

  // ---- Accessors ----------------------------------------------------------------------------

  KyrSubdSurfaceSurface* GetRecord() const { return record_; }
  /// Set and cleared only by the record that this driver leads.
  void SetRecord(KyrSubdSurfaceSurface* record) { record_ = record; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  KyrSubdFace* GetFace1() const { return face1_; }
  KyrSubdFace* GetFace2() const { return face2_; }
  KyrVqShell* GetShell1() const { return shell1_; }
  KyrVqShell* GetShell2() const { return shell2_; }
  int16_t GetHasSolutions() const { return hasSolutions_; }
  int32_t GetPointCount() const { return pointCount_; }
  const KyrListPtrKyrPoint& GetPoints() const { return points_; }
  int32_t GetReportedCurveCount() const { return reportedCurveCount_; }
  int32_t GetCurveCount() const { return curveCount_; }
  const KyrListPtrKyrEdgeCurve& GetEdgeCurves() const { return edgeCurves_; }
  const KyrListValShort& GetSigns() const { return signs_; }
  const KyrListValShort& GetCrossings() const { return crossings_; }
  /// Start and end indices of curve `k` (0-based); -1 without index block.
  int32_t GetStartIndex(int k) const { return startIndices_ ? startIndices_[k] : -1; }
  int32_t GetEndIndex(int k) const { return endIndices_ ? endIndices_[k] : -1; }
  int32_t GetZoneCount() const { return zoneCount_; }
  int32_t GetBoundaryCursor() const { return boundaryCursor_; }
  KyrSubdArrayOccurenceP* GetResults() const { return results_; }
  KyrSubdBoolean GetSameSurface() const { return sameSurface_; }
  KyrSubdBoolean GetExtrudeCase() const { return extrudeCase_; }
  const KyrMathBox& GetOwnSearchBox() const { return searchBox_; }
  bool OwnsLimits() const { return limitsOwned_ != 0; }

 private:
  // The support surfaces (null without face).
  KyrSurface* Surface1() const;
  KyrSurface* Surface2() const;
  // Allocates the start/end block for `count` curves; a second block raises.
  void AllocateIndices(int count);
  // Allocates the zone tables for `count` zones; a second allocation raises.
  void AllocateZones(int count);
  // Frees the owned limits and forgets both.
  void ReleaseLimits();
  // Frees the index and zone tables.
  void ReleaseTables();
  // Writes the trace of a null curve of the operator.
  void TraceNullCurve() const;
  // Writes the trace of a negative start or end index.
  void TraceBadIndices(int start, int end) const;
  // Writes the trace of a null boundary curve.
  void TraceNullBoundary() const;

  KyrSubdSurfaceSurface* record_ = nullptr;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrSubdFace* face1_;
  KyrSubdFace* face2_;
  KyrVqShell* shell1_;
  KyrVqShell* shell2_;
  KyrSurLimits* limits1_ = nullptr;
  KyrSurLimits* limits2_ = nullptr;
  uint8_t limitsOwned_ = 0;
  KyrMathBox searchBox_;
  int32_t surfaceTypeCode_ = -1;
  int16_t hasSolutions_ = 0;
  int32_t pointCount_ = 0;
  KyrListPtrKyrPoint points_;
  int32_t reportedCurveCount_ = 0;
  int32_t curveCount_ = 0;
  KyrListPtrKyrEdgeCurve edgeCurves_;
  KyrListValShort signs_;
  KyrListValShort crossings_;
  int32_t* startIndices_ = nullptr;
  int32_t* endIndices_ = nullptr;
  int32_t zoneCount_ = 0;
  int16_t* zoneOrientations1_ = nullptr;
  int16_t* zoneOrientations2_ = nullptr;
  int32_t* boundaryCounts_ = nullptr;
  KyrListPtrKyrEdgeCurve boundaryCurves_;
  int32_t boundaryCursor_ = 1;
  int16_t** boundaryOrientations_ = nullptr;
  int32_t** boundaryStartIndices_ = nullptr;
  int32_t** boundaryEndIndices_ = nullptr;
  KyrSubdArrayOccurenceP* results_ = nullptr;
  KyrSubdBoolean sameSurface_ = KyrSubdBooleanUnset;
  int32_t status_ = KyrSubdBooleanUnset;
  // Set once the engine objects of the pair are made: Compute then does nothing more.
  bool computed_ = false;
  KyrSubdBoolean extrudeCase_ = KyrSubdBooleanUnset;

  friend class KyrSubdSurfaceSurface;
};
