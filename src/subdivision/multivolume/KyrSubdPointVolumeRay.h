#pragma once

#include <cstdint>
#include <vector>

#include "KyrMathBox.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdFace;
class KyrTopData;

/// Position of a point against a closed set of engine faces by ray parity. Mode 0 classifies a
/// point: ray segments of fixed directions, each as long as the sum of the extents of the box of
/// the faces, count their crossings with the faces (an odd count means inside); the first two
/// rays settle most points, three more are cast and vote when they disagree or are both
/// doubtful (a ray that meets a face boundary or runs along a face is doubtful from the level
/// "PointVol_RayThroughBoundary" on). Mode 1 searches a point strictly inside the volume near
/// one of the faces, along the normals of points found inside the faces next to their edges.
///
/// The faces belong to the caller, who keeps them alive and the array unchanged while the ray
/// object lives. Each ray line is made in the factory and removed within its cast. The box
/// cache (from the level of "PositionPtVol_BoxCache" on) keeps, per face, a copy of the 3D box
/// of its model face, taken at the face's first cast, for all the rays of one object: the model
/// may reset its boxes meanwhile (a compact loop expanded when first walked, a box recomputed),
/// which frees the box it answered.
///
/// Process-wide state: every construction adds one to a plain counter (GetNbRays), without a
/// lock; the engine is not re-entrant across threads.
///
/// Errors: the engine internal error 0x2000d for every broken precondition: classifying in mode
/// 1 or searching in mode 0, no factory, a null or collected face, a face without model face or
/// 3D box while caching, a face without domain in the search, an unexpected mix of answers. A
/// point lying on a face is no error: the answer 0 with the touched face.
class KyrSubdPointVolumeRay {
 public:
  /// Mode 0 on `point` (three doubles, copied), without topological data. `faces` (`count`
  /// of them, not owned) lie in `box`; `tolerance` is the length under which the point lies on
  /// a face.
  KyrSubdPointVolumeRay(KyrGeoFactory* factory, const KyrMathBox& box, int count,
                        KyrSubdFace** faces, const double* point, double tolerance);
  /// Mode 0 as above with the topological data `data` (may be null): from the level of
  /// "PointVol_RayThroughBoundary" of its configuration on, the ray keeps a copy of its own
  /// (same configuration and journal); below it, the caller's pointer.
  KyrSubdPointVolumeRay(KyrGeoFactory* factory, KyrTopData* data, const KyrMathBox& box, int count,
                        KyrSubdFace** faces, const double* point, double tolerance);
  /// Mode 1 (search of a point inside), the point at the origin; `data` as above.
  KyrSubdPointVolumeRay(KyrGeoFactory* factory, KyrTopData* data, const KyrMathBox& box, int count,
                        KyrSubdFace** faces, double tolerance);
  /// Deletes an owned copy of the topological data.
  virtual ~KyrSubdPointVolumeRay();
  KyrSubdPointVolumeRay(const KyrSubdPointVolumeRay&) = delete;
  KyrSubdPointVolumeRay& operator=(const KyrSubdPointVolumeRay&) = delete;

  /// Mode 0: classifies the point; GetResult answers 1 inside, -1 outside, 0 on a face (the
  /// touched face then names it). Mode 1: 0x2000d.
  void ClassifyPoint();
  /// One ray segment from `point` to `end` (three doubles each) across the faces: 1 or -1 for
  /// an odd or even number of crossings, 2 or -2 for a doubtful one (from the level of
  /// "PointVol_RayThroughBoundary" on), 0 when the point lies on a face (recorded as touched).
  int CastOneRay(const double* point, const double* end);
  /// Mode-independent search along the segment from `start` to `end`: 1 when the midpoint
  /// between the start and the nearest face hit beyond the tolerance lies inside (copied to
  /// `found`), -1 when a face is hit but that midpoint is not inside, 0 when nothing is hit.
  int FindPointInsideAlongSegment(const double* start, const double* end, double* found);
  /// Mode 1: a point inside near `face` (alive, with a domain), along the normal of points found
  /// inside the face next to its edges, both ways: 1 with `found` set, -1 when a segment hit a
  /// face without a point inside, 0 when no segment hit anything.
  int FindPointInsideNearFace(KyrSubdFace* face, double* found);
  /// Mode 1: the search near each face in order up to the first 1; else the last face's
  /// answer; 2 without faces.
  int FindPointInsideNearFaces(double* found);

  /// Moves the point (three doubles) and resets the result to -2.
  void SetPoint(const double* point);
  /// The number of ray objects constructed in this process (never reset).
  static int GetNbRays();

  /// -2 before classification, then 1, -1 or 0.
  int32_t GetResult() const { return result_; }
  /// The face on which the point lies; null until one is found.
  KyrSubdFace* GetTouchedFace() const { return touchedFace_; }
  /// 0 (classification) or 1 (search).
  int32_t GetMode() const { return mode_; }
  /// The topological data in use (the own copy when there is one), or null.
  KyrTopData* GetTopData() const { return data_; }
  /// Whether the topological data is an own copy (1) or the caller's (-1).
  int32_t OwnsTopData() const { return ownsData_; }
  /// Whether the box cache is built.
  bool HasBoxCache() const { return hasBoxCache_; }

 private:
  void TakeTopData(KyrTopData* data);
  KyrSoftwareConfiguration* Configuration() const;
  void InitBoxCache();
  const KyrMathBox* CachedBox(int index);
  double RayLength() const;

  KyrGeoFactory* factory_;
  KyrTopData* data_ = nullptr;
  double tolerance_;
  int32_t count_;
  KyrSubdFace** faces_;
  KyrSubdFace* touchedFace_ = nullptr;
  double point_[3] = {0.0, 0.0, 0.0};
  int32_t result_ = -2;
  KyrMathBox box_;
  int32_t mode_;
  // The copies of the faces' boxes, and whether each one is taken yet.
  std::vector<KyrMathBox> boxCache_;
  std::vector<bool> boxTaken_;
  bool hasBoxCache_ = false;
  int32_t ownsData_ = -1;
};
