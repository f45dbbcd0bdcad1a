#pragma once

#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"

class KyrIOrxObject;

/// Where cells or cell manifolds meet at a point that is not (or not only) a topological vertex:
/// the cells and cell manifolds that meet there, the position, and a geometric object that
/// identifies it (not owned; null when none): a vertex, a joint or any other object of the model,
/// held through its interface.
class KyrNavigatorPseudoVertex {
 public:
  KyrNavigatorPseudoVertex() = default;
  ~KyrNavigatorPseudoVertex();
  KYR_DECLARE_POOL();

  void SetCells(const KyrListPtrKyrCell& cells) { cells_ = cells; }
  void GetCells(KyrListPtrKyrCell& cells) const { cells = cells_; }
  void SetCellManifolds(const KyrListPtrKyrCellManifold& manifolds) { manifolds_ = manifolds; }
  void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) const { manifolds = manifolds_; }
  void SetMathPoint(const KyrMathPoint& point) { position_ = point; }
  void GetMathPoint(KyrMathPoint& point) const { point = position_; }
  void SetId(KyrIOrxObject* id) { id_ = id; }
  KyrIOrxObject* GetId() const { return id_; }

 private:
  KyrListPtrKyrCell cells_;
  KyrListPtrKyrCellManifold manifolds_;
  KyrMathPoint position_{0.0, 0.0, 0.0};
  KyrIOrxObject* id_ = nullptr;
};

/// The address of "KyrRunPairingRecognition" of the library "KyrTopologicalOperators", null when
/// the library or the function is missing.
void* GetPairingRecognitionEntry();
