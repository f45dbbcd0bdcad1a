#pragma once

#include "KyrVqDomain.h"
#include "KyrVqClassMacros.h"

/// A vertex lying inside a volume, as a point domain of the volume.
/// Dimension 0, high dimension 3; type code 0x8103005; pooled in the TOPO family.
class KyrVqVertexInVolume : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrVertexInVolume` through its tie.
  explicit KyrVqVertexInVolume(KyrOrxContainer* container);
  ~KyrVqVertexInVolume() override;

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

/// Makes the tie that presents `KyrVertexInVolume` on a `KyrVqVertexInVolume` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVertexInVolumeKyrVqVertexInVolume(void* implementation, void* passThrough);
