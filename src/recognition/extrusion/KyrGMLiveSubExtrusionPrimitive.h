#pragma once

#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

/// One part of an extrusion primitive that the hole recognition divided (a cylindrical
/// depression cut into several parts): an extrusion primitive of its own that remembers the
/// primitive it was divided from, so that later steps can go back from a part to the whole.
/// Allocated on the general heap by its creator, which keeps it in its lists of primitives.
class KyrGMLiveSubExtrusionPrimitive : public KyrGMLiveExtrusionPrimitive {
 public:
  /// A primitive of vector `vector` represented by `faces`, divided from `parent` (not owned;
  /// kept as given, null included).
  KyrGMLiveSubExtrusionPrimitive(const KyrMathVector& vector, const KyrListPtrKyrFace& faces,
                                 KyrGMLiveExtrusionPrimitive* parent);
  /// Leaves the parent untouched.
  ~KyrGMLiveSubExtrusionPrimitive() override;

  /// The object itself.
  virtual KyrGMLiveSubExtrusionPrimitive* GetAsSubExtrusionPrimitive() { return this; }
  /// The primitive this part was divided from (null when none was given).
  KyrGMLiveExtrusionPrimitive* GetParentPrimitive() const { return _ParentPrimitive; }

 private:
  KyrGMLiveExtrusionPrimitive* _ParentPrimitive;
};
