// The members of the exported boolean utilities that do their own work: the body mapping, the
// create-domains call with a local journal, the relimitation by a volume and the two checks that
// shells or wires split a body completely.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolume.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "NewTopoProtectedUtilities.h"

namespace {

// Takes a body made here out of its factory (a result may be frozen: its domains go with it).
void RemoveFromFactory(KyrBody* body) {
  if (!body) return;
  KyrOrxObject* impl = body->GetBoundImplementation();
  if (!impl || !impl->GetContainer() || impl->IsBeingRemoved()) return;
  impl->GetContainer()->Remove(impl);
}

// Appends copies of the children of `from` to `into`, in order.
void CopyInto(const KyrOrxJournalList& from, KyrOrxJournalList& into) {
  for (KyrOrxJournal* child = from.Next(); child; child = from.Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      KyrOrxJournalItem* copy = item->DuplicateItem();
      copy->SetActiveMode(item->IsActive() ? 1 : 0);
      into.InsertItem(copy);
      copy->RemoveReference();
    } else if (KyrOrxJournalList* list = child->CastToReportList()) {
      into.InsertJournal(list->Duplicate());
    }
  }
}

}  // namespace

unsigned char NewTopoProtectedUtilities::BodyMapping(KyrBody* computed, KyrBody* result,
                                                     double tolerance, KyrOrxOutput* output,
                                                     unsigned char) {
  if (!computed || !result) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (computed == result) {
    if (output)
      *output << "<** Internal Error result and computed are the same object !!"
              << "\n";
    return 0;
  }
  std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(result, computed, 0));
  if (!mapping) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  mapping->SetTolerance(tolerance);
  mapping->SetReportUnmapped(true);
  mapping->Run();
  int factoryTolerance = 1;
  // Only a mapping that could compare the bodies and paired every cell counts as a success:
  // bodies that cannot be compared (verdict -1) do not map.
  return mapping->GetVerdict(factoryTolerance) == 0 ? 1 : 0;
}

KyrBody* NewTopoProtectedUtilities::CallCreateTopDomains(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrListPtrKyrCell& cells,
                                                         const KyrRawCollint& orientations,
                                                         KyrListPtrKyrDomain* domains,
                                                         KyrOrxJournalList* journal,
                                                         KyrBody* body) {
  if (cells.Size() == 0) return nullptr;
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  auto local = std::make_unique<KyrOrxJournalList>(configuration);
  const KyrTopData localData(configuration, local.get());
  KyrTopToolsCreateDomains* tool = nullptr;
  KyrBody* made = nullptr;
  // The local journal goes to the caller's journal (a copy) and to the journal of the data
  // (itself), or dies with the call.
  auto settle = [&] {
    if (journal) CopyInto(*local, *journal);
    if (data && data->GetJournal()) data->GetJournal()->InsertJournal(local.release());
    if (tool) tool->Release();
    tool = nullptr;
  };
  try {
    if (!body) {
      if (!factory) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      body = made = factory->CreateBody(1, "CallCreateTopDomains");
    }
    if (body) {
      tool = KyrCreateTopCreateDomains(body, cells, orientations, domains, localData);
      if (tool) tool->Run();
    }
  } catch (KyrError&) {
    settle();
    RemoveFromFactory(made);
    throw;
  }
  settle();
  return body;
}

