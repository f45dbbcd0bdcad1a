#pragma once

#include <cstdint>
#include <vector>

#include "KyrCrvLimits.h"

class KyrCurve;
class KyrGeoFactory;
class KyrMapX;
class KyrMathDirection;
class KyrMathStream;
class KyrOrxJournalList;
class KyrPoint;
class KyrProjectionCrvSur;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrSubdOccurence;

/// One solution of the projection of an edge onto a face, kept after the projection operator is
/// gone: a curve on the face's surface (kind 0) with the map of the edge's curve parameter onto
/// it, or a point of the surface (kind 1) with the part of the edge's curve that collapses onto
/// it; its distance from the edge and the numbers of its two extremities in the operator's
/// numbering (results that share a number meet there).
///
/// The record holds a reference on its curve and its point and owns its mapping. Geometry set
/// through SetCurve or SetPoint is owned: when the record is cleared, an owned curve or point
/// that nobody else uses any more is removed from its container. AttachCurve and AttachPoint
/// only hold a reference.
class KyrProjectionResult {
 public:
  /// A curve result (kind 0) that owns its geometry, distance -1.0, indices -1, orientation 1,
  /// no curve, mapping, point or occurrence.
  KyrProjectionResult();
  /// Clears the record (Clear).
  ~KyrProjectionResult();
  KyrProjectionResult(const KyrProjectionResult&) = delete;
  KyrProjectionResult& operator=(const KyrProjectionResult&) = delete;

  /// A new record read from `stream`: the kind (boolean), the two indices (longs) and the
  /// distance (double), each with an empty label. The record owns its geometry and has no curve,
  /// mapping, point or occurrence, and orientation 0; the reader sets the rest.
  static KyrProjectionResult* ReadFromStream(KyrMathStream& stream);
  /// Writes the kind, the two indices and the distance, as ReadFromStream reads them.
  void WriteToStream(KyrMathStream& stream) const;
  /// Deletes the mapping, lets go of the point and the curve (removing owned ones that nobody
  /// else uses from their container) and forgets the occurrence.
  void Clear();

  /// The engine occurrence of the result, projected from `edge` (live) onto `face` (live): for a
  /// curve, an intersection edge on it between its ends with its projection datum through the
  /// mapping and a creation item (type 21) in `journal` (may be null); for a point, an
  /// intersection vertex on it with the degenerate datum of the result's limits. The distance
  /// goes onto the datum and the occurrence is kept in the record. A missing factory, edge,
  /// face, model edge or made object is a null report and answers null; a datum that cannot be
  /// made raises the engine's internal error.
  KyrSubdOccurence* CreateOccurrence(KyrGeoFactory* factory, KyrSubdBoundingFace* face,
                                     KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                                     KyrOrxJournalList* journal);

