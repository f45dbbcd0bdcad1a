/*
 * Wraps existing topology in new bodies without copying cells, mostly so that an error can point
 * at the geometry concerned. CreateBodyFromTopologies is the core: it attaches domains directly
 * and has the cells grouped into domains, and the diagnosis and error-body methods are built on
 * it. AddCellsInOwnDomains instead gives each cell a domain of its own. DuplicateOnlyBody shares
 * the domains of a body with a second one and fills the journal if asked. Lists are numbered from
 * 1, and null entries are mostly skipped rather than refused.
 */
#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopoVqMODEL_OperatorCleanUp.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrTopImprintAttributeServices.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopology.h"
#include "KyrVertexInVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrWire.h"

namespace {

// Journal types of a duplication: a copy reports nothing, a duplication without copy reports
// every cell kept.
constexpr int kJournalCopy = 40;
constexpr int kJournalNoCopy = 41;

// The topology is dereferenced unchecked, so callers must rule out null first.
bool Is(const KyrTopology* topology, unsigned code) {
  return topology->IsImplementationOfType(code) != 0;
}

// Raises the internal error on a null factory or a failed creation, so callers use the returned
// body without testing it.
KyrBody* NewBody(KyrGeoFactory* factory) {
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  return body;
}

// Adds `cell` with orientation 1 to `domain`, and `domain` to `body` with location 3.
void AddInOwnDomain(KyrBody* body, KyrDomain* domain, KyrCell* cell) {
  // A null domain takes the same error road as one without implementation, which lets callers pass
  // the result of a Create call straight in.
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  body->AddDomain(domain, 3);
  vq->AddCell(cell, 1);
}

}  // namespace

// Domains and vertices enter the body as they are met, while faces, edges and volumes are
// collected and turned into domains after the loop. With two faces, a null and an edge, the null
// is skipped and CreateDomainsFromCells runs twice, once for both faces and once for the edge. An
// empty list gives a body without domains, and any other kind of topology raises the internal
// error.
KyrBody* KyrSubdBooleanOperators::CreateBodyFromTopologies(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrTopology& topologies) {
  KyrBody* body = NewBody(factory);
  KyrListPtrKyrCell faces, edges, volumes;
  for (int i = 1; i <= topologies.Size(); ++i) {
    KyrTopology* topology = topologies[i];
    if (!topology) continue;
    if (Is(topology, KyrOrxTopologyImpl::kDomainCode)) {
      KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(topology);
      if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
      // The domain passed in is itself changed and attached; no copy of it is made.
      vq->SetLocation(3);
      body->AddDomain(static_cast<KyrDomain*>(topology), 3);
    } else if (Is(topology, KyrOrxTopologyImpl::kFaceCode)) {
      faces.Append(static_cast<KyrCell*>(topology));
    } else if (Is(topology, KyrOrxTopologyImpl::kEdgeCode)) {
      edges.Append(static_cast<KyrCell*>(topology));
    } else if (Is(topology, KyrOrxTopologyImpl::kVolumeCode)) {
      volumes.Append(static_cast<KyrCell*>(topology));
    } else if (Is(topology, KyrOrxTopologyImpl::kVertexCode)) {
      AddInOwnDomain(body, body->CreateVertexInVolume(), static_cast<KyrCell*>(topology));
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  // The order is fixed by kind, whatever the order of the input list, and an empty kind never
  // reaches the tool.
  for (const KyrListPtrKyrCell* cells : {&faces, &edges, &volumes})
    if (cells->Size() > 0) CreateDomainsFromCells(configuration, body, *cells);
  return body;
}

KyrBody* KyrSubdBooleanOperators::CreateBodyFromTopology(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrTopology* topology) {
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  return CreateBodyFromTopologies(factory, configuration, topologies);
}

void KyrSubdBooleanOperators::CreateDomainsFromCells(KyrSoftwareConfiguration* configuration,
                                                     KyrBody* body,
                                                     const KyrListPtrKyrCell& cells) {
  KyrRawCollint orientations;
  // The list holds a single 1 however many cells are passed.
  orientations.Append(1);
  KyrListPtrKyrDomain domains;
  const KyrTopData data(configuration, nullptr);
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
  if (!tool) KyrSubdBlockThrowInternalError(0x2000d);
  // The tool has to be released on both roads, so a failure in Run is caught only to release it
  // and is then passed on unchanged.
  try {
    tool->Run();
  } catch (...) {
    tool->Release();
    throw;
  }
  tool->Release();
  domains.RemoveAll();
}

// Only inputs with at least one cell in tableA count, and each adds one entry to both
// erroneousInputs and errorBodiesA, which therefore stay aligned. Take input 1 with cells in A,
// input 2 with cells in A and B, and input 3 with cells in B alone: the first two lists grow by
// two, errorBodiesB by one, and input 3 is left out. An index in errorBodiesB thus need not match
// the other two lists.
void KyrSubdBooleanOperators::CreateBodiesForError(
    const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& erroneousInputs,
    const KyrAdaptiveHashTable& tableA, KyrListPtrKyrBody& errorBodiesA,
    const KyrAdaptiveHashTable* tableB, KyrListPtrKyrBody* errorBodiesB) {
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrBody* input = inputs[i];
    if (!input) continue;
    KyrListPtrKyrCell cells;
    input->GetAllCells(cells, -1);
    KyrListPtrKyrTopology inA, inB;
    for (int k = 1; k <= cells.Size(); ++k) {
      if (tableA.Locate(cells[k])) inA.Append(cells[k]);
      if (tableB && tableB->Locate(cells[k])) inB.Append(cells[k]);
    }
    if (inA.Size() == 0) continue;
    KyrBody* bodyA = CreateBodyFromTopologies(factory, configuration, inA);
    if (!bodyA) continue;
    erroneousInputs.Append(input);
    errorBodiesA.Append(bodyA);
    if (inB.Size() == 0) continue;
    // A missing list for B is reported but not fatal: the entries already added for A stay, and
    // the loop goes on.
    if (!errorBodiesB) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrBody* bodyB = CreateBodyFromTopologies(factory, configuration, inB))
      errorBodiesB->Append(bodyB);
  }
}

