#include <memory>

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrPCurve.h"
#include "KyrScanTopo.h"
#include "KyrScanTopoJournal.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqSortFacesBySurface.h"
#include "KyrVqTopology.h"

namespace {

// The edges that bound a set of faces: the loops of the faces that are not inside them
// (location 2) are followed down to their edges, and nothing below the edges.
class KyrScanTopoFaceEdges : public KyrScanTopo {
 public:
  explicit KyrScanTopoFaceEdges(int estimatedSize) : KyrScanTopo(estimatedSize) {
    SetUseUndeterminedSides(true);
    SetLowestKind(1, 1);
  }

 protected:
  bool AcceptEdge(KyrVqEdge*) override { return false; }
  bool AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short location) override {
    if (cell->GetDimension() != 2) return true;
    return location != 2 && domain->GetDimension() == 1;
  }
};

// The public cell of `object`, a public object of a cell.
KyrCell* CellOf(void* object) {
  return static_cast<KyrCell*>(static_cast<KyrTopology*>(static_cast<KyrIOrxObject*>(object)));
}

}  // namespace

// The edges of a skin that vanished are told by the surfaces around them: the faces, vanished,
// persisting or new, that lie on the surfaces the edges are drawn on form a neighbourhood; an
// edge that is a border of that neighbourhood before the operation (new faces left out) and no
// longer after it (vanished faces left out) vanished with its faces.
void KyrScanTopoJournal::ReportVanishedEdgesOfSkin() {
  ClassifyDimension(2);
  const KyrAdaptiveHashTable& vanished = vanished_[2];
  const KyrAdaptiveHashTable& persisting = persisting_[2];
  const KyrAdaptiveHashTable& created = new_[2];

  KyrScanTopoFaceEdges scan(5 * (vanished.Size() + created.Size() + persisting.Size()));
  for (const KyrAdaptiveHashTable* faces : {&vanished, &created})
    for (int i = 0; i < faces->Size(); ++i)
      scan.AddTopology(static_cast<KyrTopology*>(static_cast<KyrIOrxObject*>(faces->Get(i))));
  scan.Run();
  const KyrAdaptiveHashTable& edges = scan.GetTableOfDimension(1);

  HashTableAssocList facesBySurface(vanished.Size() + persisting.Size() + created.Size());
  KyrVqSortFacesBySurface(vanished, facesBySurface);
  KyrVqSortFacesBySurface(persisting, facesBySurface);
  KyrVqSortFacesBySurface(created, facesBySurface);

  KyrAdaptiveHashTable neighbourhood(facesBySurface.Size());
  KyrAdaptiveHashTable surfacesSeen(facesBySurface.Size());
  for (int i = 0; i < edges.Size(); ++i) {
    KyrEdgeCurve* curve = static_cast<KyrVqEdge*>(edges.Get(i))->GetCurve();
    if (!curve) continue;
    KyrEdgeCurveIterator leaves(curve, 1);
    leaves.SetTargetType(KyrGeometricTypes::kPCurve);
    for (KyrCurve* leaf = leaves.Next(); leaf; leaf = leaves.Next()) {
      KyrSurface* surface = static_cast<KyrPCurve*>(leaf)->GetSurface();
      if (!surfacesSeen.Insert(surface)) continue;
      if (const KyrListPtrOrxVoid* faces = facesBySurface.LocateAssoc(surface))
        for (void* face : *faces) neighbourhood.Insert(face);
    }
  }

  KyrListPtrKyrTopology oldSide;
  KyrListPtrKyrTopology newSide;
  for (int i = 0; i < neighbourhood.Size(); ++i) {
    void* face = neighbourhood.Get(i);
    if (!created.Locate(face)) oldSide.Append(CellOf(face));
    if (!vanished.Locate(face)) newSide.Append(CellOf(face));
  }
  const std::unique_ptr<CellHashTableAssocList> oldLinks(
      CellHashTableAssocList::CreateFromTopology(oldSide, false, true, true, false, true));
  const std::unique_ptr<CellHashTableAssocList> newLinks(
      CellHashTableAssocList::CreateFromTopology(newSide, false, true, true, false, true));

  KyrListPtrKyrIOrxObject deleted;
  for (int i = 0; i < edges.Size(); ++i) {
    KyrIOrxObject* object = static_cast<KyrVqEdge*>(edges.Get(i))->GetInterface();
    if (!object) continue;
    KyrCell* edge = CellOf(object);
    if (oldLinks->IsCellToFollow(edge) && !newLinks->IsCellToFollow(edge) &&
        !accounted_.Locate(object))
      deleted.Append(object);
  }
  if (deleted.Size() > 0) journal_.ReportDeletion(deleted);
}