  /// 0 for a curve, 1 for a point.
  uint8_t GetKind() const { return kind_; }
  void SetKind(uint8_t kind) { kind_ = kind; }
  double GetDistance() const { return distance_; }
  void SetDistance(double distance) { distance_ = distance; }
  int32_t GetFirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int32_t index) { firstIndex_ = index; }
  int32_t GetSecondIndex() const { return secondIndex_; }
  void SetSecondIndex(int32_t index) { secondIndex_ = index; }
  /// -1 when the operator gave the ends of the curve's part in decreasing order, else 1.
  int16_t GetOrientation() const { return orientation_; }
  void SetOrientation(int16_t orientation) { orientation_ = orientation; }
  /// The limits on the edge's curve of the part the result comes from (a copy); for a curve,
  /// its two end parameters in the operator's order, which the mapping carries onto the ends of
  /// the curve.
  KyrCrvLimits GetLimits() const { return limits_; }
  void SetLimits(const KyrCrvLimits& limits) { limits_ = limits; }
  /// The curve on the face's surface, null when none.
  KyrCurve* GetCurve() const { return curve_; }
  /// Holds a new reference on `curve` (may be null) in place of the curve held.
  void AttachCurve(KyrCurve* curve);
  /// The same, and the record owns `curve` from now on.
  void SetCurve(KyrCurve* curve);
  /// The point on the face's surface, null when none.
  KyrPoint* GetPoint() const { return point_; }
  /// Holds a new reference on `point` (may be null) in place of the point held.
  void AttachPoint(KyrPoint* point);
  /// The same, and the record owns `point` from now on.
  void SetPoint(KyrPoint* point);
  /// The map of the edge's curve parameter onto the curve's, null when none.
  const KyrMapX* GetMapping() const { return mapping_; }
  /// Stores a copy of `mapping` (may be null) in place of the one held.
  void SetMapping(const KyrMapX* mapping);
  /// Whether the record removes its geometry when cleared.
  bool OwnsGeometry() const { return ownsGeometry_ != 0; }
  /// The occurrence made from the result, null until made.
  KyrSubdOccurence* GetOccurrence() const { return occurrence_; }

 private:
  KyrSubdOccurence* CreateEdgeOccurrence(KyrGeoFactory* factory, KyrSubdBoundingFace* face,
                                         KyrSubdBoundingEdge* edge,
                                         const KyrMathDirection* direction,
                                         KyrOrxJournalList* journal);
  KyrSubdOccurence* CreateVertexOccurrence(KyrSubdBoundingEdge* edge,
                                           const KyrMathDirection* direction);

  uint8_t kind_ = 0;
  uint8_t ownsGeometry_ = 1;
  double distance_ = -1.0;
  int32_t firstIndex_ = -1;
  int32_t secondIndex_ = -1;
  KyrCurve* curve_ = nullptr;
  KyrMapX* mapping_ = nullptr;
  int16_t orientation_ = 1;
  KyrPoint* point_ = nullptr;
  KyrCrvLimits limits_;
  KyrSubdOccurence* occurrence_ = nullptr;
};

/// All the solutions of one projection of an edge onto a face, curve solutions first, then point
/// solutions, in the operator's order, with the work arrays of their scan. The list owns its
/// records.
class KyrProjectionResultList {
 public:
  /// The records, in order.
  std::vector<KyrProjectionResult*> results;
  /// Work arrays of the scan: entry j for the j-th record that made an occurrence.
  std::vector<KyrSubdOccurence*> occurrences;
  std::vector<int32_t> firstIndices;
  std::vector<int32_t> secondIndices;
  /// 1 when an extremity index of some record was out of range: the occurrences are then not
  /// connected.
  int16_t invalid = 0;

  /// The number of records.
  int GetCount() const { return static_cast<int>(results.size()); }
};

/// A new list filled from `projection` (run); null with a null report without operator. An error
/// raised while filling frees the partial list and is raised again with this position.
KyrProjectionResultList* KyrProjectionResultListCreate(KyrProjectionCrvSur* projection);
/// The same: the list of the solutions of a projection that has run.
KyrProjectionResultList* KyrProjectionResultListClean(KyrProjectionCrvSur* projection);
/// Appends to `list` a record per solution of `projection`: curves (with their distance, indices,
/// curve, mapping and orientation), then points (distance, indices, point, limits); an index
/// below 0 or above twice the number of solutions minus 1 marks the list invalid. A missing
/// curve, mapping or point is a null report.
void KyrProjectionResultListFill(KyrProjectionResultList* list, KyrProjectionCrvSur* projection);
/// Sets the invalid flag of `list` and sizes its work arrays for its records (a list read back
/// from a stream).
void KyrProjectionResultListInitArrays(KyrProjectionResultList* list, int16_t invalid);
/// Empties `list` (its records cleared and freed from the last) and frees it; `list` becomes
/// null. Never throws.
void KyrProjectionResultListReset(KyrProjectionResultList*& list);
/// Makes the engine occurrence of each record of `list` projected from `edge` onto `face` and
/// appends them in order to `results` (required); the journal may be null, and so may the
/// direction. With more than one occurrence and a valid list, the occurrences that share an
/// extremity number are joined there.
void KyrProjectionResultScan(KyrProjectionResultList* list, KyrGeoFactory* factory,
                             KyrSubdBoundingFace* face, KyrSubdBoundingEdge* edge,
                             const KyrMathDirection* direction, KyrSubdArrayOccurenceP* results,
                             KyrOrxJournalList* journal);
