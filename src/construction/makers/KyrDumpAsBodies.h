#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrUnicodeString.h"

class KyrGeoFactory;
class KyrTopology;

/// A debugging aid for the writers of algorithms: while an algorithm runs, Save turns chosen
/// cells or topologies into named temporary bodies of the factory; when the aid is destroyed
/// the bodies are written to one model dump (KyrVq_NOrx, when the switch named at construction
/// is on) and removed from the factory again. The aid is active only when the model-dump switch
/// "DumpAsBodies" is on at its construction; inactive, it makes and touches nothing, so it can
/// stay in production code. Allocated from its pool (TEMP family).
class KyrDumpAsBodies {
 public:
  KYR_DECLARE_POOL();

  /// Active (keeping `factory`) when the model-dump switch "DumpAsBodies" is on; the name of
  /// the dump switch used at destruction is `name` in any case.
  KyrDumpAsBodies(KyrGeoFactory* factory, const KyrUnicodeString& name);
  /// When active: saves the bodies in one dump when the switch of the kept name is on, then
  /// removes every body from the factory. Forgets the factory and the name.
  virtual ~KyrDumpAsBodies();
  KyrDumpAsBodies(const KyrDumpAsBodies&) = delete;
  KyrDumpAsBodies& operator=(const KyrDumpAsBodies&) = delete;

  /// Makes a body of the factory from `topologies` (a software configuration of the occasion)
  /// and names it `name`. Nothing when inactive or for an empty list; errors of the making
  /// pass on.
  void Save(const KyrListPtrKyrTopology& topologies, const KyrUnicodeString& name);
  /// The same for a list of cells.
  void Save(const KyrListPtrKyrCell& cells, const KyrUnicodeString& name);
  /// The same for a list of faces.
  void Save(const KyrListPtrKyrFace& faces, const KyrUnicodeString& name);
  /// The same for one topology (a null one makes nothing).
  void Save(KyrTopology* topology, const KyrUnicodeString& name);

  /// Whether the aid is active (it has a factory).
  bool IsActive() const { return factory_ != nullptr; }
  /// The bodies made so far.
  const KyrListPtrKyrIOrxObject& GetBodies() const { return bodies_; }

 private:
  KyrListPtrKyrIOrxObject bodies_;
  KyrUnicodeString name_;
  KyrGeoFactory* factory_ = nullptr;
};
