#pragma once

#include "live/KyrGMLiveFilletPortion.h"

/// A fillet piece of the ribbon sorter that keeps the faces of its complete skeleton, without
/// repeats.
class KyrGMLiveFilletCompleteSkeletonPiece : public KyrGMLiveFilletPiece {
 public:
  /// A piece on `faces`; its own list starts empty.
  explicit KyrGMLiveFilletCompleteSkeletonPiece(const KyrListPtrKyrFace& faces)
      : KyrGMLiveFilletPiece(faces) {}
  ~KyrGMLiveFilletCompleteSkeletonPiece() override { faces_.RemoveAll(); }

  KyrGMLiveFilletCompleteSkeletonPiece* GetAsFilletCompleteSkeletonPiece() override { return this; }
  /// Appends `face` when it is not there yet.
  void AddFace(KyrFace* face) {
    if (!faces_.Locate(face)) faces_.Append(face);
  }
  /// Appends each non-null face not there yet, in order.
  void AddFaces(const KyrListPtrKyrFace& faces) {
    for (KyrFace* face : faces)
      if (face) AddFace(face);
  }
  /// `faces` receives a copy of the list.
  void GetFaces(KyrListPtrKyrFace& faces) const { faces = faces_; }

 private:
  KyrListPtrKyrFace faces_;
};
