// Output persistent bodies made without an operator journal (an empty or minimal one, a body
// without parent, a journal whose creation orders are reported), single persistent cells made
// on request, and the cutting of filiation links.

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"

using namespace KyrPersistentOutputBodyMakerTools;

namespace {

// Builds the copy mode list parallel to `inputs`: one mode of 1 per input, in the same order. Both
// lists count from 1, so three inputs give modes[1] to modes[3], and no inputs give an empty list.
KyrRawCollint OnesFor(const KyrListPtrKyrPersistentBody& inputs) {
  KyrRawCollint modes;
  for (int i = 1; i <= inputs.Size(); ++i) modes.Append(1);
  return modes;
}

}  // namespace

// Bodies without an operator journal -----------------------------------------------------------

// Without a journal the journal-only making follows none of the body's own cells (copies made
// by cloning, for instance) and would refuse the body: those cells are reported created from
// nothing, so that they get new persistent cells while the cells shared with the inputs carry
// on.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromEmptyJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs) {
  KyrOrxJournalList journal(Configuration());
  // A null body is not refused here: the journal then stays empty and the null goes on to
  // CreatePersistentBodyFromJournal. Below level 1 nothing is reported either, and the journal is
  // handed over as it was constructed.
  if (body && host_.GetNewPCellsLevel() >= 1) ReportCellsOfNoInput(body, inputs, journal);
  KyrRawCollint modes = OnesFor(inputs);
  return CreatePersistentBodyFromJournal(body, inputs, modes, &journal, 1, 0, 1);
}

// Reports created from nothing each expected cell of `body` that no input persistent body holds
// among its expected cells.
void KyrPersistentOutputBodyMaker::ReportCellsOfNoInput(KyrBody* body,
                                                        const KyrListPtrKyrPersistentBody& inputs,
                                                        KyrOrxJournalList& journal) {
  // Works by subtraction: starts from the expected cells of `body`, removes those each input
  // expects, and reports what is left. If the body expects {a, b, c} and one input expects {a, b},
  // only c is reported as created.
  KyrCellHashTable* cells = nullptr;
  KyrVqTools::GetExpectedCellsForReporting(body, cells, 0, 0);
  // This method owns the table filled in by GetExpectedCellsForReporting. Taking ownership before
  // the checks frees it on every way out, including an exception raised in the loops.
  std::unique_ptr<KyrCellHashTable> owned(cells);
  if (!cells) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = Context();
  for (KyrPersistentBody* input : inputs) {
    if (!input) KYR_INVALID_DATA();
    // This table belongs to the input's side: it is only read here and must not be deleted, unlike
    // `cells`. An input that yields no table removes nothing, so the cells it shares with the body
    // would be reported as created.
    if (const KyrCellHashTable* of = input->GetExpectedCellsForReporting_NoDeleteHashTable(context))
      for (int i = 0; i < of->Size(); ++i) cells->Remove(of->Get(i));
  }
  // The hash table counts from 0, whereas the Kyr pointer lists used elsewhere here count from 1.
  for (int i = 0; i < cells->Size(); ++i) {
    KyrCell* c = cells->Get(i);
    if (!c) KYR_INVALID_DATA();
    // The empty parent list is what makes this a creation from nothing.
    journal.ReportCreation(KyrListPtrKyrIOrxObject(), c);
  }
}

// Single-input form. The pointer is wrapped as it is, so a null input becomes a null entry in the
// list, not an empty list.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromEmptyJournal(
    KyrBody* body, KyrPersistentBody* input) {
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  return CreatePersistentBodyFromEmptyJournal(body, inputs);
}

// The output persistent body of `body` whose cells are created from nothing, except the expected
// cells of the inputs, which carry on.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyWithMinimalJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs) {
  if (!body) return nullptr;
  KyrOrxJournalList journal;
  // The configuration is attached only from this level on; below it the journal stays
  // default-constructed. The level is looked up under the key that CreatePersistentBodyWithNoInfo
  // also uses, but compared with a different threshold, so the two methods can differ for the same
  // configuration.
  if (LevelOf("CreatePersistentBodyWithNoInfo") >=
      KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    journal.SetConfiguration(Configuration());
  // Below level 1 the host completes the journal from the inputs and the body. From level 1 on,
  // only the cells that no input expects are reported, and cells shared with an input are left out
  // of the journal.
  if (host_.GetNewPCellsLevel() < 1)
    host_.CompleteMinimalValidJournal(inputs, body, journal);
  else
    ReportCellsOfNoInput(body, inputs, journal);
  KyrRawCollint modes = OnesFor(inputs);
  return CreatePersistentBodyFromJournal(body, inputs, modes, &journal, 1, 0, 1);
}

