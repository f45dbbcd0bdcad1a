// The lower-dimension booleans: union, intersection, difference and symmetric difference of two
// bodies of which neither holds a volume domain. Two roads: the domain road compares each domain
// of the first body with the domains of the second piece by piece on the subdivision engine and
// assembles the result domain by domain; the compatible road fuses both bodies with the
// compatible-fusion operator and keeps the faces of the fused body that the operation wants.

#include "KyrTopologicalOperator_Compatible.h"

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopCompatible.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

// The operations, with the codes of the boolean's session parameters.
constexpr int kInter = 0;
constexpr int kUnion = 1;
constexpr int kDiff = 2;
// A symmetric difference stays on the domain road at every level, and the switch there handles it
// in its default branch.
constexpr int kDelta = 3;

// Whether `body` is null or holds no domain.
bool NoDomain(KyrBody* body) { return !body || body->GetNbDomains() == 0; }

// Null goes in and null comes out, so a caller has to rule out a null body before it uses the
// result.
KyrVqBody* VqOf(KyrBody* body) {
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

// Takes `object` out of the factory that holds it (nothing for null or an object outside any
// container).
void RemoveFromFactory(KyrOrxObject* object) {
  KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
  if (container) container->Remove(object);
}

// Removes a piece the operation drops: out of its factory once nothing uses it any more. A cell
// that an operand still holds stays, so that dropping a piece never damages an operand.
void RemovePiece(KyrCell* cell) {
  // The use count decides: a piece that some domain or operand still uses is left alone. A caller
  // that takes cells out of a domain must therefore do so before it calls this.
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (vq && vq->GetUseCount() == 0) RemoveFromFactory(vq);
}

KyrOrxOutput& Trace() { return KyrOrxOutput::GetOut(); }

void DumpBody(const char* title, KyrBody* body) {
  Trace() << title << "\n";
  KyrSubdBooleanOperators::HomeMadeDump(body);
}

// A new domain of `body` of `dimension` holding `cells` with the orientations `orientation`
// gives them; added to the body with location 3 when `add`.
KyrDomain* MakeDomain(KyrVqBody* body, short dimension, const KyrListPtrKyrCell& cells,
                      short (*orientation)(KyrCell*, int), int factor, bool add) {
  // Cell lists count from 1. `factor` is only handed on to `orientation`, so it has no effect
  // together with `One`.
  KyrDomain* domain = body->CreateDomain(dimension, 3, 3);
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= cells.Size(); ++i) vq->AddCell(cells[i], orientation(cells[i], factor));
  // Without `add` the domain is made but not yet listed in the body. The caller must add it later,
  // as the union and the symmetric difference do once all domains of the first body are through.
  if (add) body->AddDomain(domain, 3);
  return domain;
}

short GeometryOrientation(KyrCell* cell, int factor) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq) KyrSubdBlockThrowInternalError();
  // The factor turns the stored orientation: a cell with -1 and factor -1 enters the domain with
  // 1, and with factor 1 it keeps -1.
  return static_cast<short>(vq->GetGeometryOrientation() * factor);
}

short One(KyrCell*, int) { return 1; }

KyrListPtrKyrCell Single(KyrCell* cell) {
  KyrListPtrKyrCell list;
  list.Append(cell);
  return list;
}

// Reports the deletion of every cell of `cells` in `journal` (nothing for none).
void ReportDeleted(KyrOrxJournalList* journal, const KyrListPtrKyrCell& cells) {
  if (!journal || cells.Size() == 0) return;
  KyrListPtrKyrIOrxObject deleted;
  // The journal takes a list of general objects, so the cells are copied into one before the
  // single report.
  for (int i = 1; i <= cells.Size(); ++i) deleted.Append(cells[i]);
  journal->ReportDeletion(deleted);
}

