/*
 * Holds the data of a logo candidate and frees its edge table along with the face lists stored in
 * it.
 */
#include "KyrGMLiveLogoCandidate.h"

#include "KyrOrxHashTableWithAssoc.h"

KyrGMLiveLogoCandidate::KyrGMLiveLogoCandidate(const KyrListPtrKyrFace& logoFaces,
                                               const KyrListPtrKyrFace& supports)
    : KyrDRepSeed(logoFaces), supports_(supports) {}

KyrGMLiveLogoCandidate::~KyrGMLiveLogoCandidate() { DeleteEdgeTable(edgeTable_); }

void KyrGMLiveLogoCandidate::GetSupport(KyrListPtrKyrFace& faces) const { faces.Append(supports_); }

void KyrGMLiveLogoCandidate::SetData(const KyrListPtrKyrEdge& borderEdges,
                                     KyrOrxHashTableWithAssoc* edgeTable, const KyrMathLine& axis) {
  borderEdges_ = borderEdges;
  // Passing the table already held must not delete it, or edgeTable_ would point to freed memory.
  if (edgeTable != edgeTable_) DeleteEdgeTable(edgeTable_);
  edgeTable_ = edgeTable;
  axis_ = axis;
}

void KyrGMLiveLogoCandidate::DeleteEdgeTable(KyrOrxHashTableWithAssoc*& table) {
  if (!table) return;
  // The lists go first, since they are reached only through the table.
  for (int i = 0; i < table->Size(); ++i)
    delete static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
  delete table;
  // The parameter is a reference, so the caller's pointer becomes null and a repeated call does
  // nothing.
  table = nullptr;
}
