// The extraction of the fluid regions between two bodies: the regions of space that the
// three-dimensional disconnection finds in no operand volume become the domains of a new body.

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDiscoFluidRegionOp.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVq_NOrx.h"

namespace {

// A shell's state word passes the test in FindLidCells when bit 21 is set, bits 20 and 22 are
// clear, and bits 23 and 24 are both set. For example 0x1A00000 passes, 0x1B00000 fails the masked
// comparison because bit 20 is set, and 0x0A00000 fails because bit 24 is missing.
constexpr uint32_t kLidShellMask = 0x700000;
constexpr uint32_t kLidShellValue = 0x200000;
constexpr uint32_t kLidShellBoth = 0x1800000;

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError(0x2000d);
}

// Inserts into `table` the model edges of the scars of the intersection skins of the components
// of `shell`'s composite shell.
void FindShellEdges(KyrVqShell* shell, KyrCellHashTable* table) {
  // A missing table, composite, skin or model edge goes to KyrOrxnull and is skipped, so the lid
  // search goes on with what is left. A null component or curve in the arrays breaks the engine's
  // own structure and throws instead.
  if (!shell || !table) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
    KyrSubdComponentShell* component = composite->GetComponents()[i];
    ThrowIfNull(component);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!skin) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrSubdArrayEdgeCurveP& curves = skin->GetScar();
    for (int k = 0; k < curves.GetCount(); ++k) {
      KyrSubdEdgeCurve* curve = curves[k];
      ThrowIfNull(curve);
      KyrVqCell* model = curve->GetClass();
      if (!model || !model->GetInterface()) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // The table receives the interface cell, not the model cell, because FindLidCells looks
      // these entries up among the interface cells of the regions.
      table->Insert(static_cast<KyrCell*>(model->GetInterface()));
    }
  }
}

// Fills `lids` with the edges where the regions meet the skins of the second operand `second`:
// the edges of the regions that are also edges of those skins.
void FindLidCells(KyrSubdMultiVolume* second, KyrCellHashTable* lids,
                  KyrSubdArrayVolumeP& regions) {
  // The result is an intersection of two sets: the edges of the regions' model volumes go into
  // regionCells, the scar edges of the second operand go into candidates, and a candidate becomes
  // a lid edge when regionCells holds it too. With region edges {a, b, c} and candidates {b, c,
  // d}, the lids receive b and c.
  KyrCellHashTable regionCells(10);
  KyrCellHashTable candidates(10);
  if (!second || !lids) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < regions.GetCount(); ++i) {
    KyrSubdVolume* region = regions[i];
    ThrowIfNull(region);
    KyrVqVolume* model = region->GetVqVolume();
    // The argument 1 asks for the cells of dimension one, the edges. The returned table belongs to
    // this loop, which copies its entries and then deletes it.
    KyrCellHashTable* edges = model ? model->GetAllCells(1) : nullptr;
    if (!edges) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (int k = 0; k < edges->Size(); ++k) regionCells.Insert(edges->Get(k));
    delete edges;
  }
  KyrSubdArrayVolumeP& volumes = second->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    ThrowIfNull(volume);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int k = 0; domains && k < domains->Size(); ++k) {
      // A volume's domains may hold null entries or domains that are no shells; both are passed
      // over without an error.
      KyrVqShell* shell = (*domains)[k] ? (*domains)[k]->CastToShell() : nullptr;
      if (!shell) continue;
      const uint32_t state = shell->GetStateWord();
      if ((state & kLidShellMask) == kLidShellValue && (state & kLidShellBoth) == kLidShellBoth)
        FindShellEdges(shell, &candidates);
    }
  }
  // The shells that the multi-volume lists directly are taken whatever their state word says; the
  // bit test applies to the shells reached through volumes.
  KyrSubdArrayVqShellP& shells = second->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    FindShellEdges(shells[i], &candidates);
  }
  for (int i = 0; i < candidates.Size(); ++i)
    if (regionCells.Locate(candidates.Get(i))) lids->Insert(candidates.Get(i));
}

