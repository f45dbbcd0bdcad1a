#pragma once

#include "KyrDRepSeed.h"

/// A draft seed: faces that a draft recognizer found to be drafted together. Only what the
/// shared ribbon sorting reads is held so far: the iso-parametric direction of the draft on its
/// faces (1 U, 2 V, anything else none, stored as 0) and whether the drafted geometry is planar
/// (false at construction).
class KyrGMLiveDraftPiece : public KyrDRepSeed {
 public:
  /// A piece drafted along `isoParDir` on a copy of `faces`.
  KyrGMLiveDraftPiece(int isoParDir, const KyrListPtrKyrFace& faces);

  KyrGMLiveDraftPiece* GetAsDraftPiece() override { return this; }

  /// 1 (U), 2 (V) or 0 (none).
  int GetIsoParDir() const { return isoParDir_; }
  /// Keeps 1 or 2; any other value stores 0.
  void SetIsoParDir(int isoParDir);
  bool IsPlanarGeometry() const { return planar_; }
  void SetIsPlanarGeometry(bool planar) { planar_ = planar; }

 private:
  int isoParDir_ = 0;
  bool planar_ = false;
};
