#pragma once

#include "live/KyrDRepSeed.h"

/// The base of the recognised fillet pieces (a fillet ribbon, a spherical corner): a seed on the
/// fillet faces that answers itself as a fillet piece and says whether its radius is constant or
/// variable and whether it is tri-tangent. The base piece is constant and bi-tangent.
class KyrGMLiveFilletPiece : public KyrDRepSeed {
 public:
  KyrGMLiveFilletPiece() = default;
  explicit KyrGMLiveFilletPiece(const KyrListPtrKyrFace& faces) : KyrDRepSeed(faces) {}
  ~KyrGMLiveFilletPiece() override = default;

  KyrGMLiveFilletPiece* GetAsFilletPiece() override { return this; }

  virtual void FlagAsTriTangent() {}
  virtual void FlagAsVariable() {}
  virtual bool IsConstant() { return true; }
  virtual bool IsVariable() { return false; }
  virtual bool IsTriTangent() { return false; }
};
