// Output persistent bodies from an operator journal: the entry from an operator's result, the
// newer making that reads the journal item by item, the corrections made to a journal before it
// is read, the creators of persistent cells per item and the cloning of untouched cells.

#include "KyrPersistentOutputBodyMaker.h"

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxFatal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOHashTable.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrWeekVersioning.h"

using namespace KyrPersistentOutputBodyMakerTools;

// State --------------------------------------------------------------------------------------

KyrPersistentCellFactory& KyrPersistentOutputBodyMaker::Factory() const {
  // The factory is asked of the host at each call and not kept, so a change on the host is seen at
  // once. A missing factory raises the invalid-data error before the dereference, which lets
  // callers use the reference without a test.
  KyrPersistentCellFactory* factory = host_.GetPersistentCellFactory();
  if (!factory) KYR_INVALID_DATA();
  return *factory;
}

const KyrAutoBaseThreadContext& KyrPersistentOutputBodyMaker::Context() const {
  // Same rule as for the factory: a missing thread context is an error, because views are looked
  // up by body and context and none could be found without it.
  const KyrAutoBaseThreadContext* context = host_.GetThreadContext();
  if (!context) KYR_INVALID_DATA();
  return *context;
}

KyrSoftwareConfiguration* KyrPersistentOutputBodyMaker::Configuration() const {
  // Unlike the factory and the context, null is a legal answer here, and `LevelOf` has to handle
  // it.
  return host_.GetSoftwareConfiguration();
}

