#pragma once

#include "KyrTopPpgExt.h"

/// The tabulated-cylinder propagator: its direction is the generating direction of the seed; it
/// grows by the extrusion test.
class KyrTopPpgTab : public KyrTopPpgExt {
 public:
  /// A propagator on the tabulated-cylinder `seed` ("TopOpIntInvalidInput" otherwise).
  KyrTopPpgTab(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgTab() override = default;
  KYR_DECLARE_POOL();

  KyrTopPpgTab* GetAsPpgTab() override { return this; }
  void Init() override;
  void Finish() override {}
  void Dump() override { DumpFaces("KyrTopPpgTab"); }
};