// The orientation of `cell` in the first domain of `body` that holds it (1 when none does).
int OrientationInBody(KyrVqBody* body, KyrCell* cell) {
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
    short orientation = 1;
    // A rank of 0 means that the domain does not hold the cell. The search then goes on, with the
    // orientation set back to 1 for the next domain.
    if (domain && domain->GetCellRank(cell, &orientation) != 0) return orientation;
  }
  return 1;
}

// Whether the edge `cell` of `body` bounds exactly one face of it (each use counted).
bool BoundsOneFace(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // With uses counted, an edge that one face uses twice, such as the seam of a closed face, gives
  // 2 and is not taken for a border edge.
  return vq && vq->GetNbBoundedCells(body, 1) == 1;
}

// Traces the entry of the union, intersection or difference.
void EntryTrace(const char* name, KyrBody* b1, KyrBody* b2) {
  if (KyrBooleanDumpRequested() != 1) return;
  Trace() << "\n";
  Trace() << name << " body1=" << static_cast<const void*>(b1)
          << " body2=" << static_cast<const void*>(b2) << "\n";
  Trace() << "\n";
}

}  // namespace

// ---- Entry members ---------------------------------------------------------------------------

KyrBody* KyrTopologicalOperator::CompatibleUnion(KyrBody* first, KyrBody* second) {
  EntryTrace("Union", first, second);
  // The answer here is the other operand itself, not a copy, so the caller may get back a body it
  // already owns. With two empty operands it gets `second`.
  if (NoDomain(first)) return second;
  if (NoDomain(second)) return first;
  return CompatibleRun(first, second, kUnion);
}

KyrBody* KyrTopologicalOperator::CompatibleInter(KyrBody* first, KyrBody* second) {
  EntryTrace("Inter", first, second);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull();
    return nullptr;
  }
  // A null operand is tested apart from one without domains because a failed creation ends
  // differently: here it throws, below it calls KyrOrxnull and returns null.
  if (!first || !second) {
    KyrBody* empty = factory->CreateBody(1, "", __FILE__, __LINE__);
    if (!empty) KyrSubdBlockThrowInternalError();
    return empty;
  }
  if (NoDomain(first) || NoDomain(second)) {
    KyrBody* empty = factory->CreateBody(1, "", __FILE__, __LINE__);
    if (!empty) KyrOrxnull();
    return empty;
  }
  return CompatibleRun(first, second, kInter);
}

KyrBody* KyrTopologicalOperator::CompatibleDiff(KyrBody* first, KyrBody* second) {
  EntryTrace("Diff", first, second);
  // This test comes first, so two empty operands give back `first`. Taking nothing away leaves the
  // first operand itself as the answer, not a copy.
  if (NoDomain(second)) return first;
  // A first operand without domain: nothing to take anything from, the same answer as the
  // union's check gives.
  if (NoDomain(first)) return second;
  // The difference dumps its operands here, before the road is chosen. The domain road leaves its
  // own operand dump out for this operation so that they are not printed twice.
  if (KyrBooleanDumpRequested() == 1) {
    Trace() << "AVANTOPERATION"
            << "\n";
    KyrSubdBooleanOperators::HomeMadeDump(first);
    KyrSubdBooleanOperators::HomeMadeDump(second);
  }
  return CompatibleRun(first, second, kDiff);
}

KyrBody* KyrTopologicalOperator::CompatibleDelta(KyrBody* first, KyrBody* second) {
  if (NoDomain(first)) return second;
  if (NoDomain(second)) return first;
  return CompatibleRun(first, second, kDelta);
}

