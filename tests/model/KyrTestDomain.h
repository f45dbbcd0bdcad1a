#pragma once

#include <vector>

#include "KyrDomain.h"
#include "KyrMathBox.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"

class KyrOrxContainer;
class KyrVqCell;

/// A domain of any kind for the tests of the domain base, the located domains and the body,
/// until the model's domains hold their cells. It presents a KyrDomain through a tie, keeps its
/// uses of cells in a list (no links are made to them, it has no downward links), answers its box
/// on support from a box the test gives, and counts the engine isolations asked of it. Its owner
/// storage and upward links are those of KyrVqDomain.
class KyrTestDomain : public KyrVqDomain {
 public:
  /// One use of a cell.
  struct Use {
    KyrVqCell* cell;
    short orientation;
  };

  /// A domain of `dimension` and `highDimension` in `container` with `location`.
  KyrTestDomain(KyrOrxContainer* container, short dimension, short highDimension,
                short location = KyrLocationUnknown);
  ~KyrTestDomain() override;

  /// The domain's interface.
  KyrDomain* Itf() const { return static_cast<KyrDomain*>(GetInterface()); }
  /// Sets the box that CalculateBoxOnSupport keeps and answers (an empty box by default).
  void SetSupportBox(const KyrMathBox& box) { supportBox_ = box; }
  /// Number of calls of Isolate.
  int IsolateCount() const { return isolateCount_; }
  /// Puts a cached box in place directly (the domain owns it).
  using KyrVqDomain::SetCachedBox;

  // Cells.
  int GetNbCellUses() override { return static_cast<int>(uses_.size()); }
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Removes the first use of `cell`.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// The use at `index` (from 1), null out of range.
  KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) override;
  KyrVqDomainBrdrIter* CreateBrdrIter() override;
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  KyrSubdBoundingBox* HasAlreadyBox() override { return GetCachedBox(); }
  void Isolate() override { ++isolateCount_; }

  // KyrOrxObject.
  int IsATypeOf(unsigned int code) const override;
  unsigned int GetVolatileType() const override;
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Streams are not provided (0x20001).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(KyrTestDomain)); }

  // KyrVqTopology: no downward links.
  int GetNumberOfDownwardLinks(short) override { return 0; }
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) override {}
  int DOWNWARD(KyrVqDOWN_DATA& record) override;

 private:
  std::vector<Use> uses_;
  KyrMathBox supportBox_;
  int isolateCount_ = 0;
};

/// The border iterator of a KyrTestDomain: its uses in order.
class KyrTestDomainBrdrIter : public KyrVqDomainBrdrIter {
 public:
  explicit KyrTestDomainBrdrIter(KyrTestDomain* domain) : domain_(domain) {}
  KyrVqDomainBrdrIter* Clone() const override { return new KyrTestDomainBrdrIter(*this); }
  void Reset() override { index_ = 0; }
  KyrCell* Next(short* orientation = nullptr) override;

 private:
  KyrTestDomain* domain_;
  int index_ = 0;
};