// The persistent body of a body that comes from nothing: its cells are all created.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyWithNoInfo(
    KyrBody* body, unsigned char freeze) {
  if (!body) return nullptr;
  // From here on only `frozen` is used: the lookup, the exactness test and the making must all see
  // the same body, which may be the result of FreezeKyrBody and not the argument.
  KyrBody* frozen = freeze ? FreezeKyrBody(body) : body;
  // Asking again for a body that already has a persistent body returns that one and creates
  // nothing. This comes before the exactness test, so a body already known is returned without
  // being tested.
  if (KyrPersistentBody* existing = host_.GetPersistentBodyFromBody(frozen)) return existing;
  if (!KyrOrxTopologyImpl::IsOrxExact(frozen)) return nullptr;
  const KyrAutoBaseThreadContext& context = Context();
  // Below level 1 the persistent body comes straight from the factory and no journal drives the
  // making. Its domain and border cells are therefore created by an explicit call, and the host is
  // told of the new body here.
  if (host_.GetNewPCellsLevel() < 1) {
    KyrPersistentBody* made = Factory().CreatePersistentBody(context, frozen, freeze != 0);
    if (!made) return nullptr;
    made->CreateDomainDimAndBorderCellsFromBodyDomains(context);
    host_.RecordPersistentBody(made, kCreatedKind);
    if (KyrOrxOutput* out = host_.GetDebugFile()) {
      // This journal serves the debug trace only. It is rebuilt afterwards from the expected cells
      // of the finished persistent body, each shown as a creation without parent, and has no part
      // in the making above.
      KyrOrxJournalList journal(Configuration());
      KyrListPtrKyrCell expected;
      made->GetExpectedCellsForReporting(context, expected);
      for (KyrCell* c : expected) journal.ReportCreation(KyrListPtrKyrIOrxObject(), c);
      journal.Tass();
      *out << "Infra " << static_cast<const void*>(&host_) << "\n"
           << "Creation of PersistentBody " << KyrPersistentCellTools::TagOf(frozen)
           << " without parent"
           << "\n";
      journal.Dump(*out);
      *out << "\n\n";
    }
    return made;
  }
  KyrOrxJournalList journal;
  if (LevelOf("CreatePersistentBodyWithNoInfo") >=
      KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2)
    journal.SetConfiguration(Configuration());
  // Both body lists are empty, so the journal is completed for `body` with no input to inherit
  // from. The persistent input list and the mode list passed below are empty to match.
  KyrtfoJournalUtil::CompleteMinimalValidJournal(KyrListPtrKyrBody(), KyrListPtrKyrBody(), body,
                                                 journal);
  KyrListPtrKyrPersistentBody none;
  KyrRawCollint noMode;
  return CreatePersistentBodyFromJournal_V3(body, none, noMode, &journal, 1);
}