// Chooses the road, runs it and finishes the result as every operation does.
KyrBody* KyrTopologicalOperator::CompatibleRun(KyrBody* first, KyrBody* second, int operation) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanFace_CommonEdge") : 0;
  KyrBody* result = nullptr;
  KyrBody* duplicate = nullptr;
  std::exception_ptr kept;
  // The fusion road treats whatever is neither union nor intersection as a difference, so a
  // symmetric difference must not be sent there, whatever the level.
  if (operation != kDelta && level >= KyrOrxVersionLevel_BooleanFace_ThroughCompatible) {
    result = CompatibleThroughFusion(first, second, operation, level, kept);
  } else {
    result = CompatibleByDomains(first, second, operation, level, duplicate, kept);
    if (!result && !kept) return nullptr;  // the difference's result body could not be made
  }

  if (operation == kUnion && KyrBooleanDumpRequested() == 1 && result)
    DumpBody("APRES SIMPLIFY", result);
  // The duplicate that the activation made goes before a failure is thrown on, for every
  // operation, so that a failed call leaves nothing of its own in the factory.
  if (duplicate && (operation == kInter || operation == kDiff || kept)) {
    RemoveBody(duplicate);
    // Cleared so that the removal after the freeze does not take the same body out twice. A union
    // or symmetric difference that succeeded still holds its duplicate until then.
    duplicate = nullptr;
  }
  // The roads hand their KyrError back instead of throwing it, which lets the duplicate be removed
  // first. The same error goes on from here.
  if (kept) std::rethrow_exception(kept);
  // The fusion road can return neither a result nor a kept error, for example when its result body
  // could not be made. That case becomes an error here.
  if (!result) KyrSubdBlockThrowInternalError();
  if (GetFreezeResultBody() != 0) VqOf(result)->CompletedFreeze(this);
  if (duplicate) RemoveBody(duplicate);
  return result;
}

// ---- The domain road --------------------------------------------------------------------------

