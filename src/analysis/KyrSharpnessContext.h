#pragma once

#include "KyrListPtrOf.h"
#include "KyrSharpnessRecord.h"

class KyrSharpnessContext;

/// A list of sharpness contexts (1-based, not owning).
using KyrListPtrKyrSharpnessContext = KyrListPtrOf<KyrSharpnessContext>;

/// The sharpness record that carries its own angular tolerance: the global answer comes from
/// the edge's EvalGlobalSharpness at that tolerance, the samples from its EvalSharpness, and
/// the verdict is kept as the consistent flag. Contexts are always evaluated on a temporary
/// body.
class KyrSharpnessContext : public KyrGemSharpness {
 public:
  /// A context of (edge, faces, orientations, body, shell) with the angular `tolerance`
  /// (radians).
  KyrSharpnessContext(KyrEdge* edge, KyrFace* face1, short orientation1, KyrFace* face2,
                      short orientation2, KyrBody* body, KyrShell* shell, double tolerance);

  /// Clears `out` and appends the evaluated contexts of `body` (`samples` points, tolerance
  /// `tolerance`): all, or with `onlyAmbiguous` only the inconsistent ones; the caller owns
  /// them. A body without factory gives nothing.
  static void GetSharpnessContexts(KyrBody* body, int samples, KyrListPtrKyrSharpnessContext& out,
                                   unsigned char onlyAmbiguous, double tolerance);
  /// Fills `table` with the contexts of every edge of `body` bounding more than one face.
  static void CollectSharpnessContexts(KyrBody* body, KyrSharpnessTable<KyrSharpnessContext>& table,
                                       unsigned char keepBody, double tolerance);
  /// 0 for the same interface, 1 otherwise (as KyrGemSharpness::CompareSharpInterface).
  static int CompareSharpnessContexts(const KyrSharpnessContext* a, const KyrSharpnessContext* b);

  /// Evaluates the context in `shell`; answers 1 when computed and consistent.
  int Run(KyrShell* shell, int samples) override;

  double GetTolerance() const { return tolerance_; }
  unsigned char IsConsistent() const { return consistent_; }

 protected:
  void EvalGlobal(KyrShell* shell) override;
  void EvalLocal(KyrShell* shell, double param, KyrSharpnessSample& sample) override;

 private:
  double tolerance_;
  unsigned char consistent_ = 0;
};
