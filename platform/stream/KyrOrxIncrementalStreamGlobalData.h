#pragma once

#include <vector>

class KyrOrxObject;

/// The global data of an incremental save: how many saves came before, and the topological
/// objects of this save that were not frozen (the writers of the body, shells, faces, edge
/// domains, edges and vertices append themselves).
class KyrOrxIncrementalStreamGlobalData {
 public:
  /// Number of incremental saves before this one.
  int GetNumberOfIncrementalSave() const { return saves_; }
  void SetNumberOfIncrementalSave(int count) { saves_ = count; }
  /// Appends `object` to the objects of this save that were not frozen.
  void AppendTopoNoFrozen(KyrOrxObject* object) { noFrozen_.push_back(object); }
  const std::vector<KyrOrxObject*>& GetTopoNoFrozen() const { return noFrozen_; }

 private:
  int saves_ = 0;
  std::vector<KyrOrxObject*> noFrozen_;
};