// As the making from an operator's result, with the creations from nothing reported in the
// journal of persistent cells on the older way.
KyrPersistentBody*
KyrPersistentOutputBodyMaker::CreatePersistentBodyFromJournalReportingCreationOrders(
    const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, KyrBody*& body, unsigned char useJournalInfo) {
  const int level = LevelOf("NewPCells");
  if (host_.GetNewPCellsLevel() >= 1) {
    // Infos are dropped only when the caller does not want them and the level is recent enough.
    // With useJournalInfo at 0 and an older level, dropInfos is false and they are still kept.
    const bool dropInfos =
        !useJournalInfo && level >= KyrOrxVersionLevel_AllOperators_NewPersistentCells;
    // The making reads this copy and not the caller's journal. The copy is owned here and lives
    // until the call below has returned.
    std::unique_ptr<KyrOrxJournalList> read(CopyToRead(journal, !dropInfos, Configuration()));
    return CreatePersistentBodyFromJournal_V3(body, inputs, copyInputModes, read.get(), 1);
  }
  // The spy is used only by the edge and vertex transfers further down. It is set to follow
  // modification orders alone before either of them runs.
  KyrTopJournalSpy spy(Configuration());
  spy.SetFollowOnlyUsingModifyOrders(true);
  if (journal) journal->Tass();
  KyrPersistentBody* output =
      CreatePersistentBodyFromJournal(body, inputs, copyInputModes, journal, 1, useJournalInfo, 1);
  if (host_.GetPersistentCellsJournal() && journal) {
    // The created cells are split into those with parents and those without. Only the second list
    // is used, since what has to be added to the journal of persistent cells is the creations from
    // nothing.
    KyrListPtrKyrCell withParents, others;
    KyrTopJournalSpy::GetCreatedCells(
        journal, withParents, others,
        LevelOf("KyrPersistentCellInfra") >= KyrOrxVersionLevel_JournalSpyOnlyCells);
    ReportOrphanCreations(others, nullptr);
  }
  // Only below this level are the persistent edges and vertices made on user request carried over
  // to the output by explicit transfers.
  if (level < KyrOrxVersionLevel_GMTessform_Dune_05) {
    if (host_.GetHasUserPersistentEdges() && output)
      TransferPersistentEdgeRepresentation(inputs, output, journal, spy);
    if (host_.GetHasUserPersistentVertices()) {
      if (!output) return nullptr;
      for (int i = 1; i <= inputs.Size(); ++i) {
        // The copy mode belongs to one input, so it must be set again before each transfer. An
        // input beyond the end of the mode list counts as mode 0: with three inputs and modes {1,
        // 0}, the spy gets true, false, false.
        spy.SetJournalCopyMode(i <= copyInputModes.Size() && copyInputModes[i] != 0);
        if (inputs[i]) TransferPersistentVertexRepresentation(inputs[i], output, journal, spy);
      }
    }
  }
  // An output that could not be made is tested this late because the creations from nothing are
  // reported first, whether or not there is an output. Only a real output is recorded with the
  // host.
  if (!output) return nullptr;
  host_.RecordPersistentBody(output, kCreatedKind);
  return output;
}

KyrPersistentBody*
KyrPersistentOutputBodyMaker::DONOTUSE_CreatePersistentBodyFromJournalWITHOUTFREEZINGBODY(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal) {
  // There is no equivalent below level 1, so the caller gets null there. The last argument is 0,
  // where the other calls to CreatePersistentBodyFromJournal_V3 in this code pass 1.
  if (host_.GetNewPCellsLevel() < 1) return nullptr;
  return CreatePersistentBodyFromJournal_V3(body, inputs, copyInputModes, journal, 0);
}

// Single persistent cells with one journal order ---------------------------------------------

void KyrPersistentOutputBodyMaker::CreateOnePersistentCellAndReport(
    KyrCell* cell, KyrListPtrKyrPersistentCell& parents, KyrOrxJournalInfo* info,
    KyrPersistentBody* output, KyrCellHashTable& expected, bool creation) {
  if (!cell) return;
  // The persistent cell is made before the cells journal is looked at, so it exists even when the
  // host has no such journal. In that case nothing is reported and `cell` stays in `expected`.
  KyrPersistentCell* created = CreateJournalPersistentCell(output, cell);
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!created || !cellsJournal) return;
  // The number is passed by address so that "no info" (null) stays distinct from an info whose
  // number is 0.
  const int number = info ? info->GetNumber() : 0;
  if (creation)
    cellsJournal->ReportCreation(parents, created, info ? &number : nullptr);
  else
    cellsJournal->ReportModification(parents, created, info ? &number : nullptr);
  // Removal comes last, after the report. Cells still in `expected` are thus the ones this method
  // has not yet made and reported, and a caller can go on with those.
  expected.Remove(cell);
}

void KyrPersistentOutputBodyMaker::CreateOnePersistentCellAndOnePCellJournalCreationItem(
    KyrCell* cell, KyrListPtrKyrPersistentCell& parents, KyrOrxJournalInfo* info,
    KyrPersistentBody* output, KyrCellHashTable& expected) {
  CreateOnePersistentCellAndReport(cell, parents, info, output, expected, true);
}

void KyrPersistentOutputBodyMaker::CreateOnePersistentCellAndOnePCellJournalModificationItem(
    KyrCell* cell, KyrListPtrKyrPersistentCell& parents, KyrOrxJournalInfo* info,
    KyrPersistentBody* output, KyrCellHashTable& expected) {
  CreateOnePersistentCellAndReport(cell, parents, info, output, expected, false);
}