int KyrPersistentOutputBodyMaker::LevelOf(const char* name) const {
  // Without a configuration the name is not looked at and the current level applies, so the newest
  // behaviour is chosen. The result is compared with the named level constants by `<` and `>=`; a
  // level equal to a constant already takes the newer branch.
  KyrSoftwareConfiguration* configuration = Configuration();
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// New persistent cells -----------------------------------------------------------------------

KyrPersistentFace* KyrPersistentOutputBodyMaker::CreateJournalPersistentFace(
    KyrPersistentBody* output, KyrCell* cell) {
  // A missing output is reported with its place in the source and answered by null instead of an
  // error, so callers have to test the result. The static cast below is unchecked: the cell must
  // really be a face, which the choice by dimension in `CreateJournalPersistentCell` provides.
  if (!output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return output->CreateNewPersistentFace(Context(), static_cast<KyrFace*>(cell));
}

KyrPersistentEdge* KyrPersistentOutputBodyMaker::CreateJournalPersistentEdge(
    KyrPersistentBody* output, KyrCell* cell) {
  if (!output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return output->CreateNewPersistentEdge(Context(), static_cast<KyrEdge*>(cell));
}

KyrPersistentVertex* KyrPersistentOutputBodyMaker::CreateJournalPersistentVertex(
    KyrPersistentBody* output, KyrCell* cell) {
  if (!output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return output->CreateNewPersistentVertex(Context(), static_cast<KyrVertex*>(cell));
}

// The face, edge or vertex maker by the cell's dimension; a cell of another dimension gets none.
KyrPersistentCell* KyrPersistentOutputBodyMaker::CreateJournalPersistentCell(
    KyrPersistentBody* output, KyrCell* cell) {
  // The dimension makes the static casts of the three makers valid: 2 is a face, 1 an edge, 0 a
  // vertex. For a cell of dimension 3 the result is null; a caller then leaves the cell in its
  // table of expected cells, where it counts as not served.
  switch (KyrPersistentCellTools::DimensionOf(cell)) {
    case 2:
      return CreateJournalPersistentFace(output, cell);
    case 1:
      return CreateJournalPersistentEdge(output, cell);
    case 0:
      return CreateJournalPersistentVertex(output, cell);
    default:
      return nullptr;
  }
}

void KyrPersistentOutputBodyMaker::JournalParentsOfOneCell(
    const KyrListPtrKyrPersistentBody& inputs, KyrCell* cell,
    KyrListPtrKyrPersistentCell& parents) const {
  FindJournalPCellListFromOneCell(inputs, cell, parents);
}

// Entry from an operator's result ------------------------------------------------------------

// Makes the output persistent body of an operator's result. An input handed back unchanged is
// its own output. The newer way reads a copy of the journal (without the informations of its
// modification items unless they are asked for); the older way follows the cells with a spy.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromOperatorResult(
    const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, KyrBody*& result, KyrOrxCellTracker* tracker,
    KyrTopJournalSpy* spy, unsigned char useJournalInfo) {
  // Declared before the `detach` guard on purpose: locals are destroyed in reverse order, so the
  // guard still finds a living spy when `spy` points to this one.
  KyrTopJournalSpy local(Configuration());
  // Both conditions are needed: a result body that already has a persistent body which is not
  // among the inputs is still processed. This return comes before a tracker is attached, so there
  // is nothing to undo.
  if (KyrPersistentBody* existing = host_.GetPersistentBodyFromBody(result);
      existing && inputs.Locate(existing))
    return existing;
  const int infraLevel = LevelOf("KyrPersistentCellInfra");
  // Only the local spy is set to follow modification orders here. A spy given by the caller keeps
  // the mode it came with at this point.
  if (!spy) {
    spy = &local;
    if (infraLevel >= KyrOrxVersionLevel_GMTessform_Aster_02)
      local.SetFollowOnlyUsingModifyOrders(true);
  }
  if (tracker) spy->AttachCellTracker(tracker);
  // A guard object, so that the tracker is detached on each of the returns below and also when an
  // error is raised. Without it, a caller's spy would keep a pointer to a tracker that may no
  // longer exist.
  struct Detach {
    KyrTopJournalSpy* spy;
    ~Detach() { spy->DetachCellTracker(); }
  } detach{spy};
  if (journal) journal->Tass();

  // The newer way returns from here and skips the reports and transfers below, because it reports
  // and transfers by itself. When `useJournalInfo` is 0, the copy has no informations on its
  // modifications, so a modified cell keeps its persistent cell; with an information kept, it
  // would get a new one.
  if (host_.GetNewPCellsLevel() >= 1) {
    std::unique_ptr<KyrOrxJournalList> read(
        CopyToRead(journal, useJournalInfo != 0, Configuration()));
    return CreatePersistentBodyFromJournal_V3(result, inputs, copyInputModes, read.get(), 1);
  }

  // The output can be null here, so the steps below either test it or do not depend on it.
  KyrPersistentBody* output = CreatePersistentBodyFromJournal(
      result, inputs, copyInputModes, journal, *spy, 1, useJournalInfo, 1);
  if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
      cellsJournal && journal) {
    // Cells created from other cells go to `withParents` and are reported through the operator
    // journal. The rest have no source to name and are reported as orphans, one persistent cell at
    // a time.
    KyrListPtrKyrCell withParents, others;
    KyrTopJournalSpy::GetCreatedCells(journal, withParents, others,
                                      infraLevel >= KyrOrxVersionLevel_JournalSpyOnlyCells);
    const bool best = infraLevel >= KyrOrxVersionLevel_BestPersistentJournalCreationOrders;
    cellsJournal->ReportCreationFromOrxJournal(journal, withParents, nullptr, best ? 5 : 1, 0, 0,
                                               best ? output : nullptr);
    ReportOrphanCreations(others, nullptr);
  }
  if (host_.GetHasUserPersistentEdges() && output)
    TransferPersistentEdgeRepresentation(inputs, output, journal, *spy);
  // Older levels transfer vertices one input at a time, setting the spy's copy mode before each
  // call; newer ones pass the inputs and modes together. In the loop, the size test comes first in
  // the `&&`, so an input without a mode is read as not copied instead of indexing past the end.
  if (host_.GetHasUserPersistentVertices() && output) {
    if (infraLevel < KyrOrxVersionLevel_GMTessform_Cobalt_09) {
      for (int i = 1; i <= inputs.Size(); ++i) {
        if (!inputs[i]) continue;
        spy->SetJournalCopyMode(i <= copyInputModes.Size() && copyInputModes[i] != 0);
        TransferPersistentVertexRepresentation(inputs[i], output, journal, *spy);
      }
    } else {
      TransferPersistentVertexRepresentation(inputs, output, journal, *spy, copyInputModes);
    }
  }
  if (!output) return nullptr;
  host_.RecordPersistentBody(output, kCreatedKind);
  return output;
}

// The persistent cells of the cells the journal creates from no cell are reported created
// without parents (only those all of whose views lie in `onlyIn`, when given).
void KyrPersistentOutputBodyMaker::ReportOrphanCreations(const KyrListPtrKyrCell& others,
                                                         KyrPersistentBody* onlyIn) {
  // Without a journal of persistent cells there is nowhere to report to, so the search for the
  // persistent cells is skipped as well.
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!cellsJournal) return;
  KyrListPtrKyrPersistentCell persistentCells;
  KyrPersistentCell::GetPersistentCells(&Factory(), others, persistentCells, 0);
  for (KyrPersistentCell* p : persistentCells) {
    if (!p) continue;
    // A persistent cell that also has a view outside `onlyIn` existed elsewhere and is not
    // reported as created. With `onlyIn` null the test is off and each one found is reported.
    if (onlyIn && !p->HasOnlyRepresentationInTheBody(onlyIn)) continue;
    KyrListPtrKyrPersistentCell none;
    cellsJournal->ReportCreation(none, p, nullptr);
  }
}

// With a spy ----------------------------------------------------------------------------------

KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char freeze,
    unsigned char useJournalInfo, unsigned char createDomainCells) {
  // On the newer way the spy and `createDomainCells` play no part, and the body is frozen in any
  // case. The copy belongs to `read` and is freed on return, after the making has finished with
  // it.
  if (host_.GetNewPCellsLevel() >= 1) {
    std::unique_ptr<KyrOrxJournalList> read(
        CopyToRead(journal, useJournalInfo != 0, Configuration()));
    return CreatePersistentBodyFromJournal_V3(body, inputs, copyInputModes, read.get(), 1);
  }
  // The mode is switched on just when the caller has not done so, and from the named level on.
  if (LevelOf("JournalSpyNoMore") >= KyrOrxVersionLevel_GMTessform_Dune_05 &&
      !spy.IsFollowerOnlyUsingModifyOrdersSet())
    spy.SetFollowOnlyUsingModifyOrders(true);
  // One copy mode is needed for each input, because the older making reads `copyInputModes[i]`
  // beside `inputs[i]`. Two inputs with one mode give the message and a null result, not a raised
  // error, so the caller has to test for null.
  if (inputs.Size() != copyInputModes.Size()) {
    KyrOrxOutput::GetOut() << "FAILURE : Bad call of "
                              "KyrPersistentCellInfra::CreatePersistentBodyFromJournal, not good "
                              "size of KyrListOfInt &iCopyInputModes"
                           << "\n";
    return nullptr;
  }
  return CreatePersistentBodyFromJournalOlder(body, inputs, copyInputModes, journal, spy, freeze,
                                              useJournalInfo, createDomainCells);
}

