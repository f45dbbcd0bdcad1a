#pragma once

#include "KyrTopPpgFac.h"

/// The cap propagator: the faces joined smoothly, across any loop, around a seed (a cap and its
/// blends); fillet faces that are not cylindrical stay out. Its faces make a cap skin (type 4).
class KyrTopPpgDsk : public KyrTopPpgFac {
 public:
  KyrTopPpgDsk(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgDsk() override = default;
  KYR_DECLARE_POOL();

  int GetLoopIndex() const override { return 0; }
  void Init() override { initialised_ = true; }
  void Finish() override {}
  bool Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) override;
  /// Makes the cap skin of the faces; false when the same cap skin exists
  /// (RaiseInvalidInput before the growth ends or for a second skin).
  bool CreateSkin();
  KyrTopRecSki* GetSkin() const { return skin_; }
  void Dump() { DumpFaces("KyrTopPpgDsk"); }

 private:
  KyrTopRecSki* skin_ = nullptr;
};
