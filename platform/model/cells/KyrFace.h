#pragma once

#include "KyrCell.h"

class KyrBody;
class KyrMathBox;
class KyrMathVector;
class KyrSurLimits;
class KyrSurParam;
class KyrOrxJournalList;
class KyrShell;
class KyrSurface;
class KyrVqSmartBodyDuplicator;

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
  /// The face's normal at `param` of its surface into `normal`: the unit normal of the surface,
  /// turned over when the face is turned against it. Answers true. Throws the model errors
  /// 0x2000b (no engine face) and 0x2000a (no surface). `flag` is not used.
  virtual bool EvalNormal(const KyrSurParam& param, KyrMathVector& normal, int flag) = 0;
  /// The middle of the face's limits on its surface into `param` (unchanged, after a null
  /// report, when the face has none).
  virtual void EstimateCenterParam(KyrSurParam& param) = 0;
  /// The face's limits in the parameters of its surface, null without surface or outer loop.
  /// The face keeps them.
  virtual const KyrSurLimits* Get2DBoundingBox() = 0;
  /// The face's 3D box, which the face keeps; null after a null report without engine face.
  virtual const KyrMathBox* Get3DBoundingBox() = 0;
  /// Puts the face (or its copy when the engine has touched it) at the end of `toShell` of
  /// `body` with its orientation in `fromShell`; answers the face put there, null after a null
  /// report when that cannot be done. `journal` (may be null) records the copy.
  virtual KyrFace* SmartDuplication(KyrBody* body, KyrShell* fromShell, KyrShell* toShell,
                                    KyrOrxJournalList* journal) = 0;
  /// Replaces the face in `shell` of `body` by its smart copy (made through `smart`); answers
  /// the face that stands in the shell afterwards.
  virtual KyrFace* SmartDuplicationReplace(KyrBody* body, KyrShell* shell,
                                           KyrOrxJournalList* journal,
                                           KyrVqSmartBodyDuplicator* smart) = 0;
};