// The older making: the output persistent body's cells receive their views from the views of
// the inputs' persistent cells followed through the journal, then the domain cells, then a
// modification report for the persistent cells that only the output holds.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromJournalOlder(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char freeze,
    unsigned char useJournalInfo, unsigned char createDomainCells) {
  const int infraLevel = LevelOf("KyrPersistentCellInfra");
  TraceOnDebugFile(body, inputs, journal);
  if (!body) return nullptr;
  // Freezing comes before the persistent body is made, and the same flag is passed on to the
  // factory so that the two agree.
  if (freeze) FreezeKyrBody(body);
  const KyrAutoBaseThreadContext& context = Context();
  KyrPersistentBody* output = Factory().CreatePersistentBody(context, body, freeze != 0);
  if (!output) return nullptr;

  // Before the named level, an empty journal lets the inputs be skipped when domain cells are
  // asked for and the body's domains are all volumes. One domain of lower dimension is enough to
  // keep the normal way.
  bool skipJournal = false;
  if (infraLevel < KyrOrxVersionLevel_GMTessform_Cobalt_10 &&
      KyrtfoJournalUtil::ComputeNbJournalItem(journal) == 0 && createDomainCells)
    skipJournal = AllDomainsVolumic(body);
  if (!skipJournal) {
    // A null input is skipped while the index still advances, so each remaining input stays
    // aligned with its own copy mode.
    for (int i = 1; i <= inputs.Size(); ++i) {
      KyrPersistentBody* input = inputs[i];
      if (!input) continue;
      input->CreateCellsRepresentationFromJournal(context, output, journal, spy, true,
                                                  useJournalInfo != 0, copyInputModes[i]);
    }
  }
  // Runs after the inputs have been followed, so the domain cells are added to an output that
  // already holds the cells carried on. From the named level on, the journal and the spy are used
  // for them too.
  if (createDomainCells) {
    if (infraLevel < KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim)
      output->CreateDomainDimAndBorderCellsFromBodyDomains(context);
    else
      output->CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal(context, journal, spy);
  }
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (infraLevel >= KyrOrxVersionLevel_GMTessform_Aster_02 && cellsJournal && journal &&
      spy.IsFollowerOnlyUsingModifyOrdersSet()) {
    // Starts from the output's persistent cells and then takes out those with a view in another
    // body, leaving the ones that the output holds alone.
    KyrTFOHashTable<KyrPersistentCell> own(101);
    output->GetAllCellHTab(own, -1);
    // Walks from the last index to 0 because `Remove` shrinks the table during the walk: the
    // indexes still to visit stay within the smaller size.
    for (int i = own.Size() - 1; i >= 0; --i)
      if (KyrPersistentCell* p = own.Get(i); p && !p->HasOnlyRepresentationInTheBody(output))
        own.Remove(p);
    KyrCellHashTable cells(own.Size() * 2);
    KyrPersistentCell::GetHashTableOfPersistentCellsRepresentation(context, own, output, cells);
    KyrListPtrKyrCell withParents, others;
    KyrTopJournalSpy::GetCreatedCells(journal, withParents, others, true);
    // Created cells are reported as creations elsewhere; left in the table, they would be reported
    // a second time, as modified.
    for (KyrCell* c : withParents) cells.Remove(c);
    for (KyrCell* c : others) cells.Remove(c);
    for (int i = cells.Size() - 1; i >= 0; --i) {
      KyrCell* c = cells.Get(i);
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(c, firsts, 0);
      // A cell with no first object, or one that is its own first object, was not modified from
      // something else. With an item from A to B, B has A as first object and stays; a cell whose
      // search gives back itself is taken out.
      if (firsts.Size() == 0 || firsts.Locate(c)) cells.Remove(c);
    }
    KyrListPtrKyrCell modified = ToList(cells);
    cellsJournal->ReportModificationFromOrxJournal(journal, modified, nullptr, 0, useJournalInfo);
  }
  host_.RecordPersistentBody(output, kCreatedKind);
  return output;
}

// Without a spy -------------------------------------------------------------------------------

KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, unsigned char freeze, unsigned char useJournalInfo,
    unsigned char createDomainCells) {
  // The journal is passed on as it is, since the newer making takes its own copy with the
  // informations kept. `useJournalInfo` and `createDomainCells` have no effect on this way.
  if (host_.GetNewPCellsLevel() >= 1)
    return CreatePersistentBodyFromJournal_V3(body, inputs, copyInputModes, journal, freeze);
  const int infraLevel = LevelOf("KyrPersistentCellInfra");
  // The spy lives for the whole function because it is used again after the making, to transfer
  // the user edges and vertices with what it has been set to follow.
  KyrTopJournalSpy spy(Configuration());
  spy.SetFollowOnlyUsingModifyOrders(true);
  KyrPersistentBody* output = CreatePersistentBodyFromJournal(
      body, inputs, copyInputModes, journal, spy, freeze, useJournalInfo, createDomainCells);
  if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
      cellsJournal && journal) {
    KyrListPtrKyrCell withParents, others;
    KyrTopJournalSpy::GetCreatedCells(journal, withParents, others,
                                      infraLevel >= KyrOrxVersionLevel_JournalSpyOnlyCells);
    // Creations from other cells are reported even when no output was made. Orphans need the
    // output: they are limited to persistent cells whose views lie in it alone.
    cellsJournal->ReportCreationFromOrxJournal(journal, withParents, nullptr, 5, 0, 0, nullptr);
    if (output) ReportOrphanCreations(others, output);
  }
  if (host_.GetHasUserPersistentEdges() && output)
    TransferPersistentEdgeRepresentation(inputs, output, journal, spy);
  if (!output) return nullptr;
  if (host_.GetHasUserPersistentVertices()) {
    // The level that switches to one call for the inputs together differs from the one used by the
    // entry from an operator's result. The older loop here leaves the spy's copy mode untouched.
    if (infraLevel < KyrOrxVersionLevel_GMTessform_Dune_05) {
      for (KyrPersistentBody* input : inputs)
        if (input) TransferPersistentVertexRepresentation(input, output, journal, spy);
    } else {
      TransferPersistentVertexRepresentation(inputs, output, journal, spy, copyInputModes);
    }
  }
  host_.RecordPersistentBody(output, kCreatedKind);
  return output;
}

