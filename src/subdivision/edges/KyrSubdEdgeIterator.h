#pragma once

#include "KyrSubdTypes.h"

class KyrMathPoint;
class KyrSubdArrayBoundingFaceP;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrVqEdgeDomain;

/// Walks the bounding edges of the loops of a set of faces, face after face and loop after loop
/// in domain order, optionally passing over the edges that carry twin data and keeping only
/// those whose model edge lies in exactly two loops. It reads the engine's loops in place and
/// holds no list of its own; the faces stay the caller's.
///
/// States: not started (no face), on an edge of a face, finished (no face, the face index at the
/// face count). Errors: dead faces or edges, missing loops and null entries raise the engine
/// internal error 0x2000d.
class KyrSubdEdgeIterator {
 public:
  /// A walk over `faces` (not owned) with the two options.
  KyrSubdEdgeIterator(KyrSubdArrayBoundingFaceP* faces, KyrSubdBoolean skipTwinned,
                      KyrSubdBoolean manifoldOnly);
  /// Clears every field.
  virtual ~KyrSubdEdgeIterator();
  KyrSubdEdgeIterator(const KyrSubdEdgeIterator&) = delete;
  KyrSubdEdgeIterator& operator=(const KyrSubdEdgeIterator&) = delete;

  /// Moves to the next accepted edge: 1 (TRUE) when the walk is over; -1 when the step moved to
  /// a new face and stopped on the first edge it examined there; 2 otherwise.
  int Next();
  /// Back to the not-started state over the same faces and options.
  void Reset();
  /// Sets the manifold-only option.
  void SetManifoldOnly(KyrSubdBoolean manifoldOnly) { _ManifoldOnly = manifoldOnly; }
  /// Sets the skip-twinned option.
  void SetSkipTwinned(KyrSubdBoolean skipTwinned) { _SkipTwinned = skipTwinned; }

  /// The current edge, null when none.
  KyrSubdBoundingEdge* GetEdge() const { return _Edge; }
  /// The current face, null when none.
  KyrSubdBoundingFace* GetFace() const { return _Face; }
  /// The current loop, null when none.
  KyrVqEdgeDomain* GetLoop() const { return _Loop; }

  /// The 3D point halfway between the current edge's extremities (a dead face or edge, or no
  /// loop, raise 0x2000d).
  void EvaluateEdgeMiddle(KyrMathPoint& point);
  /// A point inside the current face next to the current edge, from the face's point inside
  /// at the edge's middle (ComputePointInside at 0.5) evaluated on its surface: 1 when found,
  /// else the face's answer (the point untouched). A dead face or edge, or no loop, raise
  /// 0x2000d.
  int ComputePointInFace(KyrMathPoint& point);

 private:
  // Moves to the next face: 1 when there is none (the walk is over), -1 otherwise.
  int NextFace();
  // Moves to the next edge in domain order, across loops and faces: the answer of Next.
  int Advance();
  // The first loop of the face at or after domain index `from`, with its index; null when none.
  KyrVqEdgeDomain* LoopFrom(int from, int& index) const;
  // Whether the current edge is passed over by the options.
  bool Rejected() const;

  KyrSubdArrayBoundingFaceP* _Faces;
  int _FaceIndex = -1;
  KyrSubdBoundingFace* _Face = nullptr;
  int _LoopIndex = -1;
  KyrVqEdgeDomain* _Loop = nullptr;
  KyrSubdBoundingEdge* _Edge = nullptr;
  KyrSubdBoolean _SkipTwinned;
  KyrSubdBoolean _ManifoldOnly;
};
