#pragma once

#include "KyrOrxPool.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupNavigator;
class KyrInstancesManifoldSpecificationAttribute;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The checker of a feature of instances (a pattern, an offset) that its navigator owns: the
/// specification group, its instances-specification attribute and the navigator that made it.
class KyrInstancesNavigator {
 public:
  KYR_DECLARE_POOL();

  /// Takes a reference on `configuration`; a null group, a group without attribute or whose
  /// attribute is no instances specification throws the invalid-internal-data error.
  KyrInstancesNavigator(KyrSoftwareConfiguration* configuration, KyrCellManifoldGroup* group,
                        KyrCellManifoldGroupNavigator* owner);
  KyrInstancesNavigator(const KyrInstancesNavigator&) = delete;
  KyrInstancesNavigator& operator=(const KyrInstancesNavigator&) = delete;
  /// Releases the configuration.
  ~KyrInstancesNavigator();

  /// Checks the specification group and its children: the status, and in `errors` the number
  /// of inconsistencies found (1 when an error of the platform's class escapes the check and
  /// none was counted; the error is flushed).
  long CheckModel(int& errors, KyrOrxOutput* out);
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  KyrCellManifoldGroup* GetGroup() const { return group_; }
  KyrInstancesManifoldSpecificationAttribute* GetSpecification() const { return specification_; }

 private:
  /// The check of `group` and, recursively, of its children: the inconsistencies into
  /// `errors`; 0.
  long CheckGroup(KyrCellManifoldGroup* group, int& errors, KyrOrxOutput* out);

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrInstancesManifoldSpecificationAttribute* specification_ = nullptr;
  KyrCellManifoldGroupNavigator* owner_ = nullptr;
};