// Newer way -----------------------------------------------------------------------------------

// Writes, when the host's debug file is subscribed, the inputs' and the body's tags and the
// journal read.
void KyrPersistentOutputBodyMaker::TraceOnDebugFile(KyrBody* body,
                                                    const KyrListPtrKyrPersistentBody& inputs,
                                                    KyrOrxJournalList* journal) {
  // Without a debug file nothing is written and nothing is checked, so the function costs almost
  // nothing in normal use.
  KyrOrxOutput* out = host_.GetDebugFile();
  if (!out) return;
  if (journal) journal->Tass();
  *out << "Infra " << static_cast<const void*>(&host_) << "\n";
  // Tags are separated by commas from the second input on. Inputs with tags 12 and 15 and a body
  // with tag 20 give the text 12,15->20, followed by the journal.
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrBody* inputBody = inputs[i] ? inputs[i]->GetBody(Context()) : nullptr;
    if (!inputBody) KYR_INVALID_DATA();
    if (i > 1) *out << ",";
    *out << KyrPersistentCellTools::TagOf(inputBody);
  }
  *out << "->";
  if (body) *out << KyrPersistentCellTools::TagOf(body) << "\n";
  if (journal) journal->Dump(*out);
  *out << "\n\n";
}

// Makes the output persistent body of `body` and gives every expected cell its persistent cell
// once, item by item of a corrected copy of the journal, then by cloning the views of the
// untouched cells. Cells left over are reported; the error they make reaches the caller after
// the body is recorded and the user cells are transferred.
KyrPersistentBody* KyrPersistentOutputBodyMaker::CreatePersistentBodyFromJournal_V3(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
    KyrOrxJournalList* journal, unsigned char freeze) {
  if (!body) return nullptr;
  TraceOnDebugFile(body, inputs, journal);
  const KyrAutoBaseThreadContext& context = Context();
  // Freezing has to give back the same body: the journal and the table of expected cells speak of
  // this body's cells, and another body would have none of them.
  if (freeze && FreezeKyrBody(body) != body) KYR_INVALID_DATA();
  KyrPersistentBody* output = Factory().CreatePersistentBody(context, body, freeze != 0);
  if (!output) KYR_INVALID_DATA();
  // This table drives the whole making: it starts with the output cells that need a persistent
  // cell, and a cell leaves it when it has been served. What remains at the end was not followed.
  std::unique_ptr<KyrCellHashTable> expected(GetExpectedCellsForReporting(output));
  if (!expected) KYR_INVALID_DATA();

  // The corrections below add and remove items, so they work on a copy and leave the caller's
  // journal as it was. Informations are kept, as they decide between carrying a persistent cell on
  // and making a new one.
  std::unique_ptr<KyrOrxJournalList> read(CopyToRead(journal, true, Configuration()));
  // The items are read as going from input cells to output cells: chains through the
  // operator's working cells are composed first.
  ComposeJournalChains(read.get(), [&](KyrIOrxObject* object) {
    // Tells the composition which objects are proper starting points: things that are not cells,
    // and cells that have a persistent cell in the inputs. With items from F to W and from W to R,
    // where F belongs to an input and W is a working cell, W answers false, and the chain can be
    // read as F to R.
    KyrCell* cell = dynamic_cast<KyrCell*>(object);
    if (!cell) return true;
    KyrListPtrKyrPersistentCell found;
    FindJournalPCellListFromOneCell(inputs, cell, found);
    return found.Size() > 0;
  });
  // These corrections need composed chains, because they look for items that end directly in
  // output cells or start directly at input cells. Run earlier, they would meet the working cells
  // in between.
  UpdateJournalForOutputCellsWithTwoOrders(read.get());
  UpdateJournalForSharedPCellsInInputPBodies(inputs, expected.get(), read.get());

  // Taken now because the two steps below empty the table. The number of persistent cells made is
  // compared with it: 10 expected and 9 made gives a message but does not stop the making.
  const int n = expected->Size();
  // The journal is read first, so that what is left for the next step is mainly the cells that
  // passed through without an item.
  CreatePersistentCellFromJournalOnly(read.get(), inputs, output, *expected);
  CloneViewOfUntouchedPersitentCellFromInputBodies(inputs, output, *expected);

  KyrListPtrKyrPersistentCell made;
  output->GetAllCells(made, -1, nullptr);
  if (made.Size() != n)
    KyrOrxOutput::GetOut()
        << "*** PCell Error : Problem to create JournalPCells of PersitentBody of Body tag"
        << KyrPersistentCellTools::TagOf(body) << "\n";
  // Kept in a variable because the table is freed before the count is used for the last time, at
  // the end of the function.
  const int m = expected->Size();
  if (m != 0) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "*** PCell Error : Problem to create PersitentBody of Body tag"
        << KyrPersistentCellTools::TagOf(body) << "\n";
    for (int i = 0; i < m; ++i)
      out << "*** PCell Error : The cell tag " << KyrPersistentCellTools::TagOf(expected->Get(i))
          << " is not followed." << "\n";
  }
  expected.reset();
  // Cells not followed are a failed check of the platform while the dated switch asks for it;
  // otherwise the invalid-data error reaches the caller once the body is complete.
  if (m != 0 && GetWeekVersioning("SpecialAssert", 99, false)) KyrOrxFatalError("ExpressionCheck:0");

  KyrTopJournalSpy spy(Configuration());
  spy.SetFollowOnlyUsingModifyOrders(true);
  // Both ways read the corrected copy, not the caller's journal, so user edges and vertices follow
  // the same composed chains as the other cells. The copy therefore has to live until this step is
  // over.
  if (host_.GetNewPCellsLevel() < 3) {
    TransferPersistentEdgeRepresentation(inputs, output, read.get(), spy);
    TransferPersistentVertexRepresentation(inputs, output, read.get(), spy, copyInputModes);
  } else {
    TransferUserPersistentCellsRepresentation_V3(inputs, output, read.get());
  }
  read.reset();
  host_.RecordPersistentBody(output, kCreatedKind);
  if (m != 0) KYR_INVALID_DATA();
  return output;
}

