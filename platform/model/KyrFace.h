#pragma once

#include "KyrCell.h"

class KyrSurface;

/// Public interface of a face.
class KyrFace : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();

  /// The face's surface, null when it has none; `orientation`, when given, receives the face's
  /// orientation against it (1 or -1).
  virtual KyrSurface* GetSurface(short* orientation = nullptr) = 0;
  /// Puts the face on `surface` with `orientation` (1 or -1, else the model error 0x2000b); a
  /// frozen face raises the freeze error "FaceSetSurface".
  virtual void SetSurface(KyrSurface* surface, short orientation) = 0;
  /// The area of the face: the sum of the areas of its loops.
  virtual double CalcArea() = 0;
};
