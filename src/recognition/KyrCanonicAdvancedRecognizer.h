#pragma once

#include "KyrCanonicRecognizer.h"

/// The canonic recognizer within tolerance (agent 21, priority 11): when the exact recognition
/// gives nothing, the platform's surface recognizer tells for each face of the cell manifold
/// whether its surface is canonical within the manager's length tolerance and the factory's
/// angle tolerance; faces of one kind whose data agree make one canonical manifold of the cell
/// manifold alone. The manager adds one to its agents when its canonic-recognizer mode is on.
class KyrCanonicAdvancedRecognizer : public KyrCanonicRecognizer {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCanonicAdvancedRecognizer();
  ~KyrCanonicAdvancedRecognizer() override;

  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCanonicAdvancedRecognizer; }

  /// The exact form's manifold, else the recognition within tolerance of `manifold` alone.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                   KyrListPtrKyrCellManifold& candidates) override;
  /// The exact form's manifold, else the recognition within tolerance of `manifold` alone.
  KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) override;
  /// The exact recognition, else the recognition within tolerance.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) override;
};
