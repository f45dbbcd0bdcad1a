// The occurrence whose class a new extremity vertex is journalled as made from.

#include "KyrSubdBoundingVertex.h"

// The journal origin of a vertex is the occurrence that holds it for the journal: the container
// of the intersection vertex it stands for, else its edge's container.
KyrSubdOccurence* KyrSubdBoundingVertex::RetrieveJournalOrigin() {
  return RetrieveContainerForJournal();
}
