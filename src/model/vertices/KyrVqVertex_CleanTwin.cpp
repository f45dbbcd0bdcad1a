// The vertex's part in the twin cleaning of a boolean: its engine vertices forget their twins.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

// The twin-cleaned mark makes the cleaning happen once; a shell restricts it to the engine
// vertices on edges that border that shell, and the mark is only set when none was skipped.
void KyrVqVertex::CleanTwin(KyrVqShell* shell) {
  if (GetCleanedTwin() == 1) return;
  bool skipped = false;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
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

// In a wire's context an engine vertex drops its twin data when its edge lies in that wire or in
// any full wire; an engine vertex of an edge in no wire drops it when the edge stands for `edge`.
// The twin-cleaned mark is left as it is: other contexts may still need the twins.
void KyrVqVertex::CleanTwinInWireContext(KyrVqWire* wire, KyrVqEdge* edge) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
    KyrSubdEdge* carrier = bounding ? bounding->GetEdge() : nullptr;
    if (!carrier) continue;
    auto* boundingEdge = dynamic_cast<KyrSubdBoundingEdge*>(carrier);
    KyrVqWire* own = boundingEdge ? boundingEdge->ReturnWire() : nullptr;
    if (own) {
      if (own == wire || own->GetLocation() == 2) bounding->CleanTwin(KyrSubdBooleanFalse);
    } else if (edge && carrier->RetrieveClass() == edge) {
      bounding->CleanTwin(KyrSubdBooleanFalse);
    }
  }
}