// Reads the journal item by item: each item's results that are still expected receive their
// persistent cells by its kind; each served result leaves `expected` exactly once.
void KyrPersistentOutputBodyMaker::CreatePersistentCellFromJournalOnly(
    KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentBody* output, KyrCellHashTable& expected) {
  // No journal means that no cell is served here, and each expected cell is left to the step for
  // untouched cells.
  if (!journal) return;
  journal->Tass();
  // Results are compared with this copy and not with the shrinking table, so that a second item
  // for the same cell is noticed. If R ends two items, the first takes the table from 5 to 4; the
  // second still counts R, removes nothing, and 4 differs from 4 - 1, which raises the error.
  // Tested against `expected`, the second item would pass unseen.
  const KyrCellHashTable atStart = expected;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    // A deletion has no result to serve, and a kept cell is left to the cloning step.
    if (type == KyrOrxJournal::Deletion || type == KyrOrxJournal::Keep) continue;
    KyrListPtrKyrCell results = CellsOf(item->GetLastObjs());
    const KyrListPtrKyrCell sources = CellsOf(item->GetFirstObjs());
    KyrListPtrKyrCell stillExpected;
    for (KyrCell* c : results)
      if (atStart.Locate(c)) stillExpected.Append(c);
    if (stillExpected.Size() == 0) continue;
    // Results that the output does not expect are dropped, since they would upset the count below.
    // Of 3 results with 2 expected, 2 are passed on, and the table has to shrink by exactly 2.
    if (stillExpected.Size() < results.Size()) results = stillExpected;
    const int n = expected.Size();
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    switch (type) {
      case KyrOrxJournal::Modification:
        CreateOrUpdatePersistentCellFromModification(inputs, output, results, sources, info,
                                                     expected);
        break;
      case KyrOrxJournal::Creation:
        CreatePersistentCellFromCreation(inputs, output, results, sources, info, expected);
        break;
      case KyrOrxJournal::Subdivision:
        CreatePersistentCellFromSubdivision(inputs, output, results, sources, info, expected);
        break;
      case KyrOrxJournal::Absorption:
        CreatePersistentCellFromAbsorption(inputs, output, results, sources, info, expected);
        break;
      // An item type without a case serves nothing; as `results` is not empty here, the count
      // below then differs and raises the error.
      default:
        break;
    }
    // Checks each item by itself, so that a maker that leaves a result unserved is caught at the
    // item that caused it and not at the end of the journal.
    if (expected.Size() != n - results.Size()) {
      KyrOrxOutput::GetOut() << "*** PCell Error : Reporting Cell appear twice" << "\n";
      KYR_INVALID_DATA();
    }
  }
}

void KyrPersistentOutputBodyMaker::CreatePersistentCellFromCreation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    const KyrListPtrKyrCell& results, const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
    KyrCellHashTable& expected) {
  // The parents are found once and shared by the results. The list may be empty, which makes the
  // report a creation without parents, so a missing source is no error here.
  KyrListPtrKyrPersistentCell parents;
  FindJournalPCellListFromCellList(inputs, sources, parents);
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  for (KyrCell* c : results) {
    KyrPersistentCell* created = CreateJournalPersistentCell(output, c);
    if (!created || !cellsJournal) continue;
    // The number is passed by address, and a null pointer means no information. The 0 used without
    // an information is therefore not reported as a number.
    const int number = info ? info->GetNumber() : 0;
    cellsJournal->ReportCreation(parents, created, info ? &number : nullptr);
    expected.Remove(c);
  }
}

void KyrPersistentOutputBodyMaker::CreatePersistentCellFromSubdivision(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    const KyrListPtrKyrCell& results, const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
    KyrCellHashTable& expected) {
  // A subdivision has exactly one source. A face cut into 3 gives 3 results and 3 new persistent
  // cells, each reported as modified from the same parents; none of them carries the old
  // persistent cell on.
  if (results.Size() == 0 || sources.Size() != 1) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentCell parents;
  JournalParentsOfOneCell(inputs, sources[1], parents);
  // With no parent there is nothing to be modified from, so no persistent cell is made. The
  // results stay in `expected`, and the count in the caller turns that into an error.
  if (parents.Size() == 0) return;
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  for (KyrCell* c : results) {
    KyrPersistentCell* created = CreateJournalPersistentCell(output, c);
    if (!created || !cellsJournal) continue;
    const int number = info ? info->GetNumber() : 0;
    cellsJournal->ReportModification(parents, created, info ? &number : nullptr);
    expected.Remove(c);
  }
}