KyrBody* KyrTopologicalOperator::CompatibleByDomains(KyrBody* b1, KyrBody* b2, int operation,
                                                     int level, KyrBody*& duplicate,
                                                     std::exception_ptr& kept) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const bool dump = KyrBooleanDumpRequested() == 1;
  KyrVqBody* v1 = VqOf(b1);
  KyrVqBody* v2 = VqOf(b2);
  KyrBody* operand = b1;
  // The faces that the filtering tools mark keep their mark on the copy the activation may make.
  const int contactKey =
      filteringTools_ ? static_cast<int>(filteringTools_->GetContactAttributeKey()) : 0;
  const int replaced = KyrTopOperator_ActivateBodies(
      this, operand, v1, v2, GetJournal(), contactKey, GetAttributeKeyForFaceVsVolPosition(), 1,
      nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  // Only a body that differs from the one passed in is recorded as the duplicate. This keeps the
  // caller's own first body from being removed at the end of the run.
  if (replaced == 1 && operand != b1) duplicate = operand;
  b1 = operand;

  if (dump && operation != kDiff) {
    Trace() << "AVANTOPERATION"
            << "\n";
    KyrSubdBooleanOperators::HomeMadeDump(b1);
    KyrSubdBooleanOperators::HomeMadeDump(b2);
  }

  KyrBody* result = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* resultVq = VqOf(result);
  if (!resultVq) {
    if (operation != kDiff) KyrSubdBlockThrowInternalError();
    KyrOrxnull();
    // CompatibleRun returns at once on a null result without a kept error, so the duplicate has to
    // go here.
    if (duplicate) RemoveBody(duplicate);
    duplicate = nullptr;
    return nullptr;
  }

  KyrSubdSession* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  try {
    if (!p) KyrSubdBlockThrowInternalError();
    // A collector is lent only when the parameters have none. It must be taken out of them before
    // the session closes and deleted after that, on the normal path and in both handlers.
    if (!p->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      p->_GarbageCollector = ownCollector;
    }
    if (!b1 || !b2) KyrSubdBlockThrowInternalError();
    p->_ContainerBody = resultVq;
    p->_Journal = GetJournal();
    p->SetConfiguration(operation == kDiff ? GetSoftwareConfiguration() : GetConfig());
    p->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) p->_FaceReportingMode = -1;
    if (operation == kUnion || operation == kDiff) p->_FilteringTools = filteringTools_;

    // The lists hold the domains still to be compared. `pending1` loses one per turn, while
    // `pending2` is replaced after each turn of a union or symmetric difference and stays the same
    // for the other two operations.
    KyrListPtrKyrDomain pending1;
    KyrListPtrKyrDomain pending2;
    for (int i = 1; i <= b1->GetNbDomains(); ++i) pending1.Append(b1->GetDomain(i));
    for (int i = 1; i <= b2->GetNbDomains(); ++i) pending2.Append(b2->GetDomain(i));
    while (resultVq->GetNbDomains() > 0) resultVq->RemoveDomain(resultVq->GetDomain(1), 0);

    while (pending1.Size() > 0) {
      KyrDomain* d1 = pending1[1];
      pending1.RemovePosition(1);
      KyrVqDomain* first = d1 ? KyrOrxTopologyImpl::GetImplementVqDomain(d1) : nullptr;
      if (!first) KyrSubdBlockThrowInternalError();
      const short dimension = first->GetDimension();
      KyrListPtrKyrDomain unmet;
      KyrListPtrKyrCell c1;
      KyrListPtrKyrCell c2;
      KyrListPtrKyrCell c12;
      // The switch reads `c1` as the pieces of `d1` alone, `c2` as those of the second body alone
      // and `c12` as the common ones. `r` is the factor for the orientation of the `c2` pieces in
      // a union; 0 together with an empty `c12` means that `d1` met nothing.
      const int r = CompatibleDomainDomain(d1, pending2, unmet, c1, c2, c12, 0);

      switch (operation) {
        case kUnion:
          if (c12.Size() == 0 && r == 0) {
            bool split = false;
            if (level >= KyrOrxVersionLevel_BooleanFace_CommonEdge) {
              // Rank 0 marks a cell that `d1` does not hold, so one such piece is enough to split.
              // With f1 from `d1` and two new pieces f2 and f3, the result gets three domains of
              // one cell each; with f1 alone it gets one domain.
              for (int i = 1; i <= c1.Size() && !split; ++i) split = first->GetCellRank(c1[i]) == 0;
            }
            if (split) {
              for (int i = 1; i <= c1.Size(); ++i)
                MakeDomain(resultVq, dimension, Single(c1[i]), GeometryOrientation, 1, true);
            } else if (c1.Size() > 0) {
              MakeDomain(resultVq, dimension, c1, GeometryOrientation, 1, true);
            }
          } else {
            // The merged domain is not added yet, because a later domain of the first body may
            // still meet it and make it grow.
            KyrDomain* merged = MakeDomain(resultVq, dimension, c1, GeometryOrientation, 1, false);
            KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(merged);
            // A piece of the second body is turned by `r` to agree with the first: orientation 1
            // with `r` -1 is added as -1.
            for (int i = 1; i <= c2.Size(); ++i) vq->AddCell(c2[i], GeometryOrientation(c2[i], r));
            for (int i = 1; i <= c12.Size(); ++i)
              vq->AddCell(c12[i], GeometryOrientation(c12[i], 1));
            // Merged domains go back among the pending ones. If A1 and A2 of the first body both
            // touch B, then A1 and B merge first, A2 is compared with that merged domain, and a
            // single domain comes out.
            unmet.Append(merged);
          }
          pending2 = unmet;
          break;
        case kInter:
          if (c12.Size() == 0 && r != 1) {
            for (int i = unmet.Size(); i >= 1; --i)
              RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqDomain(unmet[i]));
          } else {
            // Contact without a common piece (`r` is 1 and `c12` is empty) also comes this way. It
            // makes no domain, so nothing is added to the result for this turn.
            KyrDomain* common =
                c12.Size() > 0 ? MakeDomain(resultVq, dimension, c12, One, 1, false) : nullptr;
            for (int i = 1; i <= c1.Size(); ++i) RemovePiece(c1[i]);
            for (int i = 1; i <= c2.Size(); ++i) RemovePiece(c2[i]);
            if (common) resultVq->AddDomain(common, 3);
          }
          break;
        case kDiff:
          for (int i = 1; i <= c2.Size(); ++i) RemovePiece(c2[i]);
          for (int i = 1; i <= c12.Size(); ++i) RemovePiece(c12[i]);
          // Each remaining piece gets a domain of its own with orientation 1, whether or not it
          // touches its neighbours.
          for (int i = 1; i <= c1.Size(); ++i)
            MakeDomain(resultVq, dimension, Single(c1[i]), One, 1, true);
          for (int i = unmet.Size(); i >= 1; --i) {
            KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(unmet[i]);
            if (!vq) continue;
            // The walk runs from the last cell to the first because each removal shortens the list
            // that `k` counts in.
            for (int k = vq->GetNbCellUses(); k >= 1; --k) {
              KyrCell* cell = vq->GetCell(k);
              // The cell must leave the domain before RemovePiece sees it, since that call passes
              // over a cell whose use count is not 0.
              vq->RemoveCell(cell, 0);
              RemovePiece(cell);
            }
            RemoveFromFactory(vq);
          }
          break;
        default:  // kDelta
          // Pieces of the first body are final at once, as its domains are not compared with each
          // other.
          for (int i = 1; i <= c1.Size(); ++i)
            MakeDomain(resultVq, dimension, Single(c1[i]), One, 1, true);
          for (int i = 1; i <= c2.Size(); ++i)
            unmet.Append(MakeDomain(resultVq, dimension, Single(c2[i]), One, 1, false));
          for (int i = 1; i <= c12.Size(); ++i) RemovePiece(c12[i]);
          pending2 = unmet;
          break;
      }
    }
    if (operation == kUnion || operation == kDelta) {
      // What is still pending has been compared with every domain of the first body and is now
      // final, so it joins the result here.
      for (int i = 1; i <= pending2.Size(); ++i) resultVq->AddDomain(pending2[i], 3);
    }

    if (dump) DumpBody(operation == kUnion ? "AVANT SIMPLIFY" : "APRES COMPATIBLE", result);
    if (operation == kUnion && level < KyrOrxVersionLevel_BooleanFace_CommonEdge) {
      // Below the common-edge level the union is simplified while the session is still open. From
      // that level on it happens after the session has closed, further down, so one union is not
      // simplified in both places.
      Simplify(result);
      if (dump) DumpBody("APRES SIMPLIFY", result);
    }
    // The lent collector leaves the parameters before the session is cleaned, as it is flushed and
    // deleted separately afterwards.
    if (ownCollector && p->_GarbageCollector == ownCollector) p->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    if (ownCollector && p && p->_GarbageCollector == ownCollector) p->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    try {
      // The operands are cleaned only after the session is gone, and before the result body is
      // removed.
      KyrSubdBooleanCleaner(v1, v2, 1, this, nullptr, 1);
    } catch (KyrError&) {
      // The cleaner's own failure is dropped: the first error is the one to report.
    }
    // A failed call leaves no result body of its own behind.
    RemoveFromFactory(resultVq);
    result = nullptr;
    error.SetSource(__FILE__, __LINE__);
    // The source is set on the error before it is captured. CompatibleRun throws it on once the
    // duplicate is out of the factory.
    kept = std::current_exception();
  } catch (...) {
    // An exception of another type is not kept but thrown on from here. The code after the try
    // block is then skipped, so this handler has to flush and delete the collector itself.
    if (ownCollector && p && p->_GarbageCollector == ownCollector) p->_GarbageCollector = nullptr;
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    if (ownCollector) {
      ownCollector->Flush();
      delete ownCollector;
    }
    throw;
  }
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }

  if (operation == kUnion && !kept && level < KyrOrxVersionLevel_BooleanFace_ThroughCompatible &&
      level >= KyrOrxVersionLevel_BooleanFace_CommonEdge) {
    try {
      if (level >= KyrOrxVersionLevel_BooleanFace_ConfusedEdge) {
        SimplifyCompatibleECrvs(result, 1);
        if (KyrOrxJournalList* journal = GetJournal()) {
          KyrListPtrKyrCell edges;
          resultVq->GetAllCells(edges, 1);
          KyrListPtrKyrCell shared;
          for (int i = 1; i <= edges.Size(); ++i) {
            KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
            // An edge between two faces of the result counts 2 and is reported as deleted; a
            // border edge counts 1 and is left out. The edges are gathered before Simplify changes
            // the body.
            if (edge && edge->GetNbBoundedCells(result, 0) > 1) shared.Append(edges[i]);
          }
          ReportDeleted(journal, shared);
        }
      }
      Simplify(result);
    } catch (KyrError& error) {
      RemoveFromFactory(resultVq);
      result = nullptr;
      error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    }
  }
  return result;
}

