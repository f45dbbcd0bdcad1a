#pragma once

#include "KyrVqEdgeDomain.h"
#include "KyrVqClassMacros.h"

/// A wire: a chain of edges in space (a domain of dimension 1 in a volume or in space).
/// Dimension 1, high dimension 3; type code 0x8113005; pooled in the TOPO family.
class KyrVqWire : public KyrVqEdgeDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrWire` through its tie.
  explicit KyrVqWire(KyrOrxContainer* container);
  ~KyrVqWire() override;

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

/// Makes the tie that presents `KyrWire` on a `KyrVqWire` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrWireKyrVqWire(void* implementation, void* passThrough);