// Builds the error and returns it; raising it is left to the caller. The result is null when the
// list is empty, so callers must test it.
KyrTopOpInError* KyrSubdBooleanOperators::ThrowTopOpInError(KyrSoftwareConfiguration* configuration,
                                                            const KyrListPtrKyrTopology& topologies,
                                                            const char* messageKey,
                                                            const char* catalogue) {
  if (topologies.Size() == 0) return nullptr;
  // The factory comes from the first topology alone, so a null first entry raises the internal
  // error, whereas later nulls are merely skipped when the body is built.
  KyrTopology* first = topologies[1];
  KyrVqTopology* vq = first ? KyrOrxTopologyImpl::GetImplementVqTopology(first) : nullptr;
  KyrGeoFactory* factory = vq ? vq->GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* body = CreateBodyFromTopologies(factory, configuration, topologies);
  if (!body) return nullptr;
  KyrOrxDiagnosis* diagnosis = new KyrOrxDiagnosis(messageKey, catalogue);
  // The new body is the only location given, and the list of input bodies is deliberately passed
  // empty.
  KyrListPtrKyrBody locations, inputs;
  locations.Append(body);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  KyrTopOpInError* error = new KyrTopOpInError(messageKey, catalogue);
  error->SetDiagnosisList(diagnoses);
  return error;
}

// The body is created at the first cell only if the caller has none, and stays null when the list
// holds no cell. Starting from null, the list domain, face, edge skips the domain, creates the
// body at the face and leaves it with one shell and one wire.
void KyrSubdBooleanOperators::AddCellsInOwnDomains(KyrBody*& body, KyrGeoFactory* factory,
                                                   const KyrListPtrKyrTopology& topologies) {
  for (int i = 1; i <= topologies.Size(); ++i) {
    KyrTopology* topology = topologies[i];
    if (!topology || !Is(topology, KyrOrxTopologyImpl::kCellCode)) continue;
    if (!body) body = NewBody(factory);
    KyrDomain* domain = nullptr;
    if (Is(topology, KyrOrxTopologyImpl::kFaceCode))
      domain = body->CreateShell(3);
    else if (Is(topology, KyrOrxTopologyImpl::kEdgeCode))
      domain = body->CreateWire();
    else if (Is(topology, KyrOrxTopologyImpl::kVertexCode))
      domain = body->CreateVertexInVolume();
    else if (Is(topology, KyrOrxTopologyImpl::kVolumeCode))
      domain = body->CreateLump();
    else
      KyrSubdBlockThrowInternalError(0x2000d);
    AddInOwnDomain(body, domain, static_cast<KyrCell*>(topology));
  }
}

// The result is a new body over the same domain objects, so a change to a shared cell or domain
// shows in both bodies. The configuration and the last argument are not used. A missing factory or
// failed creation is reported and gives null instead of an exception.
KyrBody* KyrSubdBooleanOperators::DuplicateOnlyBody(KyrBody& body, KyrSoftwareConfiguration&,
                                                    KyrOrxJournalList* journal, int type,
                                                    unsigned char) {
  KyrGeoFactory* factory = body.GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* copy = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  ActivateDomainsInAnotherBodyTool(&body, copy);
  // The same domain objects, with their locations: cells and domains are shared, not copied.
  for (int i = 1; i <= body.GetNbDomains(); ++i) {
    // Reset on each turn, so that the location of one domain cannot carry over to the next.
    short location = 3;
    KyrDomain* domain = body.GetDomain(i, &location);
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    copy->AddDomain(domain, location);
  }
  // Called only once all the domains are in the copy.
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(copy))
    vq->Completed(1, "DuplicateOnlyBody", nullptr);
  if (!journal || type == kJournalCopy) return copy;
  // An unknown type is checked only when there is a journal; the copy is still returned, with
  // nothing reported.
  if (type != kJournalNoCopy) {
    KyrOrxnull(__FILE__, __LINE__);
    return copy;
  }
  KyrListPtrKyrCell cells;
  CellHashTableAssocList::GetCellsForReporting(copy, cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) journal->ReportKeeping(cells[i]);
  return copy;
}

// Returns null when the imprint services are inactive for this factory, so callers must test the
// result. The single result and journal are wrapped in one-element lists because the tracker takes
// lists.
KyrTopCellTrackerByOrxAttrId* KyrSubdBooleanOperators::CreateCellTrackerOnImprints(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* result,
    KyrOrxJournalList* journal, const KyrListPtrKyrBody& inputs) {
  if (!KyrTopImprintAttributeServices::IsActive(factory)) return nullptr;
  KyrListPtrKyrBody inputBodies = inputs;
  KyrListPtrKyrBody outputs;
  outputs.Append(result);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(journal);
  return KyrTopCellTrackerByOrxAttrId::CreateKyrTopCellTrackerByOrxAttrId(
      configuration, inputBodies, outputs, journals, &KyrOrxImprintAttribute::GetId());
}
