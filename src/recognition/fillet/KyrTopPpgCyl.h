#pragma once

#include "KyrTopPpgExt.h"

/// The cylinder propagator: its direction is the axis of the cylindrical seed; it grows by the
/// extrusion test.
class KyrTopPpgCyl : public KyrTopPpgExt {
 public:
  /// A cylinder propagator on the cylindrical `seed` ("TopOpIntInvalidInput" otherwise).
  KyrTopPpgCyl(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgCyl() override = default;
  KYR_DECLARE_POOL();

  KyrTopPpgCyl* GetAsPpgCyl() override { return this; }
  void Init() override;
  void Finish() override {}
  void Dump() override { DumpFaces("KyrTopPpgCyl"); }
};
