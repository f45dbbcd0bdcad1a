#pragma once

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrTFOHashTable.h"

class KyrCellManifold;
class KyrDeclarativeManifold;

/// The base of the recognizer agents that make one declarative manifold out of one cell
/// manifold (the subdivision recognizer, the canonic recognizers). Its run walks the admissible
/// cell manifolds and asks the derived class for the declarative manifold of each one that does
/// not belong to one yet.
class KyrRecognizerBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  ~KyrRecognizerBase() override;

  /// The recognition run; always 0. Nothing is done when the agent context keeps every input
  /// domain or duplicates. Before the new canonic representation (project 15 of the face-editing
  /// pilot off, or the level of "NewCanonicDRep" below KyrOrxVersionLevel_NewCanonicDRep) the
  /// admissible cell manifolds are taken in list order, one at a time; from it on they are taken
  /// from a table, filtered for the forced fillet test and visited from the last down, each one
  /// recognised leaving the table.
  long CreateImageManifolds() override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }

  /// The declarative manifold of `manifold`, `others` holding the other candidates; null when
  /// it does not qualify.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                           KyrListPtrKyrCellManifold& others) = 0;
  /// The same with the candidates in a table.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& others) = 0;
  /// The declarative manifold of `manifold` alone.
  virtual KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) = 0;

 protected:
  explicit KyrRecognizerBase(const char* name);
};
