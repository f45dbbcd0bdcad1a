#pragma once

#include <vector>

#include "KyrTopPpgExt.h"

/// The draft-plane propagator: on a ready ring skin of planes (possibly with cylinders), checks
/// that every three consecutive planes agree on one pulling direction and one draft angle; the
/// operator then keeps the skin (propagator-seeded) or abandons it.
class KyrTopPpgDrp : public KyrTopPpgExt {
 public:
  /// A draft-plane propagator on `skin`.
  KyrTopPpgDrp(KyrTopRecContainer* container, KyrTopRecSki* skin);
  ~KyrTopPpgDrp() override = default;
  KYR_DECLARE_POOL();

  KyrTopPpgDrp* GetAsPpgDrp() override { return this; }
  void Propagate() override;
  void Init() override;
  void Finish() override;
  bool Accept(KyrTopRecFac*, KyrTopRecFac*) override { return false; }
  /// Keeps the skin and marks it propagator-seeded when the solve succeeded, else abandons it.
  bool CommitSkin();
  /// Solves the pulling direction of the planes at skin face positions `i`, `j` and `k`; false
  /// when they give none or one that disagrees with the earlier solves.
  bool SolveDraft(int i, int j, int k);
  bool SolveRingWithCylinders();
  bool IsRefused() const { return refused_; }
  void Dump() override { DumpFaces("KyrTopPpgDrp"); }

 private:
  bool refused_ = false;
  std::vector<double> angles_;
  std::vector<KyrMathVector> vectors_;
  bool ringWithCylinders_ = false;
};
