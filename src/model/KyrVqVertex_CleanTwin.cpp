// The vertex's part in the twin cleaning of a boolean: its engine vertices forget their twins.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdVertex.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

// The twin-cleaned mark makes the cleaning happen once; a shell restricts it to the engine
// vertices on edges that border that shell, and the mark is only set when none was skipped.
void KyrVqVertex::CleanTwin(KyrVqShell* shell) {
  if (GetCleanedTwin() == 1) return;
  bool skipped = false;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) continue;
    if (shell) {
      auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrVqShell* left = nullptr;
      KyrVqShell* right = nullptr;
      if (edge) edge->RetrieveShells(left, right);
      if (left != shell && right != shell) {
        skipped = true;
        continue;
      }
    }
    occurrence->CleanTwin(KyrSubdBooleanFalse);
  }
  if (!skipped) SetCleanedTwinTrue();
}
