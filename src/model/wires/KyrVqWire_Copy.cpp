// Copies and moves of the wire through the clone and transformation managers: the wire takes the
// images of its edges, which the manager makes once however many domains share them.

#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqCopySteps.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqWire.h"

namespace {

// The image of `cell` (a public interface) as a cell of the model; null when there is none.
KyrVqCell* CellImage(KyrCloneManager& manager, KyrCell* cell) {
  KyrIOrxObject* image = cell ? manager.ComputeImage(static_cast<KyrIOrxObject*>(cell)) : nullptr;
  KyrOrxObject* impl = image ? image->GetBoundImplementation() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  return topology ? topology->CastToCell() : nullptr;
}

}  // namespace

KyrVqTopology* KyrVqWire::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                    KyrVqduplicateManager* manager) {
  KyrVqTopology* result = KyrVqEdgeDomain::duplicate(target, smart, manager);
  KyrVqEdgeDomain* domain = result ? result->CastToEdgeDomain() : nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  domain->SetDone(1);
  return result;
}

// The copy is placed in the body being cloned with the wire's location, then receives, in the
// wire's order, the images of its edges with the same orientations.
KyrIOrxObject* KyrVqWire::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  KyrOrxObject* made = target ? CreateOfSameType(target) : nullptr;
  KyrVqTopology* topology = made ? made->CastToKyrVqTopology() : nullptr;
  KyrVqWire* copy = topology ? topology->CastToWire() : nullptr;
  if (!copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const short location = GetLocation();
  copy->Set(KyrVqBody::_CloneBody, location);
  copy->SetLocation(location);

  KyrVqDomainBrdrIter* iterator = CreateBrdrIter();
  if (!iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  try {
    short orientation = 2;
    for (KyrCell* cell = iterator->Next(&orientation); cell; cell = iterator->Next(&orientation)) {
      KyrVqCell* image = CellImage(manager, cell);
      if (!image) {
        KyrOrxnull(__FILE__, __LINE__);
        delete iterator;
        return nullptr;
      }
      copy->AddCellImpl(image, orientation);
    }
  } catch (KyrError&) {
    delete iterator;
    throw;
  }
  delete iterator;
  copy->PerformWireCheck();
  return copy->GetInterface();
}

// The uses to replace are read first, in index order; each is then taken out (and out of its
// factory when nothing else uses it) and its image put at the same position.
void KyrVqWire::Move3D(KyrTransfoManager& manager) {
  struct Replacement {
    KyrVqCell* cell;
    KyrVqCell* image;
    short orientation;
    unsigned position;
  };
  std::vector<Replacement> replacements;
  const int count = GetNbCellUses();
  for (int i = 1; i <= count; ++i) {
    short orientation = 2;
    KyrVqCell* cell = GetCellImpl(i, &orientation);
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqTopology* image = KyrVqImageOf(manager, cell);
    KyrVqCell* imageCell = image ? image->CastToCell() : nullptr;
    if (!imageCell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (imageCell != cell)
      replacements.push_back({cell, imageCell, orientation, static_cast<unsigned>(i)});
  }
  for (const Replacement& r : replacements) {
    RemoveCell(static_cast<KyrCell*>(r.cell->GetInterface()), 1);
    InsertEdge(static_cast<KyrEdge*>(r.image->GetInterface()), r.position, r.orientation, 0);
  }
  PerformWireCheck();
}