void KyrPersistentOutputBodyMaker::CreatePersistentCellFromAbsorption(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    const KyrListPtrKyrCell& results, const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
    KyrCellHashTable& expected) {
  // The mirror of a subdivision: one result, at least one source. A modification with one source
  // and several parents is sent here too, so a single source has to remain valid.
  if (results.Size() != 1 || sources.Size() < 1) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentCell parents;
  FindJournalPCellListFromCellList(inputs, sources, parents);
  // Two sources can stand for the same persistent cell, for instance when it has a view in each of
  // two inputs; without this, that parent would be named twice in the report.
  parents.RemoveDuplicates();
  KyrCell* c = results[1];
  KyrPersistentCell* created = CreateJournalPersistentCell(output, c);
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!created || !cellsJournal) return;
  const int number = info ? info->GetNumber() : 0;
  cellsJournal->ReportModification(parents, created, info ? &number : nullptr);
  expected.Remove(c);
}

// A result modified from one source: with one journal persistent cell of the source, that
// persistent cell carries on (its view in the output becomes the result) unless the item has an
// information, which makes a new persistent cell modified from it. No parent reads as a
// creation, several as an absorption.
void KyrPersistentOutputBodyMaker::CreateOrUpdatePersistentCellFromModification(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    const KyrListPtrKyrCell& results, const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
    KyrCellHashTable& expected) {
  // Checked before either list is indexed. Lists count from 1, so the single elements are at
  // position 1.
  if (results.Size() != 1 || sources.Size() != 1) KYR_INVALID_DATA();
  KyrCell* c = results[1];
  KyrCell* f = sources[1];
  KyrListPtrKyrPersistentCell parents;
  if (f) JournalParentsOfOneCell(inputs, f, parents);
  // The choice depends on the parents and not on the number of sources, which is 1 here. The
  // creation and absorption makers remove the result from `expected` themselves, hence the return
  // straight after each call.
  if (parents.Size() == 0) {
    CreatePersistentCellFromCreation(inputs, output, results, sources, info, expected);
    return;
  }
  if (parents.Size() >= 2) {
    CreatePersistentCellFromAbsorption(inputs, output, results, sources, info, expected);
    return;
  }
  KyrPersistentCell* parent = parents[1];
  if (!parent) KYR_INVALID_DATA();
  // Nothing is reported in this case because no new persistent cell appears: the parent simply
  // gains a view in the output, and the cell is removed from `expected` by hand.
  if (!info) {
    // Edges and vertices take orientation 1. A face takes the one it has in its shell, so that the
    // view agrees with the way the output body uses the face.
    int orientation = 1;
    if (KyrPersistentCellTools::DimensionOf(c) == 2 && output)
      orientation = OrientationInShell(output->GetBody(Context()), c);
    KyrListPtrKyrCell one;
    one.Append(c);
    KyrRawCollint orientations;
    orientations.Append(orientation);
    parent->SetRepresentationInContainerFromList(Context(), output, one, orientations, nullptr, 1);
    expected.Remove(c);
    return;
  }
  // With an information the change has to be visible in the journal, so a new persistent cell
  // stands for the result and the report links it to its one parent with the number.
  KyrPersistentCell* created = CreateJournalPersistentCell(output, c);
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!created || !cellsJournal) return;
  const int number = info->GetNumber();
  cellsJournal->ReportModification(parent, created, &number);
  expected.Remove(c);
}