// Cuts the modification links from the persistent cells of `cells` in `first` (and the cells
// modified from those of `cell`) to the persistent cells of `cell` in `second`.
void KyrPersistentOutputBodyMaker::DeleteFiliationOrders(const KyrListPtrKyrCell& cells,
                                                         KyrPersistentBody* first, KyrCell* cell,
                                                         KyrPersistentBody* second) {
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!cellsJournal) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrPersistentCellFactory* factory = host_.GetPersistentCellFactory();
  KyrListPtrKyrPersistentCell from, to;
  // `from` collects the possible parents, taken from `first`; `to` collects the persistent cells
  // of the single `cell` in `second`, whose parent links are to be cut.
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, cells,
                                                                       first, from);
  KyrListPtrKyrCell one;
  one.Append(cell);
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, one,
                                                                       second, to);
  KyrListPtrKyrPersistentCell derived;
  cellsJournal->GetModifiedCells(to, derived);
  // GetModifiedCells may give back cells of `to` itself. Left in `derived`, they would enter
  // `from`, be taken out of `to` by the later loop, and keep their links.
  for (KyrPersistentCell* k : to) derived.RemoveValue(k);
  from.Append(derived);
  from.RemoveDuplicates();
  // A cell on both sides is not cut from itself. With from = {A}, to = {A, B} and derived = {C},
  // `from` becomes {A, C} and `to` becomes {B}, so B loses its modification links to A and C.
  for (KyrPersistentCell* a : from) to.RemoveValue(a);
  for (KyrPersistentCell* k : to) {
    if (!k) KYR_INVALID_DATA();
    cellsJournal->RemoveParentsByModification(k, from);
  }
}

// Single persistent cells on request ----------------------------------------------------------

KyrPersistentEdge* KyrPersistentOutputBodyMaker::CreatePersistentEdge(KyrPersistentBody* body,
                                                                      KyrEdge* edge) {
  if (LevelOf("NewPCells") >= KyrOrxVersionLevel_GMTessform_Ember_FD02)
    return CreateUserPersistentEdge(body, edge);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPersistentCellFactory* factory = &Factory();
  KyrListPtrKyrPersistentEdge edges;
  KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory, edge, edges);
  // The flag is raised before the cases are told apart, so it is set even when an existing
  // persistent edge is returned. For vertices it is raised only after the ambiguous case has been
  // ruled out.
  host_.SetHasUserPersistentEdges(true);
  // Several persistent edges for one edge are not an error here: one is picked by
  // GetUniquePersistentEdgeFromKyrEdge, and neither the body nor the user list is touched.
  if (edges.Size() > 1)
    return KyrPersistentEdge::GetUniquePersistentEdgeFromKyrEdge(factory, edge, 1);
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  const bool handOver = LevelOf("NewFillJournal") >= KyrOrxVersionLevel_GMTessform_Aster_02;
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  const KyrAutoBaseThreadContext& context = Context();
  if (edges.Size() == 1) {
    KyrPersistentEdge* p = edges[1];
    if (!p) KYR_INVALID_DATA();
    KyrListPtrKyrCell cells;
    p->GetRepresentationInContainer(context, body, cells);
    // The one existing persistent edge is reused. Only if it does not yet represent `edge` in this
    // body is the representation added and the edge listed as user-made, so repeating the call
    // changes nothing more.
    if (!cells.Locate(edge)) {
      p->SetRepresentationInContainer(context, body, edge, 1, nullptr, 0);
      if (!users.Locate(p)) users.Append(p);
      // The list is handed over again after each change, so that the cells journal is given the
      // new entry as well.
      if (cellsJournal && handOver) cellsJournal->SetListOfUserCreatedPersistentEdges(users);
    }
    return p;
  }
  // No persistent edge exists for this edge yet, so the body makes one. Being new, it is appended
  // without the duplicate check needed for a reused one.
  KyrPersistentEdge* p = body->AddKyrEdge(context, edge, 1);
  users.Append(p);
  if (cellsJournal && handOver) cellsJournal->SetListOfUserCreatedPersistentEdges(users);
  return p;
}

