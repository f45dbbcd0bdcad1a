#pragma once

#include "KyrVqDomain.h"
#include "KyrVqClassMacros.h"

/// A shell: a set of oriented faces (a domain of dimension 2 in a volume or in space).
/// Dimension 2, high dimension 3; type code 0x8123005; pooled in the TOPO family.
class KyrVqShell : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrShell` through its tie.
  explicit KyrVqShell(KyrOrxContainer* container);
  ~KyrVqShell() override;

  int _IsStreamable(const KyrOrxStream& stream) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;

  // Subdivision data of the shell (KyrVqShell_Isolate.cpp).
  /// Clears and destroys the subdivision data that the shell holds, and forgets it.
  void LightIsolate();
};

/// Makes the tie that presents `KyrShell` on a `KyrVqShell` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrShellKyrVqShell(void* implementation, void* passThrough);