// A persistent cell whose only cell in an input passed into the output unchanged keeps that
// cell: its view is cloned from the input that owns it when it is the only such cell and one
// input holds it; otherwise a new persistent cell modified from it (and from the cell's other
// journal persistent cells in the inputs) stands for the cell.
void KyrPersistentOutputBodyMaker::CloneViewOfUntouchedPersitentCellFromInputBodies(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrCellHashTable& expected) {
  const KyrAutoBaseThreadContext& context = Context();
  // Borrowed and read through a const pointer, so it must not be freed here. It is looked up
  // instead of `expected`, from which the journal step has already taken cells. A null output ends
  // in the same error as a missing table.
  const KyrCellHashTable* kept =
      output ? output->GetExpectedCellsForReporting_NoDeleteHashTable(context) : nullptr;
  if (!kept) KYR_INVALID_DATA();
  KyrTFOHashTable<KyrPersistentCell> all(101);
  for (KyrPersistentBody* input : inputs) {
    if (!input) KYR_INVALID_DATA();
    input->GetAllCellHTab(all, -1);
  }
  // User edges and vertices are taken out because the newer making transfers them in a step of its
  // own, after this one; left in, they would also be cloned or replaced here.
  for (KyrPersistentEdge* user : host_.GetUserPersistentEdges())
    all.Remove(static_cast<KyrPersistentCell*>(user));
  for (KyrPersistentVertex* user : host_.GetUserPersistentVertices())
    all.Remove(static_cast<KyrPersistentCell*>(user));

  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  KyrListPtrKyrCell done;
  for (int position = 0; position < all.Size(); ++position) {
    KyrPersistentCell* k = all.Get(position);
    if (!k) KYR_INVALID_DATA();
    // The two lists run in parallel: `owners[j]` is the input in which `cells[j]` was found. A
    // cell that two inputs share is entered once, with the first of them as its owner.
    KyrListPtrKyrCell cells;
    KyrListPtrKyrPersistentBody owners;
    for (int i = 1; i <= inputs.Size(); ++i) {
      KyrCell* c = k->GetOnlyRepresentationInContainer(context, inputs[i]);
      if (!c || cells.Locate(c) || (i > 1 && done.Locate(c))) continue;
      cells.Append(c);
      owners.Append(inputs[i]);
    }
    KyrListPtrKyrCell untouched;
    KyrPersistentBody* owner = nullptr;
    for (int j = 1; j <= cells.Size(); ++j) {
      // A cell that the output does not hold was changed or has disappeared, so its follow-up
      // belongs to the journal step and not to this one.
      if (!kept->Locate(cells[j])) continue;
      untouched.Append(cells[j]);
      owner = owners[j];
    }
    for (KyrCell* u : untouched) {
      KyrListPtrKyrPersistentCell parents;
      parents.Append(k);
      // With a single input, `k` is taken as the only parent. With several, another input may hold
      // the same cell under a different persistent cell, and the new one then has to descend from
      // both.
      if (inputs.Size() >= 2)
        for (KyrPersistentBody* input : inputs) {
          KyrPersistentCell* other = GetTheJournalPersistentCellInContainer(*u, *input);
          if (other && !parents.Locate(other)) parents.Append(other);
        }
      // Identity is carried on just when nothing competes for it. If `k` has cell A in one input
      // and B in another and both reach the output, `untouched` has 2 entries, so A and B each get
      // a new persistent cell modified from `k` instead of a clone.
      if (untouched.Size() == 1 && parents.Size() == 1 && owner) {
        k->CloneView(*owner, *output, context);
        expected.Remove(u);
      } else if (KyrPersistentCell* created = CreateJournalPersistentCell(output, u);
                 created && cellsJournal) {
        cellsJournal->ReportModification(parents, created, nullptr);
        expected.Remove(u);
      }
      // Remembers the cell so that a later persistent cell, meeting it in the second or a
      // following input, does not serve it again.
      done.Append(u);
    }
  }
}

// Corrections ---------------------------------------------------------------------------------

// An output cell both created and modified keeps only its modification: the creation items
// ending in it are removed. A creation item of several cells one of which is also modified
// cannot be split and is an error.
void KyrPersistentOutputBodyMaker::UpdateJournalForOutputCellsWithTwoOrders(
    KyrOrxJournalList* journal) {
  if (!journal) return;
  journal->Tass();
  // Left alone, both items would serve the same cell, and the reading would stop because it
  // appears twice. With a creation of R and a modification from F to R, the creation goes and R
  // keeps its link to F.
  KyrCellHashTable modified, created;
  KyrTopJournalSpy::GetOutputModifiedCells(journal, -1, modified);
  KyrTopJournalSpy::GetCreatedCells(journal, -1, created);
  std::vector<KyrOrxJournalItem*> marked;
  for (int i = 0; i < created.Size(); ++i) {
    KyrCell* c = created.Get(i);
    if (!modified.Locate(c)) continue;
    std::vector<KyrOrxJournalItem*> reports;
    // The search also gives items in which the cell is a source, so the type and the presence of
    // the cell among the last objects are both tested before an item is marked.
    journal->SearchReportsAbout(c, &reports);
    for (KyrOrxJournalItem* item : reports) {
      if (!item) KYR_INVALID_DATA();
      if (item->GetType() != KyrOrxJournal::Creation) continue;
      if (item->GetLastObjs().Size() > 1) {
        KyrOrxOutput::GetOut() << "*** PCell Error : Creation order of two cells exist" << "\n";
        KYR_INVALID_DATA();
      }
      if (item->HasLast(c) && std::find(marked.begin(), marked.end(), item) == marked.end())
        marked.push_back(item);
    }
  }
  // Items are removed after the search is over, because the pointers collected from the journal
  // have to stay valid while it runs. An item is marked once, so it is not removed twice.
  for (KyrOrxJournalItem* item : marked) journal->RemoveReport(item);
  journal->Tass();
}

