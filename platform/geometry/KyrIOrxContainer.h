#pragma once

/// The container interface of the platform, as far as the model uses it: the kind of removal
/// that a container asks of an object it unlinks.
class KyrIOrxContainer {
 public:
  /// Whether the objects that depend on a removed object are removed with it.
  enum KyrRemovingDependancies {
    kKeepDependancies = 0,   ///< only the link is removed
    kRemoveDependancies = 1  ///< the dependent objects are removed as well
  };
};
