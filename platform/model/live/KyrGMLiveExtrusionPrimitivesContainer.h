#pragma once

#include "KyrListTypes.h"

/// The extrusion primitives recognised on a body, shared by the extrusion manifold creators of
/// one run: the primitives (owned), whether the recognition was done and its stored result.
class KyrGMLiveExtrusionPrimitivesContainer {
 public:
  KyrGMLiveExtrusionPrimitivesContainer() = default;
  /// Deletes the primitives.
  virtual ~KyrGMLiveExtrusionPrimitivesContainer();
  KyrGMLiveExtrusionPrimitivesContainer(const KyrGMLiveExtrusionPrimitivesContainer&) = delete;
  KyrGMLiveExtrusionPrimitivesContainer& operator=(const KyrGMLiveExtrusionPrimitivesContainer&) =
      delete;

  /// Appends `primitive`, which the container then owns (null is ignored).
  void AddPrimitive(KyrGMLiveExtrusionPrimitive* primitive);
  int GetNbPrimitives() const { return primitives_.Size(); }
  /// Primitive `i` (from 1).
  KyrGMLiveExtrusionPrimitive* GetPrimitive(int i) const { return primitives_[i]; }
  const KyrListPtrKyrGMLiveExtrusionPrimitive& GetPrimitives() const { return primitives_; }
  /// Takes `primitive` out of the container and deletes it (the notch creator consumes the
  /// primitives of its notches so that the later creators no longer see them); nothing for a
  /// primitive the container does not hold.
  void RmvExtrusionPrimitive(KyrGMLiveExtrusionPrimitive* primitive);
  /// Deletes the primitives and forgets the recognition.
  void RemoveAll();
  void SetRecognitionDone(bool done, long result) {
    done_ = done;
    result_ = result;
  }
  bool IsRecognitionDone() const { return done_; }
  long GetResult() const { return result_; }

 private:
  KyrListPtrKyrGMLiveExtrusionPrimitive primitives_;
  bool done_ = false;
  long result_ = 0;
};
