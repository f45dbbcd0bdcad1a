#pragma once

#include "KyrHGeometryOrx.h"

class KyrHVertex;
class KyrMathPoint;

/// The abstract implementation base of H-vertices: an H-geometry with an optional position, a
/// block of three doubles owned by the vertex (none: no position). Positions move with the
/// model, are compared within a tolerance, and pass from a vertex to its image.
///
/// Type codes: 0x1420004 (H-vertex) holds for every kind.
class KyrHVertexOrx : public KyrHGeometryOrx {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrHVertexOrx() override;

  /// The object's H-vertex interface, null when it has none.
  KyrHVertex* GetHVertexInterface() const;

  /// The object's own interface: every H-vertex answers it.
  KyrHVertex* GetAsHVertex() override;
  /// 0 and the position into `point`; 0x80004005 and `point` untouched without position.
  virtual long GetPosition(KyrMathPoint& point);
  /// Replaces the position by a copy of `point`.
  virtual void SetPosition(const KyrMathPoint& point);
  /// Whether a position is defined.
  bool HasPosition() const { return position_ != nullptr; }

  /// False unless `other` is an H-vertex whose position is defined as this one's is (both or
  /// neither) and, when both are, lies within `tolerance` of it.
  bool IsSame(KyrHGeometry* other, double tolerance) override;

  /// Gives `newVertex` the position of `oldVertex` carried by the operation `carrier` runs:
  /// nothing when either is null, the new one has a position or the old one has none; the old
  /// position unchanged when the carrier has no cell-manifold manager (a null report) or no
  /// transformation applies.
  static void TransferPosition(KyrDeclarativeManifoldCarrierBase* carrier, KyrHVertex* oldVertex,
                               KyrHVertex* newVertex, KyrLiveBody* liveBody);

  /// "Version" 1, "Position defined", "Position" (three doubles) when defined, then the
  /// H-geometry record.
  void StreamHGeometryData(KyrOrxStream& stream) const override;
  /// Reads that record; the H-geometry record only from version 1 on.
  void UnStreamHGeometryData(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  /// The box of the position (empty without position).
  void GetBoundingBox(KyrMathBox& box) override;
  /// " Position = (x y z) " or " Position = undefined ".
  void Dump(KyrOrxOutput& out) const override;
  /// The position transformed by the manager's transformation.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  explicit KyrHVertexOrx(KyrOrxContainer* container);
  /// Gives `copy` a copy of this vertex's position block (none when none is defined).
  void CopyPositionTo(KyrHVertexOrx& copy) const;

 private:
  double* position_ = nullptr;
};
