#pragma once

#include <unordered_map>

class KyrCell;
class KyrCellManifold;
class KyrLiveBody;

/// The record, for the cells of a live body, of the cell manifold each belongs to: the live
/// body attaches every cell of a cell manifold when it adds the cell manifold, and finds a
/// cell's cell manifold through it. An attachment stays until the cell is attached again.
class KyrCellManifoldAttributeManager {
 public:
  KyrCellManifoldAttributeManager();
  virtual ~KyrCellManifoldAttributeManager();
  KyrCellManifoldAttributeManager(const KyrCellManifoldAttributeManager&) = delete;
  KyrCellManifoldAttributeManager& operator=(const KyrCellManifoldAttributeManager&) = delete;

  /// Stores the live body the manager works for.
  void SetLiveBody(KyrLiveBody* liveBody) { liveBody_ = liveBody; }
  /// The live body given to SetLiveBody, null before.
  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  /// Records `manifold` on `cell` (a null cell records nothing). With `check` non-zero and a
  /// live body set, a cell that already belongs to a cell manifold is refused: the trace output
  /// says so ("Throw in KyrLiveBody::AddCellManifold : Cell#" ...) and the model's internal
  /// error 0x2000a is raised.
  void AttachCellManifoldToKyrCell(KyrCellManifold* manifold, KyrCell* cell, int check);
  /// Forgets every cell on which `manifold` is recorded (a cell manifold that leaves its live
  /// body must not be found from its cells any more).
  void DetachCellManifold(const KyrCellManifold* manifold);
  /// The cell manifold recorded on `cell`, or null.
  KyrCellManifold* GetCellManifold(KyrCell* cell) const;
  /// "KyrCellManifoldAttributeManager".
  virtual const char* GetClassNameW() const;

 private:
  KyrLiveBody* liveBody_ = nullptr;
  std::unordered_map<const KyrCell*, KyrCellManifold*> attached_;
};
