#pragma once

#include "KyrTopPpgExt.h"

/// The profile propagator: for each loop of a seed face, the ring of planar faces around it,
/// solved for a common pulling direction; one skin per ring that solves (draft-plane mode 1).
class KyrTopPpgPrf : public KyrTopPpgExt {
 public:
  KyrTopPpgPrf(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgPrf() override = default;
  KYR_DECLARE_POOL();

  void Init() override { initialised_ = true; }
  void Finish() override {}
  /// Finds the rings of the seed's loops and solves each.
  void Run();
  /// Makes one skin per solved ring.
  void CreateSkins();
  void FindProfiles();
  bool SolveDraft();
  void Dump() override { DumpFaces("KyrTopPpgPrf"); }
};
