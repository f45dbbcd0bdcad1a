// The occurrence whose class a new extremity vertex is journalled as made from.

#include "KyrSubdBoundingVertex.h"

// The journal origin of a vertex is the occurrence that holds it for the journal: the container
// of the intersection vertex it stands for, else its edge's container.
KyrSubdOccurence* KyrSubdBoundingVertex::RetrieveJournalOrigin() {
  return RetrieveContainerForJournal();
}

// A free extremity of a laid-down wire is journalled as any projected vertex: against the laid
// vertices its confusion criteria project onto (kind 21), else as gone (kind 26).
void KyrSubdBoundingVertex::LogExtremityVertex(KyrSubdArrayVqVertexP* vertices) {
  ReportProjectionInJournal(vertices);
}
