#pragma once

#include "KyrVqDomain.h"
#include "KyrVqClassMacros.h"

/// A vertex lying inside a face, as a point domain of the face.
/// Dimension 0, high dimension 2; type code 0x8102005; pooled in the TOPO family.
class KyrVqVertexInFace : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrVertexInFace` through its tie.
  explicit KyrVqVertexInFace(KyrOrxContainer* container);
  ~KyrVqVertexInFace() override;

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

/// Makes the tie that presents `KyrVertexInFace` on a `KyrVqVertexInFace` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVertexInFaceKyrVqVertexInFace(void* implementation, void* passThrough);
