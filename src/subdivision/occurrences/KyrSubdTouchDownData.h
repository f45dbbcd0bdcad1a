#pragma once

class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;

/// A touch-down record: an engine edge, the candidate face it may lie on (null in the records of
/// the shell and wire checks), a distance (the sort key) and an index (the tie-break, -1 when
/// the record comes from no sort). The records do not own what they point to; the holder of the
/// array of records deletes them.
class KyrSubdTouchDownData {
 public:
  /// A record of `source` at `distance`: no face, index -1.
  KyrSubdTouchDownData(KyrSubdBoundingEdge* source, double distance);
  /// A record of `source` on the candidate `face` at `distance`, of rank `index`.
  KyrSubdTouchDownData(KyrSubdBoundingEdge* source, KyrSubdBoundingFace* face, double distance,
                       int index);
  /// Clears the fields: index -1, no source or face, distance -1.0.
  virtual ~KyrSubdTouchDownData();
  KyrSubdTouchDownData(const KyrSubdTouchDownData&) = delete;
  KyrSubdTouchDownData& operator=(const KyrSubdTouchDownData&) = delete;

  /// The edge the record is about.
  KyrSubdBoundingEdge* GetSource() const { return source_; }
  /// The candidate face, null when none.
  KyrSubdBoundingFace* GetFace() const { return face_; }
  /// The distance.
  double GetDistance() const { return distance_; }
  /// The index, -1 outside a sort.
  int GetIndex() const { return index_; }

 private:
  KyrSubdBoundingEdge* source_;
  KyrSubdBoundingFace* face_ = nullptr;
  double distance_;
  int index_ = -1;
};