// A persistent cell that several inputs hold, through cells that the operator modified without
// information, is followed by one modification from all its input cells to all their results.
void KyrPersistentOutputBodyMaker::UpdateJournalForSharedPCellsInInputPBodies(
    const KyrListPtrKyrPersistentBody& inputs, const KyrCellHashTable* expected,
    KyrOrxJournalList* journal) {
  if (!expected) KYR_INVALID_DATA();
  if (!journal) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentCell shared;
  // The persistent cells common to the inputs are the difficult ones: followed by separate items,
  // the same persistent cell would be asked to carry on once for each input.
  host_.GetCommonPersistentCells(inputs, shared);
  for (KyrPersistentCell* s : shared) {
    if (!s) KYR_INVALID_DATA();
    KyrListPtrKyrCell cells;
    for (KyrPersistentBody* input : inputs) {
      if (!input) KYR_INVALID_DATA();
      KyrListPtrKyrCell of;
      s->GetRepresentationInContainer(context, input, of);
      cells.Append(of);
    }
    // Inputs can share the cell itself and not just the persistent cell; it then counts once,
    // which matters for the test on two cells further down.
    cells.RemoveDuplicates();
    journal->Tass();
    KyrListPtrKyrCell dropped, targets;
    std::vector<KyrOrxJournalItem*> toReplace;
    for (KyrCell* c : cells) {
      if (!c) KYR_INVALID_DATA();
      if (expected->Locate(c)) continue;
      std::vector<KyrOrxJournalItem*> reports;
      journal->SearchReportsAbout(c, &reports);
      // A cell counts as followed when at least one report modifies, absorbs or subdivides it. One
      // that appears just in creations or deletions does not lead to a result that could carry the
      // persistent cell on.
      bool followed = false;
      for (KyrOrxJournalItem* item : reports) {
        if (!item) KYR_INVALID_DATA();
        const int type = item->GetType();
        if (type == KyrOrxJournal::Modification || type == KyrOrxJournal::Absorption ||
            type == KyrOrxJournal::Subdivision)
          followed = true;
      }
      if (!followed) {
        dropped.Append(c);
        continue;
      }
      for (KyrOrxJournalItem* item : reports) {
        // Items with an information are left in place, because they make a new persistent cell and
        // do not compete for the shared one. Absorptions and subdivisions stay for the same
        // reason.
        if (item->GetType() != KyrOrxJournal::Modification || item->GetAssociatedInfo()) continue;
        KyrListPtrKyrCell lasts = CellsOf(item->GetLastObjs());
        if (lasts.Size() != 1 || item->GetLastObjs().Size() != 1) KYR_INVALID_DATA();
        targets.Append(lasts[1]);
        if (std::find(toReplace.begin(), toReplace.end(), item) == toReplace.end())
          toReplace.push_back(item);
      }
    }
    // Done after the loop because that loop walks over `cells`; removing inside it would disturb
    // the walk.
    for (KyrCell* c : dropped) cells.RemoveValue(c);
    // With one cell left there is no competition, and its own item stays. With A to R1 and B to
    // R2, both without information, `cells` has 2 entries, and the two items are replaced by one
    // from A and B to R1 and R2.
    if (cells.Size() < 2) continue;
    for (KyrOrxJournalItem* item : toReplace) journal->RemoveReport(item);
    journal->Report(KyrOrxJournal::Modification, ObjectsOf(cells), ObjectsOf(targets), nullptr);
    journal->Tass();
  }
}

void KyrPersistentOutputBodyMaker::UpdateJournalForPersistentBodyCreation(
    const KyrListPtrKyrPersistentBody& inputs, const KyrCellHashTable* expected,
    KyrOrxJournalList* journal) {
  // Applies the two corrections in the order used by the newer making, which composes the chains
  // beforehand; a caller of this function has to provide a journal that goes directly from input
  // to output cells.
  UpdateJournalForOutputCellsWithTwoOrders(journal);
  UpdateJournalForSharedPCellsInInputPBodies(inputs, expected, journal);
}

// A result whose dimension is that of none of its item's sources cannot carry a source's
// persistent cell: an item made only of such results becomes a creation; an item with some is
// split into a modification of the others and a creation of them.
void KyrPersistentOutputBodyMaker::UpdateUserJournalForDimensionParadox(
    KyrOrxJournalList* journal) {
  if (!journal) return;
  journal->Tass();
  // The entries are collected first because the loop below removes items and reports new ones,
  // which would disturb a walk along the journal itself. The new items are not visited, and need
  // no visit: the split has already settled them.
  std::vector<KyrOrxJournalItem*> items;
  for (KyrOrxJournal* entry = journal->Next(nullptr); entry; entry = journal->Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    if (!item) KYR_INVALID_DATA();
    items.push_back(item);
  }
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Absorption &&
        type != KyrOrxJournal::Subdivision)
      continue;
    const KyrListPtrKyrCell firsts = CellsOf(item->GetFirstObjs());
    const KyrListPtrKyrCell lasts = CellsOf(item->GetLastObjs());
    // Equal sizes show that the item holds nothing but cells. Something else in it has no
    // dimension to compare, so it is an error and not silently lost in the split.
    if (firsts.Size() != item->GetFirstObjs().Size() || lasts.Size() != item->GetLastObjs().Size())
      KYR_INVALID_DATA();
    // For an item from face F to face R and edge E, the source dimension is 2: R goes to `same`, E
    // to `other`. The item is then replaced by a modification from F to R and a creation of E from
    // F. An item without sources puts its results in `other`.
    KyrListPtrKyrCell other, same;
    for (KyrCell* last : lasts) {
      const int d = KyrPersistentCellTools::DimensionOf(last);
      bool found = false;
      for (KyrCell* first : firsts)
        if (KyrPersistentCellTools::DimensionOf(first) == d) found = true;
      (found ? same : other).Append(last);
    }
    if (other.Size() == 0) continue;
    if (other.Size() == lasts.Size()) {
      // Only the type changes, so the sources and the information stay on the item, and the new
      // persistent cells can still name the sources' persistent cells as parents.
      item->ChangeType(KyrOrxJournal::Creation);
      continue;
    }
    // Each new item gets an information object of its own with the same number. They are built
    // before the old item is removed, while its information can still be read.
    KyrOrxJournalInfo* modificationInfo = nullptr;
    KyrOrxJournalInfo* creationInfo = nullptr;
    if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
      modificationInfo = new KyrOrxJournalInfo(info->GetNumber());
      creationInfo = new KyrOrxJournalInfo(info->GetNumber());
    }
    journal->RemoveReport(item);
    journal->Report(KyrOrxJournal::Modification, ObjectsOf(firsts), ObjectsOf(same),
                    modificationInfo);
    journal->Report(KyrOrxJournal::Creation, ObjectsOf(firsts), ObjectsOf(other), creationInfo);
    // Gives up the reference held since `new`, once the information has been handed to the
    // journal. Doing this before the report would pass on an object that may already be gone.
    if (modificationInfo) modificationInfo->Release();
    if (creationInfo) creationInfo->Release();
    journal->Tass();
  }
}
