#pragma once

#include <cstdint>
#include <functional>

#include "KyrListPtrOf.h"

class KyrOrxObject;
class KyrOrxOutput;

/// One over-heavy (fat) cell found by the useful-dependencies analysis: its cell (a vertex or an
/// edge), the geometry under diagnosis (the vertex's point, the edge's edge curve), the supports
/// that geometry carries and those of them that are needed. A null support of an edge stands for
/// a multi-level edge curve. The simplification writes the weak-link counts of the old end points
/// and whether links were lost.
class KyrOrxGeometryOfFatAble {
 public:
  KyrOrxGeometryOfFatAble(KyrOrxObject* cell, KyrOrxObject* geometry)
      : cell_(cell), geometry_(geometry) {}

  KyrOrxObject* GetCell() const { return cell_; }
  KyrOrxObject* GetGeometry() const { return geometry_; }
  KyrListPtrOf<KyrOrxObject>& GetSupports() { return supports_; }
  KyrListPtrOf<KyrOrxObject>& GetNeededSupports() { return needed_; }

  /// Whether the cell's fat status was overridden, and the writer of the reason.
  bool GetOverrideFatStatusReason() const { return static_cast<bool>(reason_); }
  void DumpOverrideFatStatusReason(KyrOrxOutput& out) const {
    if (reason_) reason_(out);
  }
  void SetOverrideFatStatusReason(std::function<void(KyrOrxOutput&)> reason) {
    reason_ = std::move(reason);
  }

  uint32_t startWeakLinks = 0;
  uint32_t endWeakLinks = 0;
  unsigned char lostLinks = 0;

 private:
  KyrOrxObject* cell_;
  KyrOrxObject* geometry_;
  KyrListPtrOf<KyrOrxObject> supports_;
  KyrListPtrOf<KyrOrxObject> needed_;
  std::function<void(KyrOrxOutput&)> reason_;
};

/// A geometry with its current and optimum numbers of arcs.
class KyrOrxLimOfParm {
 public:
  KyrOrxLimOfParm(KyrOrxObject* geometry, int current, int optimum)
      : geometry_(geometry), current_(current), optimum_(optimum) {}
  KyrOrxObject* GetGeometry() const { return geometry_; }
  int GetCurrentNbArcs() const { return current_; }
  int GetOptimumNbArcs() const { return optimum_; }

 private:
  KyrOrxObject* geometry_;
  int current_;
  int optimum_;
};