KyrPersistentVertex* KyrPersistentOutputBodyMaker::CreatePersistentVertex(KyrPersistentBody* body,
                                                                          KyrVertex* vertex) {
  if (LevelOf("NewPCells") >= KyrOrxVersionLevel_GMTessform_Ember_FD02)
    return CreateUserPersistentVertex(body, vertex);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentVertex vertices;
  KyrPersistentVertex::GetPersistentVertexListFromKyrVertex(context, &Factory(), vertex, vertices,
                                                            nullptr);
  // Unlike edges, a vertex with several persistent vertices is refused with null, before the host
  // flag or the user list is changed.
  if (vertices.Size() > 1) return nullptr;
  KyrListPtrKyrPersistentVertex& users = host_.GetUserPersistentVertices();
  KyrPersistentVertex* p = nullptr;
  if (vertices.Size() == 1) {
    p = vertices[1];
    if (!p) return nullptr;
    host_.SetHasUserPersistentVertices(true);
    KyrListPtrKyrCell cells;
    p->GetRepresentationInContainer(context, body, cells);
    if (!cells.Locate(vertex))
      p->SetRepresentationInContainer(context, body, vertex, 0, nullptr, 0);
    // A reused vertex joins the user list even when the body already represents it, which the edge
    // version does not do. The Locate test keeps it from being listed twice.
    if (!users.Locate(p)) users.Append(p);
  } else {
    host_.SetHasUserPersistentVertices(true);
    p = body->AddKyrVertex(context, vertex);
    users.Append(p);
  }
  // Both branches meet here, so the cells journal receives the current user list whether the
  // persistent vertex was reused or new.
  if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
      cellsJournal && LevelOf("NewFillJournal") >= KyrOrxVersionLevel_GMTessform_Aster_02)
    cellsJournal->SetListOfUserCreatedPersistentVertices(users);
  return p;
}

KyrPersistentFace* KyrPersistentOutputBodyMaker::CreatePersistentFace(KyrPersistentBody* body,
                                                                      KyrFace* face) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentFace faces;
  KyrPersistentFace::GetPersistentFaceListFromKyrFace(&Factory(), face, faces);
  // An ambiguous face gives null, as for vertices. Faces have no user list and no host flag, so
  // nothing has to be registered in any of the cases below.
  if (faces.Size() > 1) return nullptr;
  if (faces.Size() == 1) {
    KyrPersistentFace* p = faces[1];
    if (!p) KYR_INVALID_DATA();
    KyrListPtrKyrCell cells;
    p->GetRepresentationInContainer(context, body, cells);
    if (!cells.Locate(face)) p->SetRepresentationInContainer(context, body, face, 1, nullptr, 0);
    return p;
  }
  // AddKyrCell returns a general persistent cell, which is narrowed to a face here; a null result
  // is passed on to the caller.
  KyrPersistentCell* made = body->AddKyrCell(context, face, 1, nullptr, false, nullptr);
  return made ? made->GetAsPersistentFace() : nullptr;
}

// This form and the two like it for faces and vertices take the object straight from the factory.
// No body or geometric cell is attached, and neither the user lists nor the host flags change.
KyrPersistentEdge* KyrPersistentOutputBodyMaker::CreatePersistentEdge() {
  return Factory().CreatePersistentEdge();
}

KyrPersistentFace* KyrPersistentOutputBodyMaker::CreatePersistentFace() {
  return Factory().CreatePersistentFace();
}

KyrPersistentVertex* KyrPersistentOutputBodyMaker::CreatePersistentVertex() {
  return Factory().CreatePersistentVertex();
}

KyrPersistentEdge* KyrPersistentOutputBodyMaker::GetExistingOrCreatePersistentEdge(
    KyrPersistentBody* body, KyrEdge* edge) {
  KyrPersistentCellFactory* factory = &Factory();
  KyrListPtrKyrPersistentEdge edges;
  KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory, edge, edges);
  // A single match is returned as it stands: unlike CreatePersistentEdge, this does not add `edge`
  // as a representation in `body`. The body matters only when no persistent edge exists and one
  // has to be made.
  if (edges.Size() == 1) return edges[1];
  if (edges.Size() == 0) return CreatePersistentEdge(body, edge);
  return KyrPersistentEdge::GetUniquePersistentEdgeFromKyrEdge(factory, edge, 1);
}

KyrPersistentCellCellFollower* KyrPersistentOutputBodyMaker::CreatePersistentCellCellFollower(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody& output) {
  // The maker keeps no pointer to the new follower; it goes to the caller as a raw pointer.
  return new KyrPersistentCellCellFollower(&Factory(), &Context(), inputs, &output,
                                           host_.GetPersistentCellsJournal(), 1);
}