// Hands `occurrence` to the session's garbage collector.
void Collect(KyrSubdOccurence* occurrence) {
  if (!occurrence) return;
  KyrSubdOccurence* handed = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed);
}

// Marks the platform error held by `kept` handled: a later stage's error that loses to an
// earlier one.
void FlushKept(const std::exception_ptr& kept) {
  // An exception_ptr gives no direct access to its error, so it is thrown again here to reach
  // Flush. Nothing leaves this function: an error of another type is swallowed, and a null pointer
  // means that the stage did not fail.
  if (!kept) return;
  try {
    std::rethrow_exception(kept);
  } catch (KyrError& error) {
    error.Flush();
  } catch (...) {
  }
}

// Inserts `child` into `parent` and tasses the parent; `child` is then the parent's.
void InsertInto(KyrOrxJournalList* parent, KyrOrxJournalList*& child) {
  // Without a parent the child stays with the caller, whose pointer is left as it was. After an
  // insertion the pointer is null, so the caller's later delete does nothing and the journal is
  // not freed twice.
  if (!parent || !child) return;
  parent->InsertJournal(child);
  child = nullptr;
  parent->Tass();
}

}  // namespace

// Runs in stages inside one engine session: activation, mutual disconnection and positioning,
// extraction of the regions, clean-up of the engine objects, then creation of the domains and the
// optional lid simplification. Platform errors are held rather than thrown at once, so that the
// session is closed and the temporary objects are released before the error reaches the caller. On
// success the caller receives the result body; on a platform error that body is removed from the
// factory first.
KyrBody* KyrTopologicalOperator::FluidRegionExtract(KyrBody* first, KyrBody* second,
                                                    unsigned char regionsOption,
                                                    unsigned char simplifyLids) {
  // 1. Checks.
  if (!first || !second || first == second) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrOrxJournalList* journal = GetJournal();
  KyrVqBody* vq1 = KyrOrxTopologyImpl::GetImplementVqBody(first);
  KyrVqBody* vq2 = KyrOrxTopologyImpl::GetImplementVqBody(second);
  // These stay owned by this function until the clean-up hands them to the collector and nulls the
  // pointers; the deletes near the end cover a run that stopped earlier.
  KyrSubdMultiVolume* mv1 = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* mv2 = new KyrSubdMultiVolume();

  KyrBody* result = nullptr;
  KyrBody* prepared = first;
  bool replaced = false;
  // The stages have journals of their own, inserted into the caller's journal once the stage has
  // gone through. The journal of a failed stage is deleted at the end and its entries never reach
  // the caller.
  KyrOrxJournalList* j1 = nullptr;
  KyrOrxJournalList* j2 = nullptr;
  KyrOrxJournalList* j3 = nullptr;
  KyrCellHashTable* lids = nullptr;
  KyrSubdGarbageCollector* made = nullptr;
  std::exception_ptr kept;

  // 2. The session.
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    // A collector is made only when the session's parameters have none. A non-null `made`
    // therefore means that this call must take it off the parameters again, then flush and delete
    // it.
    if (!parameters->_GarbageCollector) {
      made = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = made;
    }
    parameters->SetConfiguration(configuration);
    result = factory->CreateBody(1, "", __FILE__, __LINE__);
    KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!vqResult) KyrSubdBlockThrowInternalError(0x2000d);
    j1 = new KyrOrxJournalList(configuration);
    parameters->_ContainerBody = vqResult;
    parameters->_Journal = j1;
    if (!vq1 || !vq2) KyrSubdBlockThrowInternalError(0x2000d);
    vq1->CompletedFreeze(this);
    vq2->CompletedFreeze(this);

    // Activation, which may replace the first body by a prepared copy.
    replaced = KyrTopOperator_ActivateBodies(this, prepared, vq1, vq2, j1, 0, 0, 1, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
               prepared != first;
    InsertInto(journal, j1);
    if (!vq1 || !vq2) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrVqBody* body : {vq1, vq2})
      if (body->GetUpwardLinksBody() != body)
        body->EnsureInverseCache(body, "FluidRegionExtract", 0);
    mv1->FillWithBody(vq1);
    mv2->FillWithBody(vq2);

    // Smartification, mutual disconnection and positioning.
    j2 = new KyrOrxJournalList(configuration);
    parameters->_Journal = j2;
    KyrSubdOccurence* working1 = nullptr;
    KyrSubdOccurence* working2 = nullptr;
    mv1->Smartify(mv2, working1, working2);
    // The following steps go on using mv1 and mv2 directly, so Smartify has to answer these same
    // two objects, still live; a substitute counts as an internal error.
    if (working1 != mv1 || working2 != mv2 || !KyrSubdOccurence::IsLive(mv1) ||
        !KyrSubdOccurence::IsLive(mv2))
      KyrSubdBlockThrowInternalError(0x2000d);
    std::exception_ptr positioning;
    {
      KyrSubdArrayIntersectionSkinP skins1(2), skins2(2);
      try {
        mv1->MutualDisconnectShells(mv2);
        mv1->MutuallyPositionSkins(mv2, configuration, skins1, skins2);
        InsertInto(journal, j2);
      } catch (KyrError&) {
        // The error is held so that the clean-up below still runs. Extraction is then skipped,
        // `regions` stays empty, and j2 is not inserted.
        positioning = std::current_exception();
      }
    }

    // The regions.
    KyrSubdArrayVolumeP regions(2);
    std::exception_ptr extraction;
    if (!positioning) {
      j3 = new KyrOrxJournalList(configuration);
      parameters->_Journal = j3;
      KyrDiscoFluidRegionOp* op = KyrCreateDiscoFluidRegionOp(configuration, factory, mv1, mv2);
      if (!op) KyrSubdBlockThrowInternalError(0x2000d);
      if (regionsOption) op->_KeepFirstOperandCells = true;
      KyrListPtrKyrIOrxObject* deleted = nullptr;
      try {
        op->SetResultBody(vqResult);
        op->Run();
        regions.RemoveAllFrom(0);
        // The region pointers are copied out because the operator is deleted before the clean-up
        // and the domain creation use them.
        for (int i = 0; i < op->_ResultVols.GetCount(); ++i) regions.Add(op->_ResultVols[i]);
        deleted = static_cast<KyrListPtrKyrIOrxObject*>(op->GetRemovedGeometry());
        // Deletions have to be reported before the insertion, which nulls j3 when the caller has a
        // journal. The list of removed geometry is owned here and deleted on the ways out below.
        if (deleted && deleted->Size() > 0 && j3) j3->ReportDeletion(*deleted);
        InsertInto(journal, j3);
        parameters->_Journal = nullptr;
      } catch (KyrTopOpIntError& error) {
        // A not-yet-built error keeps its identity and leaves at once for the outer handler.
        // Another error of this type is flushed and replaced by the incomplete-cut error, which is
        // held until after the clean-up.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          delete deleted;
          delete op;
          throw;
        }
        error.Flush();
        KyrOrxOutput::GetOut() << "BadErr thrown in KyrDisconnectEngine"
                               << "\n";
        KyrOrxOutput::GetOut() << "Flushing to throw a 'IncompleteCut' error instead"
                               << "\n";
        extraction = std::make_exception_ptr(
            KyrTopOpInError("TopObInBoolIncompleteCut_ERR_4503", "KyrTopologicalObjects"));
      } catch (KyrError&) {
        extraction = std::current_exception();
      }
      delete deleted;
      delete op;
      // The lid edges must be found now: FindShellEdges reads the composite shells, which the
      // clean-up destroys next. A null `lids` later means that no simplification runs.
      if (!extraction && simplifyLids) {
        lids = new KyrCellHashTable(10);
        FindLidCells(mv2, lids, regions);
      }
    }

    // Clean-up of the engine: the composites go, the regions give their model volumes.
    KyrListPtrKyrCell regionVolumes;
    std::exception_ptr cleanup;
    try {
      if (KyrSubdOccurence::IsLive(mv1)) mv1->DestroyComposites(KyrSubdBooleanFalse);
      if (KyrSubdOccurence::IsLive(mv2)) mv2->DestroyComposites(KyrSubdBooleanFalse);
      for (int i = 0; i < regions.GetCount(); ++i) {
        KyrSubdVolume* region = regions[i];
        ThrowIfNull(region);
        region->DestroyComposites(KyrSubdBooleanFalse);
        KyrVqVolume* volume = region->GetVqVolume();
        if (!volume || !volume->GetInterface()) KyrSubdBlockThrowInternalError(0x2000d);
        // The interface cells of the regions are gathered before the working multi-volumes are
        // destroyed; the domain creation works from this list.
        regionVolumes.Append(static_cast<KyrCell*>(volume->GetInterface()));
      }
      // Each working multi-volume is destroyed (its engine volumes go, its shells let go of
      // them) before it goes to the collector.
      KyrSubdMultiVolume* gone1 = mv1;
      KyrSubdMultiVolume* gone2 = mv2;
      // The members are nulled before Destroy is called, so the deletes at the end of the function
      // cannot touch these objects again, even when Destroy throws.
      mv1 = mv2 = nullptr;
      gone1->Destroy();
      gone2->Destroy();
      Collect(gone1);
      Collect(gone2);
    } catch (KyrError&) {
      cleanup = std::current_exception();
    }
    // The first failing stage wins: positioning, then extraction, then the clean-up.
    if (positioning) {
      // If positioning and clean-up both failed, the clean-up error is flushed and the positioning
      // error goes on. The comparison keeps the winning error from being flushed when both
      // pointers hold the same one.
      if (cleanup != positioning) FlushKept(cleanup);
      std::rethrow_exception(positioning);
    }
    if (extraction || cleanup) {
      // The regions will not become domains any more, so they go to the collector. The positioning
      // branch needs no such loop, as no region exists there yet.
      for (int i = 0; i < regions.GetCount(); ++i) {
        ThrowIfNull(regions[i]);
        Collect(regions[i]);
      }
      if (extraction && cleanup && extraction != cleanup) FlushKept(cleanup);
      std::rethrow_exception(extraction ? extraction : cleanup);
    }

    // The domains of the result, then the lid simplification.
    KyrTopData data;
    GetTopData(data);
    KyrRawCollint orientations;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(result, regionVolumes, orientations, nullptr, data);
    if (!tool) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSimplifyOperator* simplify = nullptr;
    KyrOrxJournalList* j4 = nullptr;
    try {
      tool->Run();
      // The tool may answer a body of its own; when it answers null, the body created at the start
      // remains the result.
      if (KyrBody* domains = tool->GetResult()) result = domains;
      if (lids) {
        simplify = new KyrSimplifyOperator(factory, &data);
        j4 = new KyrOrxJournalList(configuration);
        parameters->_Journal = j4;
        if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ResultBeforeLidSimplification"))
          dump->Save(result);
        simplify->SetBody(result);
        simplify->SimplifyByCells(lids);
        simplify->Run();
        InsertInto(journal, j4);
      }
    } catch (...) {
      // The parameters may still point to j4, so the journal is taken off them before j4 is
      // deleted.
      parameters->_Journal = nullptr;
      tool->Release();
      delete simplify;
      delete j4;
      throw;
    }
    parameters->_Journal = nullptr;
    tool->Release();
    delete simplify;
    delete j4;
    // The own collector is detached before the session is cleaned and deleted, and it is flushed
    // after the session has gone.
    if (made) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    if (made && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    // The error is kept instead of thrown on, so control falls through to the common release
    // below, which also serves the successful run.
    kept = std::current_exception();
  } catch (...) {
    if (made && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    delete made;
    delete lids;
    delete j1;
    delete j2;
    delete j3;
    throw;
  }

  // 4. What the call made for itself.
  if (replaced && prepared) RemoveBody(prepared);
  if (journal) journal->Tass();
  if (made) {
    made->Flush();
    delete made;
  }
  delete lids;
  delete j1;
  delete j2;
  delete j3;
  // Multi-volumes that never reached the clean-up.
  delete mv1;
  delete mv2;

  // 5. The answer.
  if (kept) {
    // The caller gets no body on failure, so the result body is taken out of the factory before
    // the held error is raised again.
    if (result) RemoveBody(result);
    std::rethrow_exception(kept);
  }
  return result;
}