// ---- The compatible road ----------------------------------------------------------------------

KyrBody* KyrTopologicalOperator::CompatibleThroughFusion(KyrBody* b1, KyrBody* b2, int operation,
                                                         int level, std::exception_ptr& kept) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrOrxJournalList* journal = GetJournal();
  const bool dump = KyrBooleanDumpRequested() == 1;
  const bool journalInter = level >= KyrOrxVersionLevel_BooleanFace_JournalInter;

  // These pointers are declared outside the try block so that the lines after the handler can
  // release them both on success and after a KyrError.
  KyrTopData* data = nullptr;
  KyrTopCompatible* fusion = nullptr;
  KyrOrxJournalList* ownJournal = nullptr;  // made when the toolbox has none
  KyrOrxJournalList* fusionJournal = nullptr;
  KyrOrxHashTable* used = nullptr;
  KyrTopToolsCreateDomains* tool = nullptr;
  KyrBody* fused = nullptr;
  KyrBody* result = nullptr;
  try {
    if (operation == kUnion) {
      data = new KyrTopData(configuration, journal);
      CompatibleFace(data, b1, b2, fusion, fused);
      if (fused && level >= 32000) {
        KyrListPtrKyrCell edges;
        VqOf(fused)->GetAllCells(edges, 1);
        for (int i = 1; i <= edges.Size(); ++i) {
          KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
          // One edge where three or more faces meet is enough, so KyrOrxnull is called at most
          // once for the body.
          if (edge && edge->GetNbBoundedCells(fused, 0) > 2) {
            KyrOrxnull();
            break;
          }
        }
      }
      BuildSimplification(data, b1, b2, fusion, fused);
      result = fused;
      // The body now belongs to `result`. Clearing `fused` keeps the handler from removing the
      // same body twice.
      fused = nullptr;
    } else {
      KyrOrxJournalList* j = journal;
      if (!j) {
        // With a journal of its own the code below can report without testing for null. Those
        // reports are discarded with it at the end.
        j = ownJournal = new KyrOrxJournalList(configuration);
      }
      // The fusion writes to a separate journal here, so its intermediate items can be searched
      // for origins without landing in the toolbox journal. An intersection below the journal
      // level lets the fusion write straight into `j`.
      if (operation == kDiff || journalInter) fusionJournal = new KyrOrxJournalList(configuration);
      data = new KyrTopData(configuration, fusionJournal ? fusionJournal : j);
      CompatibleFace(data, b1, b2, fusion, fused);
      if (!fused) KyrSubdBlockThrowInternalError();
      KyrVqBody* fusedVq = VqOf(fused);
      KyrOrxJournalList* q = fusionJournal ? fusionJournal : j;
      if (dump) q->Dump(Trace());

      KyrListPtrKyrCell keptFaces;
      KyrRawCollint orientations;
      KyrListPtrKyrCell dropped;
      KyrListPtrKyrCell faces;
      fusedVq->GetAllCells(faces, 2);
      if (operation == kInter) {
        int counts[2][4] = {};
        VqOf(b1)->GetCellNumbers(&counts[0][0], &counts[0][1], &counts[0][2], &counts[0][3]);
        VqOf(b2)->GetCellNumbers(&counts[1][0], &counts[1][1], &counts[1][2], &counts[1][3]);
        // The table gets one and a half times the sum of the counts, rounded down: counts adding
        // up to 29 give 87 / 2 = 43.
        used = new KyrOrxHashTable(3 * (counts[0][1] + counts[0][2] + counts[1][1] + counts[1][2]) /
                                   2);
      }
      for (int i = 1; i <= faces.Size(); ++i) {
        KyrCell* face = faces[i];
        KyrListPtrKyrIOrxObject firsts;
        q->FindFirsts(face, firsts, 2);
        // A face that no item traces is its own first: the fusion took it over unchanged from
        // the operand that holds it (a face of the second operand apart from the first is no
        // part of the difference).
        KyrListPtrKyrIOrxObject origins = firsts;
        // `origins` is a copy, so the face added to it does not show up in `firsts`. The
        // difference reports `firsts`, which stays empty for a face that no item traces.
        if (origins.Size() == 0) origins.Append(face);
        KyrCell* in1 = nullptr;
        KyrCell* in2 = nullptr;
        for (int k = 1; k <= origins.Size(); ++k) {
          KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(origins[k]);
          if (!cell || cell->GetDimension() != 2) continue;
          // Origins that are not faces are passed over above. When several origins lie in the same
          // operand, the last one found is the one kept in `in1` or `in2`.
          KyrCell* itf = static_cast<KyrCell*>(cell->GetInterface());
          if (cell->IsInside(b1, nullptr, 1)) in1 = itf;
          if (cell->IsInside(b2, nullptr, 1)) in2 = itf;
        }
        if (operation == kInter) {
          // An intersection keeps a face that goes back to both operands. One made from f1 of `b1`
          // and f2 of `b2` stays; one that goes back to f1 alone does not.
          if (in1 && in2) {
            if (journalInter) {
              KyrListPtrKyrIOrxObject from;
              KyrListPtrKyrIOrxObject to;
              from.Append(in1);
              from.Append(in2);
              to.Append(face);
              j->ReportUnspecModify(from, to);
            }
            // The consumed faces are noted so that, at the journal level, operand faces missing
            // from this table can be reported as deleted at the end.
            used->Insert(in1);
            used->Insert(in2);
            keptFaces.Append(face);
            // `orientations` runs parallel to `keptFaces`, so both must grow together, one entry
            // per face.
            orientations.Append(OrientationInBody(fusedVq, face));
          } else if (!journalInter) {
            // At the journal level nothing is gathered here, because deletions are then worked out
            // from the faces and edges of the operands after the result is built.
            dropped.Append(face);
          }
        } else if (!in2) {
          keptFaces.Append(face);
          orientations.Append(OrientationInBody(fusedVq, face));
          KyrListPtrKyrIOrxObject to;
          to.Append(face);
          j->ReportUnspecModify(firsts, to);
        }
      }
      if (operation == kInter) {
        ReportDeleted(j, dropped);
      } else {
        KyrListPtrKyrCell faces2;
        // A difference keeps no face that goes back to the second operand, so all faces of that
        // operand are reported as deleted.
        VqOf(b2)->GetAllCells(faces2, 2);
        ReportDeleted(j, faces2);
      }

      result = factory->CreateBody(1, "", __FILE__, __LINE__);
      if (!result) {
        KyrOrxnull();
      } else {
        tool = KyrCreateTopCreateDomains(result, keptFaces, orientations, nullptr, *data);
        if (!tool) KyrSubdBlockThrowInternalError();
        tool->Run();
        // The domains were built while `data` still held the fusion's journal. From here on it
        // holds `j`, so that is the journal it carries into the simplification below.
        data->SetJournal(j);

        if (KyrOrxCellTrackerImp* tracker = fusion ? fusion->CreateCellTracker() : nullptr) {
          try {
            KyrListPtrKyrCell edges;
            VqOf(result)->GetAllCells(edges, 1);
            // For a difference the table is made only now and holds edges alone. An intersection
            // made its table before the face loop, and it already holds faces.
            if (operation == kDiff) used = new KyrOrxHashTable(3 * edges.Size() / 2);
            for (int i = 1; i <= edges.Size(); ++i) {
              KyrCell* edge = edges[i];
              if (!BoundsOneFace(edge, result)) continue;
              // An edge that was a border in the fused body did not become one through dropped
              // faces, so below the journal level it gets no item.
              if (operation == kInter && !journalInter && BoundsOneFace(edge, fused)) continue;
              KyrListPtrKyrCell sources;
              tracker->GetSource(edge, b1, fused, sources);
              tracker->GetSource(edge, b2, fused, sources);
              KyrListPtrKyrIOrxObject from;
              for (int k = 1; k <= sources.Size(); ++k) {
                // The source is noted before the unchanged edge is skipped below; otherwise such
                // an edge would be reported as deleted afterwards.
                used->Insert(sources[k]);
                from.Append(sources[k]);
              }
              // An edge that is its own single source came through unchanged, so there is no
              // modification to report.
              if (operation == kDiff && sources.Size() == 1 && sources[1] == edge) continue;
              KyrListPtrKyrIOrxObject to;
              to.Append(edge);
              j->ReportUnspecModify(from, to);
            }
            if (operation == kDiff) {
              for (KyrBody* body : {b1, b2}) {
                KyrListPtrKyrCell cells;
                VqOf(body)->GetAllCells(cells, 1);
                KyrListPtrKyrCell gone;
                for (int i = 1; i <= cells.Size(); ++i) {
                  // Only border edges of the operands count as gone. An edge between two faces of
                  // its operand is passed over even if the result does not use it.
                  if (!used->Locate(cells[i]) && BoundsOneFace(cells[i], body))
                    gone.Append(cells[i]);
                }
                ReportDeleted(j, gone);
              }
            }
          } catch (...) {
            // The tracker is known only inside this block, so it must be deleted before the error
            // moves on to the outer handler.
            delete tracker;
            throw;
          }
          delete tracker;
        }

        // The fused body has to last until here, since the tracker and the border test above both
        // read it.
        RemoveFromFactory(VqOf(fused));
        fused = nullptr;
        tool->Release();
        tool = nullptr;
        VqOf(result)->CompletedFreeze(this);

        if (operation == kInter && journalInter) {
          KyrListPtrKyrCell gone;
          for (short dimension : {short(1), short(2)}) {
            for (KyrBody* body : {b1, b2}) {
              KyrListPtrKyrCell cells;
              VqOf(body)->GetAllCells(cells, dimension);
              for (int i = 1; i <= cells.Size(); ++i) {
                if (used->Locate(cells[i])) continue;
                // Every unused face counts as gone, but an unused edge does so only if it was a
                // border of its operand. A face of `b1` without a counterpart in `b2` is thus
                // reported here.
                if (dimension == 2 || BoundsOneFace(cells[i], body)) gone.Append(cells[i]);
              }
            }
          }
          ReportDeleted(j, gone);
        }
        BuildSimplification(data, b1, b2, fusion, result);
      }
    }
  } catch (KyrError& error) {
    // Nothing made here stays in the factory after a failure.
    if (fused) RemoveFromFactory(VqOf(fused));
    if (result) RemoveFromFactory(VqOf(result));
    fused = nullptr;
    result = nullptr;
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // The tool is still set here only when an error came between its creation and its release above.
  if (tool) tool->Release();
  delete fusion;
  delete fusionJournal;
  delete ownJournal;
  delete data;
  delete used;
  return result;
}
