#pragma once

#include "KyrListTypes.h"

class KyrCellManifold;
class KyrContextualManifold;

/// The services that record, read and remove the dependencies of contextual manifolds on their
/// context cell manifolds (KyrtfoContextualManifoldDependencies). Null inputs do nothing.
class KyrtfoContextualManifoldDependencyServices {
 public:
  KyrtfoContextualManifoldDependencyServices() = delete;

  /// Records on `context` (its dependency attribute, made when absent) that `dependent` depends
  /// on it. Throws the invalid-internal-data error when no attribute can be made.
  static void SetDependency(KyrCellManifold* context, KyrContextualManifold* dependent);
  /// `dependents` becomes the manifolds that depend on `context`; untouched when `context`
  /// carries no dependency attribute.
  static void GetDependencies(KyrCellManifold* context,
                              KyrListPtrKyrContextualManifold& dependents);
  /// Removes `dependent` from the dependencies of `context`.
  static void RemoveDependency(KyrCellManifold* context, KyrContextualManifold* dependent);
  /// Removes `dependent` from the dependencies of every context of `contexts`.
  static void RemoveDependencies(const KyrListPtrKyrCellManifold& contexts,
                                 KyrContextualManifold* dependent);
};
