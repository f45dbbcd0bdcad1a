#pragma once

class KyrMathBox;
class KyrSubdBoundingFace;

/// A candidate face of the projection of one edge, with how far the face's box lies from the
/// edge's box: the smallest distance between the two boxes (0 when they overlap) and the largest
/// distance between their corners, axis by axis. The projection tries the faces in the order of
/// these records (KyrVqShell::SortFacesByDistanceToEdge).
class KyrVqShellFaceDistance {
 public:
  /// The record of `face` (null allowed) against the edge's box `edgeBox`: without a box of the
  /// face, both distances are 0.
  void Compute(KyrSubdBoundingFace* face, const KyrMathBox& edgeBox);
  /// A record of `face` with no box and both distances 0.
  void SetFace(KyrSubdBoundingFace* face) { face_ = face; }
  KyrSubdBoundingFace* GetFace() const { return face_; }
  /// The face's 3D box on its support, null when it has none.
  const KyrMathBox* GetFaceBox() const { return faceBox_; }
  double GetMinDistance() const { return minDistance_; }
  double GetMaxDistance() const { return maxDistance_; }
  /// 1 when this record comes after `other`, -1 when before: by the smallest distance, two
  /// records within the length tolerance of this face's geometry factory (0 without face or
  /// factory) by the largest distance.
  int Compare(const KyrVqShellFaceDistance& other) const;

 private:
  KyrSubdBoundingFace* face_ = nullptr;
  const KyrMathBox* faceBox_ = nullptr;
  double minDistance_ = 0.0;
  double maxDistance_ = 0.0;
};
