#pragma once

#include "KyrVqBnddIter.h"

/// The bounded-cells iterator of a volume: a volume bounds nothing, so Next always answers null
/// with side 2 and no domain.
class KyrVqVolumeBnddIter : public KyrVqBnddIter {
 public:
  /// An iterator on the public `volume` and `body` (each null is a null report; a body that is
  /// not of this model is a null report).
  KyrVqVolumeBnddIter(KyrCell* volume, KyrBody* body);
  /// Stores the two arguments unchanged.
  void Set(KyrCell* cell, KyrBody* body) override;
  void Reset() override {}
  KyrCell* Next(short* side, KyrDomain** domain) override;
  KyrBoundedCellsIterator* Clone() const override { return new KyrVqVolumeBnddIter(*this); }
  KyrBody* GetBody() const override { return body_; }
  KyrCell* GetCell() const override { return volume_; }
  const char* GetClassName() const override { return "KyrVqVolumeBnddIter"; }
  int GetTypeOfCell() const override { return 0x8013005; }
  short GetDimensionOfCell() const override { return 3; }

 private:
  KyrBody* body_ = nullptr;
  KyrCell* volume_ = nullptr;
};