KyrBody* NewTopoProtectedUtilities::RelimitByVolume(KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    KyrBody* first, KyrBody* second,
                                                    KyrOrxJournalList* journal) {
  if (!factory || !configuration || !first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The operator reports on a journal of its own; the caller's journal receives a copy of it,
  // nested, when the result is taken.
  const KyrTopData data(configuration, nullptr);
  std::unique_ptr<KyrTopRelimitByVolume> op;
  KyrBody* result = nullptr;
  try {
    op.reset(KyrCreateRelimitByVolume(factory, &data, second, first));
    if (!op) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    op->SetSelectionType(1);
    op->Run();
    result = op->GetResult(journal);
  } catch (KyrError&) {
    op.reset();
    throw;
  }
  op.reset();
  if (result && result->GetNbDomains() == 0) {
    RemoveFromFactory(result);
    result = nullptr;
  }
  return result;
}

unsigned char NewTopoProtectedUtilities::VerifyShellsAreCompletelySplitting(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* shellBody,
    KyrBody* volumeBody) {
  if (!shellBody) return 1;
  KyrVqBody* volumes = volumeBody ? KyrOrxTopologyImpl::GetImplementVqBody(volumeBody) : nullptr;
  if (!factory || !volumes) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  unsigned char splitting = 1;
  std::vector<KyrBody*> made;
  std::unique_ptr<CellHashTableAssocList> upward;
  try {
    // The free edges of the shells: edges that bound fewer than two faces.
    upward.reset(
        CellHashTableAssocList::CreateFromTopology(shellBody, false, true, true, false, false));
    KyrListPtrKyrCell freeEdges;
    for (int i = 0; i < upward->Size(); ++i) {
      KyrCell* cell = upward->GetItem(i);
      KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      if (vq && vq->GetDimension() == 1 && upward->GetNbAssoc(cell) < 2) freeEdges.Append(cell);
    }
    KyrTopData data(configuration, nullptr);
    KyrBody* edges =
        CallCreateTopDomains(factory, &data, freeEdges, KyrRawCollint(), nullptr, nullptr, nullptr);
    if (edges) {
      made.push_back(edges);
      // Each volume alone in a body of its own when there are several.
      KyrListPtrKyrCell cells;
      volumes->GetAllCells(cells, 3);
      std::vector<KyrBody*> solids;
      if (cells.Size() > 1) {
        for (KyrCell* volume : cells) {
          KyrBody* alone = factory->CreateBody(1, "VerifyShellsAreCompletelySplitting");
          KyrVqBody* vqAlone = alone ? KyrOrxTopologyImpl::GetImplementVqBody(alone) : nullptr;
          if (!vqAlone) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          made.push_back(alone);
          KyrVqLump* lump = vqAlone->CreateLumpInContainer();
          lump->AddCell(volume, 1);
          alone->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
          solids.push_back(alone);
        }
      } else {
        solids.push_back(volumeBody);
      }
      for (KyrBody* solid : solids) {
        if (KyrBody* inside = RelimitByVolume(factory, configuration, solid, edges, nullptr)) {
          made.push_back(inside);
          splitting = 0;
          break;
        }
      }
    }
  } catch (KyrError&) {
    for (KyrBody* body : made) RemoveFromFactory(body);
    throw;
  }
  for (KyrBody* body : made) RemoveFromFactory(body);
  return splitting;
}

unsigned char NewTopoProtectedUtilities::VerifyWiresAreCompletelySplitting(KyrBody* wireBody,
                                                                           KyrBody* other) {
  if (!wireBody) return 1;
  // The extremities of every wire, each counted once per wire end it is.
  std::vector<KyrVqVertex*> ends;
  std::map<KyrVqVertex*, int> uses;
  for (int i = 1; i <= wireBody->GetNbDomains(); ++i) {
    KyrDomain* domain = wireBody->GetDomain(i);
    KyrVqWire* wire = domain ? KyrOrxTopologyImpl::GetImplementVqWire(domain) : nullptr;
    if (!wire) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (KyrVqVertex* vertex : {wire->GetStartVertex(), wire->GetEndVertex()}) {
      if (!vertex) continue;
      if (uses[vertex]++ == 0) ends.push_back(vertex);
    }
  }
  for (KyrVqVertex* vertex : ends) {
    if (uses[vertex] != 1) continue;
    KyrListPtrKyrCell lyingOn;
    vertex->GetLyingOn(lyingOn, other);
    if (lyingOn.Size() == 0) return 0;
  }
  return 1;
}
