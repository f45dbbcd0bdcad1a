#pragma once

#include "KyrVqDomain.h"
#include "KyrVqClassMacros.h"

/// A lump: a set of volumes (a domain of dimension 3 in space).
/// Dimension 3, high dimension 3; type code 0x8133005; pooled in the TOPO family.
class KyrVqLump : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrLump` through its tie.
  explicit KyrVqLump(KyrOrxContainer* container);
  ~KyrVqLump() override;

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

/// Makes the tie that presents `KyrLump` on a `KyrVqLump` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrLumpKyrVqLump(void* implementation, void* passThrough);
