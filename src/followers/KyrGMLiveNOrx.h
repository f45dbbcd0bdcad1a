#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrSoftwareConfiguration;

/// The debug dump of a live operation: collects cells, cell manifolds, bodies and other objects
/// while the operation runs and writes them into numbered model dumps. Everything happens only
/// while the debug switch "GMLiveNOrx" of the model-dump facility is on (read once, at
/// construction); otherwise every operation returns at once and nothing is made. Dump keys are
/// "<flush number>_<name>", the flush number counting the flushes of every instance of the
/// process. Raises nothing of its own; the body made of cells stays in the factory.
class KyrGMLiveNOrx {
 public:
  /// A dump on `factory` (not owned) with a configuration of default settings of its own.
  explicit KyrGMLiveNOrx(KyrGeoFactory* factory);
  /// When active, flushes what is left under "AutoFlush"; releases the configuration.
  ~KyrGMLiveNOrx();
  KyrGMLiveNOrx(const KyrGMLiveNOrx&) = delete;
  KyrGMLiveNOrx& operator=(const KyrGMLiveNOrx&) = delete;

  /// Whether the debug switch "GMLiveNOrx" is on now.
  static bool IsActive();
  /// Whether this dump was made while the switch was on.
  bool IsActiveDump() const { return active_; }

  /// Makes one body of `cells` in the factory and records it under `name` (nothing for no cells).
  void Save(const KyrListPtrKyrCell& cells, const char* name);
  /// The same with the cells of every non-null cell manifold, in order.
  void Save(const KyrListPtrKyrCellManifold& manifolds, const char* name);
  /// Records `object` (a body is given the name first, when one is given); for a contextual
  /// manifold, also saves the cell manifolds of each context under
  /// "<name>_<tag>_<side>_<context number>".
  void Save(KyrIOrxObject* object, const char* name);
  /// Writes the objects collected into the dump of key "<flush number>_<name>" and forgets them;
  /// the flush number advances only when objects were collected.
  void Flush(const char* name);

  /// The objects collected since the last flush.
  const KyrListPtrKyrIOrxObject& GetObjectsToDump() const { return objects_; }

  KYR_DECLARE_POOL();

 private:
  bool active_ = false;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrIOrxObject objects_;
};
