#pragma once

#include <cstddef>
#include <new>

#include "KyrSubdEdge.h"
#include "KyrVqduplicateManager.h"

class KyrVqTopology;

/// An engine edge, hidden and modifiable, that lies on `lyingOn` with class 1: the lying-on
/// occurrence of the duplication tests. Its copy (CreateSubd) is recorded in the duplication
/// manager and kept in `copy`.
class KyrTestLyingOnEdge : public KyrSubdEdge {
 public:
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
  explicit KyrTestLyingOnEdge(KyrVqTopology* lyingOn) : lyingOn_(lyingOn) {}
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& lyingOnClass) override {
    lyingOnClass = KyrSubdBooleanTrue;
    return KyrSubdBooleanTrue;
  }
  KyrVqTopology* RetrieveVqLyingOn() override { return lyingOn_; }
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override {
    copy = new KyrTestLyingOnEdge(lyingOn_);
    manager->AddSubdAssociation(this, copy);
    return copy;
  }
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP&) override {}
  KyrSubdBoolean IsLyingOn() const override { return state_; }
  void SetLyingOn(KyrSubdBoolean state) override { state_ = state; }

  /// The copy made by the last CreateSubd, null before.
  KyrTestLyingOnEdge* copy = nullptr;

 private:
  KyrVqTopology* lyingOn_;
  KyrSubdBoolean state_ = KyrSubdBooleanFalse;
};
