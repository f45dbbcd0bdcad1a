#pragma once

#include "KyrTopPpgExt.h"

class KyrMathDirection;

/// The plane propagator: its direction is where the seed plane meets a planar neighbour; each
/// further distinct direction (not already an extrusion found through the seed) starts a new
/// plane propagator on the same seed, so that a plane shared by two prisms seeds both. A plane
/// whose planar neighbours are all parallel to it gets no direction and is done at once.
class KyrTopPpgPln : public KyrTopPpgExt {
 public:
  /// A plane propagator on the planar `seed` ("TopOpIntInvalidInput" otherwise).
  KyrTopPpgPln(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgPln() override;
  KYR_DECLARE_POOL();

  KyrTopPpgPln* GetAsPpgPln() override { return this; }
  void Init() override;
  /// Propagates the spawned propagators.
  void Finish() override;
  /// Imposes the direction ("TopOpIntInvalidInput" when one is set).
  void SetDirection(const KyrMathVector& direction);
  const KyrListPtrOf<KyrTopPpgPln>& GetSpawned() const { return spawned_; }
  void Dump() override { DumpFaces("KyrTopPpgPln"); }

 private:
  KyrMathDirection* imposed_ = nullptr;
  KyrListPtrOf<KyrMathVector> alternatives_;
  KyrListPtrOf<KyrTopPpgPln> spawned_;
};
