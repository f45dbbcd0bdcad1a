#pragma once

#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrSubdArrayIntersectionVertexP;
class KyrSubdBoundingEdge;
class KyrSubdBoundingVertex;
class KyrSubdEdge;
class KyrSubdFace;
class KyrSubdIntersectionVertex;
class KyrVqEdge;

/// The record a bounding vertex keeps once it meets the other operand: its twin (a bounding
/// vertex of the other operand at the same point, whose own record names the owner back), the
/// intersection vertex that stands for the meeting (it names the owner in one of its two
/// bounding-vertex links), the neighbouring bounding vertices on the left and on the right (each
/// names the owner back), a position code and a multi-confusion record.
///
/// Owned by its bounding vertex; allocated from the pool "KyrSubdTwinVertexData" (TEMP family).
/// The destructor only clears the links; Unlink, UnlinkForCleaner and Destroy release them.
/// Errors: a broken mutual link raises the engine internal error 0x2000c, a side of 2 0x20006,
/// every other broken precondition 0x2000d.
class KyrSubdTwinVertexData {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A record of `owner`: no twin, no intersection vertex, no neighbours, position code 4 and
  /// multi-confusion record -1.
  explicit KyrSubdTwinVertexData(KyrSubdBoundingVertex* owner);
  /// Clears the twin, intersection-vertex, left and right links without releasing them.
  virtual ~KyrSubdTwinVertexData();
  KyrSubdTwinVertexData(const KyrSubdTwinVertexData&) = delete;
  KyrSubdTwinVertexData& operator=(const KyrSubdTwinVertexData&) = delete;

  // ---- Fields ----------------------------------------------------------------------------

  KyrSubdBoundingVertex* GetOwner() const { return owner_; }
  KyrSubdBoundingVertex* GetTwin() const { return twin_; }
  KyrSubdIntersectionVertex* GetInter() const { return inter_; }
  /// Makes `vertex` (may be null) the record's intersection vertex, no other link changed.
  void SetInter(KyrSubdIntersectionVertex* vertex) { inter_ = vertex; }
  KyrSubdBoundingVertex* GetLeft() const { return left_; }
  KyrSubdBoundingVertex* GetRight() const { return right_; }
  /// 2 without intersection vertex on the chosen side, else its before- or after-side position.
  uint32_t GetPositionCode() const { return positionCode_; }
  /// Plain setters of the twin, left and right vertices and of the position code: no other
  /// link is changed (the owner's accessors use them).
  void SetTwin(KyrSubdBoundingVertex* vertex) { twin_ = vertex; }
  void SetLeft(KyrSubdBoundingVertex* vertex) { left_ = vertex; }
  void SetRight(KyrSubdBoundingVertex* vertex) { right_ = vertex; }
  void SetPositionCode(uint32_t code) { positionCode_ = code; }

  // ---- Multi-confusion -------------------------------------------------------------------

  /// The record as a KyrSubdBoolean: 1 and -1 as stored, 0 for 0, 2 for any other value.
  KyrSubdBoolean IsMultiConfused() const;
  /// Forwards `value` to the twin vertex (its SetMultiConfused) when there is a twin, then
  /// stores it as SetMultiConfusedRecord does. The twin's record, which forwards back to this
  /// owner, reaches a record that is already forwarding and only stores there.
  void SetMultiConfused(KyrSubdBoolean value);
  /// Stores 1 and -1 unchanged, 0 for 0 and 2 for any other value; answers the stored value.
  int32_t SetMultiConfusedRecord(int value);

  // ---- Links -----------------------------------------------------------------------------

  /// Makes `vertex` (may be null) the twin: the former twin's record forgets its twin, the new
  /// twin's former twin forgets its own, and the new twin's record names the owner. Then the
  /// classes: equal classes stay; two different classes are traced ("PB Merge aberrant") and
  /// raise 0x2000d; a single class takes the other vertex among its occurrences. The owner must
  /// be live, and a given vertex must hold twin data.
  void LinkTwin(KyrSubdBoundingVertex* vertex);
  /// The owner takes the support point of `vertex`, then the record links it on side `side`
  /// (-1, 0 or 1).
  void LinkTwinInter(KyrSubdIntersectionVertex* vertex, int side);
  /// Links `vertex` on side `side` (-1, 0 or 1; 2 raises 0x20006) without taking its point:
  /// the record's class takes the vertex's model vertex.
  void LinkInter(KyrSubdIntersectionVertex* vertex, int side);
  /// Releases the intersection vertex (which must name the owner on one side, else 0x2000c),
  /// the left and right neighbours that name the owner (one that does not stays) and the twin
  /// (which must name the owner as its twin, else 0x2000c).
  void Unlink();
  /// As Unlink without the 0x2000c checks; the released intersection vertex is added to
  /// `cleaned` (when given): always below the SubdCleaner_KeepIVInterIfConfusionLimit level, at
  /// or above it only when it holds no confusion limit. Answers 1 when the owner's record is
  /// this record, else -1.
  int UnlinkForCleaner(KyrSubdArrayIntersectionVertexP* cleaned);
  /// Destroys what the record holds: the intersection vertex and the left and right neighbours
  /// are unlinked, destroyed and handed to the garbage collector; the twin forgets its twin.
  /// A neighbour or twin that answers FALSE to IsModifiable raises 0x2000d.
  void Destroy();
  /// The owner's adjacent vertex when set (a live twin that differs from it raises 0x2000d),
  /// else the twin.
  KyrSubdBoundingVertex* GetTwinOrAdjacent() const;
  /// Without twin, the owner's support point is removed from the geometry factory.
  void RemovePointIfNoTwin();
  /// A new bounding vertex with its own twin data, on the owner's support point. The owner must
  /// be live.
  KyrSubdBoundingVertex* CreateTwinVertex();

  // ---- Class evaluation and splitting ----------------------------------------------------

  /// Whether the twin class of the owner still holds against the model edge `edge`: see the
  /// source for the rules. Writes `sign` and answers 1 or -1.
  int EvaluateTwinClass(KyrVqEdge* edge, int& sign);
  /// The cleaner's form of EvaluateTwinClass: answers 0 instead of unlinking.
  int EvaluateTwinClassForCleaner(KyrVqEdge* edge, int& sign);
  /// Splits the intersection vertex of the record against `edge` and its twin edge; answers
  /// the former intersection vertex, null when the split is refused.
  KyrSubdIntersectionVertex* SplitTwinInter(KyrSubdEdge* edge);

  /// With an intersection vertex: a point made at the owner's parameter on its edge curve,
  /// coloured, goes to the visualisation garbage holder 1.
  void Visu(int red, int green, int blue);

 private:
  friend class KyrSubdTwinVertexDataAccess;
  void ReleaseNeighbours();
  int EvaluateClass(KyrVqEdge* edge, int& sign, bool forCleaner);

  KyrSubdBoundingVertex* owner_;
  KyrSubdBoundingVertex* twin_ = nullptr;
  uint32_t positionCode_ = 4;
  int32_t multiConfused_ = -1;
  KyrSubdIntersectionVertex* inter_ = nullptr;
  KyrSubdBoundingVertex* left_ = nullptr;
  KyrSubdBoundingVertex* right_ = nullptr;
  bool forwarding_ = false;  // set while SetMultiConfused forwards to the twin
};
