#pragma once

#include "KyrOrxStreamAttribute.h"

class KyrCloneManager;
class KyrOrxObject;

/// A streamed attribute that follows its object when the object is cloned: the cloning asks the
/// attribute (ReportClonableAttributes) what the clone carries.
class KyrOrxStreamClonableAttribute : public KyrOrxStreamAttribute {
 public:
  using KyrOrxStreamAttribute::KyrOrxStreamAttribute;

  /// True: the attribute is asked when its object is cloned.
  bool IsClonableAttribute() const override { return true; }
  /// Called when `source`, carrying this attribute, was cloned into `target` by `manager`:
  /// answers the attribute the clone carries, or null. Nothing here (null).
  virtual KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                                    KyrOrxObject* target);
};
