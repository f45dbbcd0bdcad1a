#pragma once

#include "KyrListTypes.h"

class KyrGMLiveFilletCompleteSkeletonPiece;

/// A piece of a fillet ribbon for the ribbon sorter, made on a list of faces.
class KyrGMLiveFilletPiece {
 public:
  explicit KyrGMLiveFilletPiece(const KyrListPtrKyrFace& faces) : faces_(faces) {}
  virtual ~KyrGMLiveFilletPiece() = default;
  KyrGMLiveFilletPiece(const KyrGMLiveFilletPiece&) = default;
  KyrGMLiveFilletPiece& operator=(const KyrGMLiveFilletPiece&) = default;

  /// The piece as a complete-skeleton piece; null here.
  virtual KyrGMLiveFilletCompleteSkeletonPiece* GetAsFilletCompleteSkeletonPiece() {
    return nullptr;
  }
  /// The faces the piece was made on.
  const KyrListPtrKyrFace& GetPieceFaces() const { return faces_; }

 private:
  KyrListPtrKyrFace faces_;
};
