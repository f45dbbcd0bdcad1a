#pragma once

#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

/// An edge of the model: a cell of dimension 1 on an edge curve between two vertices.
/// Dimension 1, high dimension 0; type code 0x8011005; pooled in the TOPO family.
class KyrVqEdge : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrEdge` through its tie.
  explicit KyrVqEdge(KyrOrxContainer* container);
  ~KyrVqEdge() override;

  int _IsStreamable(const KyrOrxStream& stream) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  int GetNumberOfUpwardLinks(short dimension) override;
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  void _GetBoundingBox(KyrMathBox& box) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  int UPWARD(KyrVqUP_DATA& record) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;
};

/// Makes the tie that presents `KyrEdge` on a `KyrVqEdge` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrEdgeKyrVqEdge(void* implementation, void* passThrough);
