#pragma once

#include "KyrIOrxObject.h"
#include "KyrMathBox.h"

class KyrOrxObject;

/// The geometric-object operations that every live-body interface begins with (cell manifolds,
/// declarative manifolds, groups and H-geometry), after the modeler-object operations. The
/// library's ties forward each to the implementation object behind the interface.
class KyrIOrxGeometry : public KyrIOrxObject {
 public:
  /// 1 when the implementation is of the type named by the hierarchical code `type`, else 0.
  virtual int IsATypeOf(unsigned int type) = 0;
  /// The implementation object behind the interface.
  virtual KyrOrxObject* GetImplementation() = 0;
  /// True when neither freeze flag of the implementation is set.
  virtual bool IsUnfrozen() = 0;
  /// Kind 11: the implementation's use count (the true count once the 10-bit count is
  /// saturated); any other kind: the same count.
  virtual unsigned long GetUseCount(int kind) = 0;
  /// The implementation's tag, the number the dumps print after "#" or "_".
  virtual int GetPersistentTag() = 0;
  /// True while the implementation is being removed from its container.
  virtual bool HasRemovalMark() = 0;
  /// Type 1: the implementation; any other type: the implementation when it is of that type,
  /// else null.
  virtual KyrOrxObject* CastToImplementation(unsigned int type) = 0;
  /// The implementation's bounding box, computed into an empty box.
  virtual KyrMathBox GetBoundingBox() = 0;
  /// The implementation's bounding box into `box`.
  virtual void GetBoundingBox(KyrMathBox& box) = 0;
  /// The implementation's own check: 0 when it passes; a failure is raised as an error.
  virtual long Check() = 0;
};
