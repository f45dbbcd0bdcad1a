#pragma once

#include "KyrSubdTypes.h"

class KyrMathBox;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayInterFaceFaceP;
class KyrSubdBoundingFace;
class KyrSubdInterFaceFace;
class KyrSubdSmartManager;
class KyrSurface;
class KyrSurLimits;

/// The faces that lie on one support surface, on each of the two sides the smart manager fills
/// (side 0 for the first operand, side 1 for the second). Two lists are equal when their
/// surfaces are; the surface is the key.
class KyrSubdSurfaceSurfaceLists {
 public:
  /// Lists of `surface`, both arrays absent.
  explicit KyrSubdSurfaceSurfaceLists(KyrSurface* surface) : surface_(surface) {}
  ~KyrSubdSurfaceSurfaceLists() { Clear(); }
  KyrSubdSurfaceSurfaceLists(const KyrSubdSurfaceSurfaceLists&) = delete;
  KyrSubdSurfaceSurfaceLists& operator=(const KyrSubdSurfaceSurfaceLists&) = delete;

  KyrSurface* GetSurface() const { return surface_; }
  /// Deletes both face arrays.
  void Clear();
  /// Appends `face` to the array of `side` (0 or 1, else 0x2000d) unless it is there already.
  void AddFace(KyrSubdBoundingFace* face, int side);
  /// The array of `side`; a missing array raises 0x2000d.
  KyrSubdArrayBoundingFaceP& GetFaces(int side) const;
  /// The number of faces of `side`, 0 without array.
  int CountFaces(int side) const;

 private:
  KyrSurface* surface_;
  KyrSubdArrayBoundingFaceP* faces_[2] = {nullptr, nullptr};
};

/// One pair of support surfaces whose face pairs share one geometric intersection: the first
/// driver of the pair leads and intersects over the union of the useful parameter boxes of all
/// the face pairs; the others follow and copy its solutions. Two records are equal when both
/// surfaces are.
///
/// Batch use (the shell step): AddInterFaceFace for every driver of the pair (a FALSE answer
/// means the driver leads and must be computed), PrepareUnionBoxes, the leaders' Compute, then
/// Distribute and Release. Immediate use: AddInterFaceFace, then ComputeLeader when it answers
/// FALSE.
///
/// The record owns its followers array, the clone that holds the solutions and the union data;
/// it does not own the drivers nor the face lists. Every failure is the engine's internal error
/// (0x2000d): missing drivers, faces, lists, boxes, clones, null array entries, solutions made
/// twice.
class KyrSubdSurfaceSurface {
 public:
  KyrSubdSurfaceSurface(KyrSurface* surface1, KyrSurface* surface2)
      : surface1_(surface1), surface2_(surface2) {}
  /// Release, then deletes the solutions, the union limits and the union box.
  ~KyrSubdSurfaceSurface();
  KyrSubdSurfaceSurface(const KyrSubdSurfaceSurface&) = delete;
  KyrSubdSurfaceSurface& operator=(const KyrSubdSurfaceSurface&) = delete;

  /// Lets go of the leader and of every follower (their record fields are cleared).
  void Release();
  /// Serves `driver` at once when solutions exist, defers it when a leader exists, else makes
  /// it the leader. TRUE when the driver was served or deferred, FALSE when it leads. The face
  /// lists are taken from the smart manager when one is given (it may be null).
  KyrSubdBoolean AddInterFaceFace(KyrSubdInterFaceFace* driver, KyrSubdSmartManager* manager);
  /// The union of the reduced parameter boxes and of the common boxes over every pair of a face
  /// of surface 1 (side 0) and another face of surface 2 (side 1).
  void ComputeUnionBoxes();
  /// ComputeUnionBoxes when there is a leader and no union data yet.
  void PrepareUnionBoxes();
  /// Computes the leader within the union data, keeps a clone of its solutions and lets the
  /// leader go.
  void ComputeLeader(KyrSubdSmartManager* manager);
  /// After the leader was computed: keeps a clone of its solutions and serves every follower.
  void Distribute(KyrSubdSmartManager* manager);

  KyrSurface* GetSurface1() const { return surface1_; }
  KyrSurface* GetSurface2() const { return surface2_; }
  KyrSubdInterFaceFace* GetLeader() const { return leader_; }
  KyrSubdArrayInterFaceFaceP* GetFollowers() const { return followers_; }
  KyrSubdInterFaceFace* GetSolutions() const { return solutions_; }
  KyrSurLimits* GetUnionLimits1() const { return unionLimits1_; }
  KyrSurLimits* GetUnionLimits2() const { return unionLimits2_; }
  KyrMathBox* GetUnionBox() const { return unionBox_; }
  /// The face lists of the two surfaces (not owned); set by AddInterFaceFace from the smart
  /// manager, or by the caller that drives the record directly.
  void SetFaceLists(KyrSubdSurfaceSurfaceLists* lists1, KyrSubdSurfaceSurfaceLists* lists2) {
    lists1_ = lists1;
    lists2_ = lists2;
  }
  bool operator==(const KyrSubdSurfaceSurface& other) const {
    return surface1_ == other.surface1_ && surface2_ == other.surface2_;
  }

 private:
  // Keeps the leader's clone as the solutions (made once) and registers its geometry.
  void TakeLeaderSolutions(KyrSubdSmartManager* manager);

  KyrSurface* surface1_;
  KyrSurface* surface2_;
  KyrSubdInterFaceFace* leader_ = nullptr;
  KyrSubdArrayInterFaceFaceP* followers_ = nullptr;
  KyrSubdInterFaceFace* solutions_ = nullptr;
  KyrSurLimits* unionLimits1_ = nullptr;
  KyrSurLimits* unionLimits2_ = nullptr;
  KyrMathBox* unionBox_ = nullptr;
  KyrSubdSurfaceSurfaceLists* lists1_ = nullptr;
  KyrSubdSurfaceSurfaceLists* lists2_ = nullptr;
};

/// The engine-wide touch-down tolerance: 0.1 without engine-wide factory, else the length of
/// the factory's internal tolerance.
double KyrSubdGetLayDownTolerance();
