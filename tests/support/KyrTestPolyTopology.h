#pragma once

#include "KyrOrxTopologyImpl.h"

class KyrOrxContainer;

/// A polyhedral topology as another library of the modeler makes them: an implementation of the
/// topology interface that is not a topology of this library. It presents `KyrTopology`.
class KyrGMPolyTopology : public KyrOrxTopologyImpl {
 public:
  explicit KyrGMPolyTopology(KyrOrxContainer* container);
  KyrGMPolyTopology* CastToKyrGMPolyTopology() const override;
  int IsATypeOf(unsigned int code) const override;
  unsigned int GetVolatileType() const override { return 0x8000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
  void GetAllTouchedCells(KyrListPtrKyrTopology&) override {}
  KyrOrxObjectHashTable* GetAllTopologies() override { return nullptr; }
};
