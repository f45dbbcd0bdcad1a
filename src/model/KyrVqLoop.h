#pragma once

#include "KyrVqEdgeDomain.h"
#include "KyrVqClassMacros.h"

/// A loop: a chain of edges bounding a face (a domain of dimension 1 in a face).
/// Dimension 1, high dimension 2; type code 0x8112005; pooled in the TOPO family.
class KyrVqLoop : public KyrVqEdgeDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrLoop` through its tie.
  explicit KyrVqLoop(KyrOrxContainer* container);
  ~KyrVqLoop() override;

  int _IsStreamable(const KyrOrxStream& stream) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
};

/// Makes the tie that presents `KyrLoop` on a `KyrVqLoop` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrLoopKyrVqLoop(void* implementation, void* passThrough);