// The output persistent body of a new body made of `domains` (with their locations): when it
// keeps every domain of the inputs, the persistent cells carry on untouched; otherwise the
// inputs' cells it lost are deleted and its new cells created.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreateNewPersistentBodyWithDomainList(
    const KyrListPtrKyrDomain& domainList, KyrListPtrKyrPersistentBody* inputs,
    KyrtfoPersistentContext* persistentContext, unsigned char createManifolds,
    unsigned char freeze) {
  const KyrListPtrKyrDomain domains = domainList;
  // All locations are read before the new body exists, so nothing AddDomain does can alter the
  // values used. A null domain or one without an implementation is caught here, before anything is
  // created.
  std::vector<short> locations;
  for (KyrDomain* domain : domains) {
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) KYR_INVALID_DATA();
    locations.push_back(vq->GetLocation());
  }
  const int level = LevelOf("NoIsInside");
  if (domains.Size() == 0) return nullptr;
  KyrBody* body = nullptr;
  try {
    // The first domain decides the type of the new body, which is why an empty list has to return
    // before this point.
    body = KyrTopTools::CreateBodyWithTheSameTypeOf(domains[1], &Context().Factory(), 1);
    if (!body) KYR_INVALID_DATA();
    KyrVqForceInactive(body);
    if (!KyrOrxTopologyImpl::GetImplementVqBody(body)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    // The list counts from 1 and the vector from 0, so domains[1] goes with locations[0]. Both
    // follow the order of the caller's list.
    for (int i = 1; i <= domains.Size(); ++i) body->AddDomain(domains[i], locations[i - 1]);
  } catch (KyrTopOpInError&) {
    throw;
  } catch (KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  }
  if (!body) return nullptr;

  KyrOrxJournalList journal(Configuration());
  KyrListPtrKyrPersistentBody none;
  const KyrListPtrKyrPersistentBody& given = inputs ? *inputs : none;
  const KyrAutoBaseThreadContext& context = Context();
  // Stays true only if each domain of each input body, over dimensions 0 to 3, is in the list. If
  // the inputs have {D1, D2} and the list is {D1, D3}, the missing D2 makes it false. With no
  // inputs it remains true.
  bool allKept = true;
  for (KyrPersistentBody* input : given) {
    if (!input) KYR_INVALID_DATA();
    KyrBody* inputBody = input->GetBody(context);
    if (!inputBody) KYR_INVALID_DATA();
    for (short d = 0; d <= 3; ++d) {
      KyrListPtrKyrDomain of;
      inputBody->GetAllDomains(d, 3, of);
      for (KyrDomain* domain : of)
        if (!domains.Locate(domain)) allKept = false;
    }
  }
  KyrRawCollint modes;
  // On this branch the journal stays empty and each input gets mode -1. Older levels take it even
  // when a domain has been lost.
  if (level < KyrOrxVersionLevel_GMTessform_Aster_02 || allKept) {
    for (int i = 1; i <= given.Size(); ++i) modes.Append(-1);
  } else {
    for (int i = 1; i <= given.Size(); ++i) modes.Append(1);
    KyrListPtrKyrCell before;
    for (KyrPersistentBody* input : given) {
      KyrListPtrKyrCell of;
      input->GetExpectedCellsForReporting(context, of);
      before.Append(of);
    }
    KyrListPtrKyrCell after;
    KyrVqTools::GetExpectedCellsForReporting(body, after, 0, 0);
    // The journal records the difference between the two cell sets. With before = {a, b} and after
    // = {b, c}, a is reported deleted, c is reported created from nothing, and b is not mentioned,
    // so it carries on.
    for (KyrCell* c : before)
      if (!after.Locate(c)) {
        // Each lost cell gets a deletion order of its own, through a list holding that one cell.
        KyrListPtrKyrIOrxObject one;
        one.Append(c);
        journal.ReportDeletion(one);
      }
    for (KyrCell* c : after) {
      if (!c) KYR_INVALID_DATA();
      if (!before.Locate(c)) journal.ReportCreation(KyrListPtrKyrIOrxObject(), c);
    }
  }
  KyrPersistentBody* output =
      CreatePersistentBodyFromJournal(body, given, modes, &journal, freeze, 0, 1);
  if (output && createManifolds) {
    // The manager's journal of the manifolds is its own; its status does not change the answer.
    KyrOrxJournalList manifoldsJournal(Configuration());
    KyrListPtrKyrDeclarativeManifold notUpToDate;
    // The caller's own `inputs` pointer is passed, not `given`, so it is null here when the caller
    // gave no inputs. This step needs a finished output and is skipped without one.
    host_.CreateManifolds(output, &manifoldsJournal, persistentContext, &notUpToDate, inputs);
  }
  return output;
}
