#pragma once

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrTFOHashTable.h"

class KyrCellManifold;
class KyrDeclarativeManifold;

/// The base of the recognizer agents that make one declarative manifold out of one cell manifold
/// (the canonic recognizers and the subdivision recognizer). Its run walks the agent's admissible
/// cell manifolds and asks the derived class, through one of three forms, to make a declarative
/// manifold for each that has none yet: the older road calls the one-cell-manifold form on each;
/// from the level KyrOrxVersionLevel_NewCanonicDRep of "NewCanonicDRep" on (with the face-editing
/// project 15 on) the form with the table of the other candidates is called, from the last entry
/// of the table to the first, and a cell manifold that got a manifold leaves the table.
class KyrRecognizerBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  ~KyrRecognizerBase() override;

  /// The walk above; nothing when the agent context says that every input domain reached the
  /// output or that the run duplicates. Always 0.
  long CreateImageManifolds() override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }

  /// The declarative manifold of `manifold`, `candidates` holding the other candidates; null when
  /// it does not qualify.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                           KyrListPtrKyrCellManifold& candidates) = 0;
  /// The same with the candidates in a table.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) = 0;
  /// The declarative manifold of `manifold` alone.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) = 0;

 protected:
  explicit KyrRecognizerBase(const char* name);
};
