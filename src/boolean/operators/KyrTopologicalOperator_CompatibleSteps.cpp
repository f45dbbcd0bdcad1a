// The steps of the lower-dimension booleans: the piece-by-piece comparison of cells and domains
// on the subdivision engine, the compatible fusion of two bodies and the simplification of the
// fused body.

#include <exception>
#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTouchedGarbageCollector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrShell.h"
#include "KyrFace.h"
#include "KyrTopCompatible.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_Compatible.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// The cached value of "DUMPBOOL": -1 until read, then 0 or 1.
int dumpRequested = -1;

// The level of "Orx_Versionning_BooleanFace_CommonEdge" in `configuration` (0 without one).
int CommonEdgeLevel(KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanFace_CommonEdge")
                       : 0;
}

// Takes `object` out of the factory that holds it (nothing for null or an object outside any
// container).
void RemoveFromFactory(KyrOrxObject* object) {
  KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
  if (container) container->Remove(object);
}

KyrOrxOutput& Trace() { return KyrOrxOutput::GetOut(); }

}  // namespace

int KyrBooleanDumpRequested() {
  if (dumpRequested == -1) {
    // Zero is stored before the debugging test, so a process without debugging also counts as
    // having read the switch and goes on answering 0 until the reset.
    dumpRequested = 0;
    if (KyrOrxDebugAvailable()) dumpRequested = KyrMathDebug::_integerGetEnv("DUMPBOOL") ? 1 : 0;
  }
  return dumpRequested;
}

void KyrBooleanDumpRequestedReset() { dumpRequested = -1; }

KyrSubdOccurence* KyrBooleanGetOccurenceOfCell(KyrVqTopology* cell, KyrVqTopology*& topology) {
  // Set before any test, so every return leaves `topology` defined: null for a null cell, and the
  // cell itself when a null occurrence is answered.
  topology = cell;
  if (!cell) return nullptr;
  if (cell->GetHighDimension() != 0) KyrSubdBlockThrowInternalError();
  switch (cell->GetDimension()) {
    case 2: {
      auto* face = dynamic_cast<KyrVqFace*>(cell);
      return face ? face->GetSubdFace() : nullptr;
    }
    case 3: {
      auto* volume = dynamic_cast<KyrVqVolume*>(cell);
      return volume ? volume->GetSubdVolume() : nullptr;
    }
    case 1: {
      auto* edge = dynamic_cast<KyrVqEdge*>(cell);
      if (!edge || edge->GetSubdEdgesCount() == 0) return nullptr;
      KyrSubdEdge* first = edge->GetSubdEdges()[0];
      if (first && first->IsEC() == KyrSubdBooleanTrue) {
        // The domain replaces the cell only when one is found; an edge curve without a domain
        // leaves `topology` at the edge.
        if (KyrVqTopology* domain = first->RetrieveEdgeDomain()) topology = domain;
      }
      return first;
    }
    case 0: {
      auto* vertex = dynamic_cast<KyrVqVertex*>(cell);
      if (!vertex || vertex->GetSubdVerticesCount() == 0) return nullptr;
      KyrSubdVertex* first = vertex->GetSubdVertices()[0];
      // Any link of the chain from vertex to bounding vertex to edge may be missing. The answer is
      // still the vertex occurrence, and `topology` then stays the vertex.
      KyrSubdBoundingVertex* bounding = first ? first->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      if (edge && edge->IsEC() == KyrSubdBooleanTrue) {
        if (KyrVqTopology* domain = edge->RetrieveEdgeDomain()) topology = domain;
      }
      return first;
    }
    default:
      return nullptr;
  }
}

// ---- The domain road: pieces of cells and domains --------------------------------------------

int KyrTopologicalOperator::CompatibleCellDomain(KyrListPtrKyrCell& c, KyrDomain* d2,
                                                 KyrListPtrKyrCell& rem, KyrListPtrKyrCell& p2,
                                                 KyrListPtrKyrCell& p12, int mode) {
  // Compares the cells of `c` one after another with the cells of `d2`. What is left of `c` goes
  // to `rem`, what is left of `d2` to `p2` and the shared pieces to `p12`. The answer is 0 when
  // nothing was met, 1 when a shared piece was found, and otherwise the relative orientation of
  // two faces that share only an edge.
  KyrGeoFactory* factory = GetFactory();
  KyrVqDomain* second = d2 ? KyrOrxTopologyImpl::GetImplementVqDomain(d2) : nullptr;
  if (!factory || !second) {
    KyrOrxnull();
    return 0;
  }
  const int level = CommonEdgeLevel(GetSoftwareConfiguration());
  // The comparison works on the session of the caller: none is opened here, and without one the
  // answer is 0 with no piece produced.
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) {
    KyrOrxnull();
    return 0;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull();
    return 0;
  }

  const int k1 = c.Size();
  const int k2 = second->GetNbCellUses();
  if (k1 + k2 == 0) return 0;
  // With one side empty there is nothing to compare: the other side's cells are handed on as they
  // are, neither cut nor frozen, and the answer is 0.
  if (k1 == 0) {
    for (int i = 1; i <= k2; ++i) p2.Append(second->GetCell(i));
    return 0;
  }
  if (k2 == 0) {
    rem = c;
    return 0;
  }

  // `c` is still read in the loop below, so `rem`, `p2` and `p12` must be other lists than `c`;
  // emptying an alias here would lose the input.
  rem.RemoveAll();
  p2.RemoveAll();
  p12.RemoveAll();
  const bool dump = KyrBooleanDumpRequested() == 1;
  const KyrSubdBoolean kind = mode ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  // Counted on the input cells and not on the pieces: the orientation over a shared edge is worked
  // out only for a single cell against a single cell, however many pieces the comparison makes of
  // them.
  const bool oneAgainstOne = k1 == 1 && k2 == 1;
  int r = 0;
  // `q1` holds the pieces of the current cell of `c`, and `q2` the pieces of `d2` that wait to be
  // compared. `t2`, made anew for each cell of `c`, holds the pieces of `d2` that already had
  // their turn with this cell.
  KyrListPtrKyrCell q1;
  KyrListPtrKyrCell q2;
  for (int i = 1; i <= k2; ++i) q2.Append(second->GetCell(i));

  for (int i = 1; i <= k1; ++i) {
    q1.Append(c[i]);
    KyrListPtrKyrCell t2;
    // Both queues are served from the front, and the loop ends as soon as either is empty. For `c`
    // = {A} and `d2` = {B1, B2}, A meets B1 first; a remainder A' then meets B2. If nothing
    // remains of A, B2 stays in `q2` untouched.
    while (q1.Size() > 0 && q2.Size() > 0) {
      KyrCell* a = q1[1];
      q1.RemovePosition(1);
      KyrCell* b = q2[1];
      q2.RemovePosition(1);
      KyrVqCell* va = a ? KyrOrxTopologyImpl::GetImplementVqCell(a) : nullptr;
      KyrVqCell* vb = b ? KyrOrxTopologyImpl::GetImplementVqCell(b) : nullptr;
      if (!va || !vb) KyrSubdBlockThrowInternalError();
      KyrVqTopology* ta = nullptr;
      KyrVqTopology* tb = nullptr;
      KyrSubdOccurence* oa = KyrBooleanGetOccurenceOfCell(va, ta);
      KyrSubdOccurence* ob = KyrBooleanGetOccurenceOfCell(vb, tb);
      // Both occurrences must exist and be live before the engine compares them; a cell without an
      // engine occurrence ends in the internal error and not in a silent skip.
      if (!KyrSubdOccurence::IsLive(oa) || !KyrSubdOccurence::IsLive(ob))
        KyrSubdBlockThrowInternalError();

      if (dump) {
        Trace() << "SIMPLIFIED COMPATIBLE DE " << "\n";
        KyrSubdBooleanOperators::HomeMadeDump(a);
        Trace() << "ET DE" << "\n";
        KyrSubdBooleanOperators::HomeMadeDump(b);
      }
      KyrSubdArrayOccurenceP first(4);
      KyrSubdArrayOccurenceP only2(4);
      KyrSubdArrayOccurenceP common(4);
      // The container body must have been set on the session parameters before this call; it is
      // the body in which the two sides are made active.
      KyrVqBody* result = parameters->_ContainerBody;
      if (!result) KyrSubdBlockThrowInternalError();

      // A face goes into a temporary body of its own, so that both faces can be made active
      // in the result body without their other neighbours.
      KyrVqBody* tempBody[2] = {nullptr, nullptr};
      KyrShell* tempShell[2] = {nullptr, nullptr};
      const KyrSubdOccurence* pair[2] = {oa, ob};
      KyrVqCell* cells[2] = {va, vb};
      for (int side = 0; side < 2; ++side) {
        // Cells of another dimension get no temporary body, so their entries in both arrays stay
        // null.
        if (cells[side]->GetDimension() != 2) continue;
        // The face is taken from the engine face when there is one, and from the model cell only
        // as a fallback.
        KyrSubdFaceSurface* engineFace = const_cast<KyrSubdOccurence*>(pair[side])
                                             ->CastToFaceSurface();
        KyrVqFace* face = engineFace ? dynamic_cast<KyrVqFace*>(engineFace->GetClass())
                                     : dynamic_cast<KyrVqFace*>(cells[side]);
        if (!face) KyrSubdBlockThrowInternalError();
        // From this level on the input faces are frozen before the comparison. Below it the pieces
        // that come out are frozen instead, through `freezeEach` further down.
        if (level >= KyrOrxVersionLevel_BooleanFace_ConfusedEdge) face->CompletedFreeze(this);
        KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
        tempBody[side] = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
        if (!tempBody[side]) KyrSubdBlockThrowInternalError();
        tempShell[side] = tempBody[side]->CreateShell(3);
        KyrVqShell* shell = tempShell[side] ? KyrOrxTopologyImpl::GetImplementVqShell(tempShell[side])
                                            : nullptr;
        if (!shell) KyrSubdBlockThrowInternalError();
        shell->AddCell(static_cast<KyrCell*>(face->GetInterface()), 1);
        tempBody[side]->AddDomain(tempShell[side], 3);
      }
      // Both temporary bodies exist only for face against face. In any other pairing the
      // topologies found with the occurrences are used, which for an edge curve is its edge domain
      // and not the edge.
      if (tempBody[0] && tempBody[1]) {
        result->IsActiveBodyForDisjointTopologies(tempBody[0], tempBody[1]);
      } else {
        result->IsActiveBodyForDisjointTopologies(ta, tb);
      }

      // The temporaries leave the factory on every way out.
      auto removeTemporaries = [&] {
        // Null entries belong to sides that are not faces. The conversion and the removal are
        // repeated for each side, so one temporary is enough for this to do its work.
        for (KyrShell* shell : tempShell) {
          if (shell) RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqShell(shell));
        }
        for (KyrVqBody* body : tempBody) RemoveFromFactory(body);
      };
      KyrSubdStatus status = KyrSubdStatusUnset;
      try {
        // The three arrays receive the pieces of `oa` alone, of `ob` alone and of both, in that
        // order; the code below relies on it when it sorts them into the queues.
        status = oa->SimplifiedCompatible(&ob, &first, &only2, &common, kind);
      } catch (...) {
        removeTemporaries();
        throw;
      }
      removeTemporaries();
      // A replaced occurrence is given up here, so nothing after this line may use `oa`; the rest
      // of the step reads only the three arrays.
      if (status == KyrSubdStatusReplaced) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(oa);

      const int m1 = first.GetCount();
      const int m2 = only2.GetCount();
      const int m12 = common.GetCount();
      if (dump) {
        Trace() << "EN SORTIE " << (m1 + m2 + m12) << " CELLULES" << "\n";
        Trace() << m1 << " cellules ds manifold 1" << "\n";
        Trace() << m2 << " cellules ds manifold 2" << "\n";
        Trace() << m12 << " cellules dans 1 inter 2" << "\n";
      }

      // A shared piece settles the answer at 1, and no later pair can change it, since the branch
      // below runs only while `r` is not 1.
      if (m12 >= 1) {
        r = 1;
      } else if (r != 1 && level >= KyrOrxVersionLevel_BooleanFace_CommonEdge && oneAgainstOne &&
                 m1 != 0) {
        // Two pieces that share only an edge: the orientation that makes the edge's two uses
        // run against each other.
        for (int x = 0; x < m1 && r != 1; ++x) {
          // The search stops at the first edge that gives 1. A result of -1 does not stop it, so a
          // later shared edge may still replace that value.
          for (int y = 0; y < m2 && r != 1; ++y) {
            KyrSubdOccurence* px = first[x];
            KyrSubdOccurence* py = only2[y];
            if (!px || !py) continue;
            KyrSubdArrayVqCellP connecting(2);
            px->IsConnectedTo(py, &connecting);
            for (int e = 0; e < connecting.GetCount() && r != 1; ++e) {
              auto* edge = dynamic_cast<KyrVqEdge*>(connecting[e]);
              // The connecting cells need not be edges; those that are not, and pieces that are
              // not faces, say nothing about orientation and are passed over.
              if (!edge) continue;
              auto* fx = dynamic_cast<KyrVqFace*>(px->GetClass());
              auto* fy = dynamic_cast<KyrVqFace*>(py->GetClass());
              if (!fx || !fy) continue;
              // The product compares how the two faces use the edge. With sides 1 and -1 and both
              // geometry orientations 1, r = -(1 * -1 * 1 * 1) = 1: the uses already run against
              // each other. With sides 1 and 1 it gives -1, so one face has to be turned.
              r = -(edge->GetSideOnFace(static_cast<KyrFace*>(fx->GetInterface())) *
                    edge->GetSideOnFace(static_cast<KyrFace*>(fy->GetInterface())) *
                    fx->GetGeometryOrientation() * fy->GetGeometryOrientation());
            }
          }
        }
      }

      const bool freezeEach = level < KyrOrxVersionLevel_BooleanFace_ConfusedEdge;
      // Turns engine pieces into model cells and appends them to a list. A piece without a model
      // cell raises the internal error, and with `live` set a dead piece does too; that test is
      // asked for only on the shared pieces.
      auto take = [&](KyrSubdArrayOccurenceP& pieces, KyrListPtrKyrCell& into, bool live) {
        for (int k = 0; k < pieces.GetCount(); ++k) {
          KyrSubdOccurence* piece = pieces[k];
          if (live && !KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
          KyrVqCell* cell = piece ? piece->GetClass() : nullptr;
          if (!cell) KyrSubdBlockThrowInternalError();
          if (freezeEach) cell->CompletedFreeze(this);
          KyrCell* itf = static_cast<KyrCell*>(cell->GetInterface());
          into.Append(itf);
          if (dump) KyrSubdBooleanOperators::HomeMadeDump(itf);
        }
      };
      // What is left of `a` goes back to the end of `q1` to meet the next waiting piece of `d2`.
      // What is left of `b` is parked in `t2`, so that it does not meet the same cell of `c`
      // again. Shared pieces are final and enter no queue.
      take(first, q1, false);
      take(only2, t2, false);
      take(common, p12, true);
    }
    // The cell of `c` is done: its remaining pieces are final, and `q1` is emptied for the next
    // cell. The parked pieces rejoin `q2` behind those that never had a turn; with B2 waiting and
    // B1' parked, the next cell meets B2 first and then B1'.
    rem.Append(q1);
    q1.RemoveAll();
    q2.Append(t2);
  }
  p2.Append(q2);
  return r;
}

int KyrTopologicalOperator::CompatibleDomainDomain(KyrDomain* d1, KyrListPtrKyrDomain& l2,
                                                   KyrListPtrKyrDomain& n, KyrListPtrKyrCell& c1,
                                                   KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c12,
                                                   int mode) {
  // Takes the cells of `d1` through the domains of `l2` in turn. Domains that meet nothing are
  // rebuilt in `n`; the pieces of the others go to `c2`, and the shared ones to `c12`. `c1` ends
  // with what is left of `d1`, and the answer is the orientation common to the domains met.
  KyrVqDomain* first = d1 ? KyrOrxTopologyImpl::GetImplementVqDomain(d1) : nullptr;
  if (!first) {
    KyrOrxnull();
    return 0;
  }
  // The outputs are emptied before `l2` is read, so `n` must not be the same list as `l2`.
  n.RemoveAll();
  c1.RemoveAll();
  c2.RemoveAll();
  c12.RemoveAll();
  // With no domain to compare, every output stays empty, `c1` included, and the answer is 0.
  if (l2.Size() == 0) return 0;

  KyrListPtrKyrCell c;
  for (int i = 1; i <= first->GetNbCellUses(); ++i) c.Append(first->GetCell(i));
  KyrListPtrKyrDomain w = l2;

  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  KyrVqBody* result = parameters ? parameters->_ContainerBody : nullptr;
  // New domains are created in the container body, so a session with such a body, and an interface
  // on it, is needed before anything is compared.
  if (!result || !result->GetInterface()) {
    KyrOrxnull();
    return 0;
  }
  // Set on the parameters shared by the whole session; this method does not put the former value
  // back.
  parameters->_MergeReportingMode = 1;

  int r = 0;
  while (w.Size() > 0) {
    KyrDomain* d2 = w[1];
    w.RemovePosition(1);
    KyrVqDomain* second = d2 ? KyrOrxTopologyImpl::GetImplementVqDomain(d2) : nullptr;
    if (!second) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrCell rem;
    KyrListPtrKyrCell p2;
    KyrListPtrKyrCell p12;
    const int r2 = CompatibleCellDomain(c, d2, rem, p2, p12, mode);
    // Both tests are needed: two single faces that share only an edge have no shared piece but a
    // non-zero answer, and they count as met.
    if (p12.Size() == 0 && r2 == 0) {
      // Not met: the domain's pieces go into a domain of the result that stands for it.
      KyrDomain* made = result->CreateDomain(second->GetDimension(), 3, 3);
      KyrVqDomain* vq = made ? KyrOrxTopologyImpl::GetImplementVqDomain(made) : nullptr;
      if (!vq) KyrSubdBlockThrowInternalError();
      for (int i = 1; i <= p2.Size(); ++i) vq->AddCell(p2[i], 1);
      n.Append(made);
    } else {
      c2.Append(p2);
      c12.Append(p12);
      if (r2 != 0) {
        // The first domain met fixes the orientation, and each later one must agree. Answers 0, 1,
        // 1 give 1; answers 1 and then -1 contradict each other and raise the internal error.
        if (r == 0) {
          r = r2;
        } else if (r != r2) {
          KyrSubdBlockThrowInternalError();
        }
      }
    }
    // The next domain sees only what the earlier ones left of `d1`. Once nothing is left, the
    // remaining domains come back from CompatibleCellDomain uncut with answer 0, and so go to `n`.
    c = rem;
  }
  c1 = c;
  return r;
}

// ---- The compatible road: fusion and simplification -----------------------------------------

void KyrTopologicalOperator::CompatibleFace(KyrTopData* data, KyrBody* b1, KyrBody* b2,
                                            KyrTopCompatible*& fusion, KyrBody*& result) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* v1 = b1 ? KyrOrxTopologyImpl::GetImplementVqBody(b1) : nullptr;
  KyrVqBody* v2 = b2 ? KyrOrxTopologyImpl::GetImplementVqBody(b2) : nullptr;
  if (!factory || !data || !v1 || !v2) KyrSubdBlockThrowInternalError();
  fusion = nullptr;
  result = nullptr;
  const int level = CommonEdgeLevel(GetSoftwareConfiguration());
  KyrOrxJournalList* journal = data->GetJournal();
  KyrTopCompatible* made = nullptr;
  std::exception_ptr kept;
  try {
    // Both bodies are searched before the operator is created: a domain of dimension 0 on either
    // side raises the internal error, and no fusion is started.
    for (KyrVqBody* body : {v1, v2}) {
      for (int i = 1; i <= body->GetNbDomains(); ++i) {
        KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
        if (domain && domain->GetDimension() == 0) KyrSubdBlockThrowInternalError();
      }
    }
    made = KyrCreateCompatibleForOrx(factory, data, b1, b2);
    if (!made) {
      KyrOrxnull();
    } else {
      // The fusion operator carries no anomaly-report kind of its own (a kind belongs to an
      // anomaly report, not to an operator): nothing to set on it before the run.
      made->EnableCellTracker(true);
      made->Run();
      if (made->GetNumberOfResults() > 1) KyrOrxnull();
      made->BeginningResult();
      // Only the first result is taken, even when the operator has several; with none, `result`
      // stays null and the call still ends normally.
      if (made->NextResult()) result = made->GetResult(journal);
      // Below this level the edges of the fused body are counted as well. An edge with a count of
      // two or less passes; the first one above two ends the search.
      if (result && level < 32000) {
        KyrListPtrKyrCell edges;
        KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(edges, 1);
        for (int i = 1; i <= edges.Size(); ++i) {
          KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
          if (edge && edge->GetNbBoundedCells(result, 0) > 2) {
            KyrOrxnull();
            break;
          }
        }
      }
    }
  } catch (KyrError& error) {
    // A platform error leaves no half-made output: the operator is deleted, a body already
    // obtained leaves the factory, and both outputs are null for the caller.
    delete made;
    made = nullptr;
    if (result) RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqBody(result));
    result = nullptr;
    // The source is set before the exception is captured, because std::current_exception may hold
    // a copy that would miss a later change.
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // Assigned before the error goes on, so the caller's pointer is settled on both ways. After a
  // normal run the operator is not deleted here but passes to the caller.
  fusion = made;
  if (kept) std::rethrow_exception(kept);
}

void KyrTopologicalOperator::BuildSimplification(KyrTopData* data, KyrBody* b1, KyrBody* b2,
                                                 KyrTopCompatible*, KyrBody*& result) {
  // On entry `result` is the fused body, and on a normal return it is a simplified copy. The fused
  // body is copied by a smart duplicator, the copy's edge curves are lightened, Simplify runs on
  // the copy, and the journal is brought up to date along the way.
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* fused = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!factory || !data || !fused) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration();
  const int general = configuration ? configuration->GetOrxLevel("") : 0;
  // The option to leave out the simplification counts only from this level on. `result` then stays
  // the fused body, and the journal gets nothing from this method.
  if (general >= KyrOrxVersionLevel_BooleanFace_NoSimplifOption && GetNoSimplif()) return;

  KyrOrxJournalList* journal = data->GetJournal();
  std::exception_ptr kept;
  try {
    KyrBody* copy = factory->CreateBody(1, "", __FILE__, __LINE__);
    KyrVqBody* copyVq = copy ? KyrOrxTopologyImpl::GetImplementVqBody(copy) : nullptr;
    if (!copyVq) KyrSubdBlockThrowInternalError();
    KyrOrxTouchedGarbageCollector* collector = KyrOrxTouchedGarbageCollector::Create(result);
    try {
      // The touched cells: every face and edge that is not an input cell left as it was.
      KyrListPtrKyrCell faces;
      KyrListPtrKyrCell edges;
      for (short dimension : {short(2), short(1)}) {
        KyrListPtrKyrCell all;
        fused->GetAllCells(all, dimension);
        KyrListPtrKyrCell& into = dimension == 2 ? faces : edges;
        for (int i = 1; i <= all.Size(); ++i) {
          KyrCell* cell = all[i];
          if (journal) {
            KyrListPtrKyrIOrxObject firsts;
            journal->FindFirsts(cell, firsts, 1);
            // A cell whose only origin in the journal is itself came through the fusion unchanged
            // and is left out. Without a journal this cannot be told, so every face and edge is
            // touched.
            if (firsts.Size() == 1 && firsts[1] == cell) continue;
          }
          KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
          if (vq) vq->Touch(result);
          into.Append(cell);
        }
      }

      KyrSmartBodyDuplicator* duplicator = nullptr;
      // Both forms give the duplicator a null journal, since the reports are written by hand
      // below. The cast states the pointer type, so that the journal overload is chosen.
      if (general < KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12) {
        duplicator = copyVq->CreateSmartDuplicator(result, static_cast<KyrOrxJournalList*>(nullptr));
      } else {
        KyrTopData configurationOnly(configuration, nullptr);
        duplicator = copyVq->CreateSmartDuplicator(result, configurationOnly);
      }
      if (!duplicator) KyrSubdBlockThrowInternalError();
      try {
        duplicator->Run();
        if (journal) {
          for (int i = 1; i <= edges.Size(); ++i) {
            KyrCell* edge = edges[i];
            KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(edge);
            KyrCell* image = duplicator->GetDuplicatedCell(edge);
            if (!vq) continue;
            // An edge counted below two is linked to its image. At two or more it is reported
            // deleted only if the first count is lower than the second: counts 2 and 3 give a
            // deletion, counts 2 and 2 give no report.
            if (vq->GetNbBoundedCells(result, 1) < 2) {
              KyrListPtrKyrIOrxObject from;
              KyrListPtrKyrIOrxObject to;
              from.Append(edge);
              if (image) to.Append(image);
              journal->Report(23, from, to);
            } else if (vq->GetNbBoundedCells(result, 0) < vq->GetNbBoundedCells(result, 1)) {
              KyrListPtrKyrIOrxObject deleted;
              deleted.Append(edge);
              journal->ReportDeletion(deleted);
            }
          }
          for (int i = 1; i <= faces.Size(); ++i) {
            KyrListPtrKyrIOrxObject from;
            KyrListPtrKyrIOrxObject to;
            from.Append(faces[i]);
            // A face is reported even when the duplicator has no image for it; the list of new
            // cells is then empty.
            if (KyrCell* image = duplicator->GetDuplicatedCell(faces[i])) to.Append(image);
            journal->Report(23, from, to);
          }
        }
      } catch (...) {
        // The duplicator is released here and the exception goes on to the outer handler, which
        // still has the collector to clean.
        delete duplicator;
        throw;
      }
      delete duplicator;
      // The cleaning comes after the duplicator is gone and before the fused body leaves the
      // factory, on whose cells the marks were set.
      if (collector) collector->Clean();
      delete collector;
      collector = nullptr;
    } catch (KyrError&) {
      if (collector) collector->Clean();
      delete collector;
      throw;
    }

    // The fused body may go only now, as the duplication and the reports above still read its
    // cells. From the next line on `result` names the copy, also when a later step raises an
    // error.
    RemoveFromFactory(fused);
    result = copy;

    if (general < KyrOrxVersionLevel_BooleanWire_SimplifyEdgeCurves) {
      SimplifyCompatibleECrvs(copy, 1);
    } else {
      // The edge curves are about to be changed in place, so a frozen copy is refused outright.
      if (copyVq->IsFrozen()) KyrSubdBlockThrowInternalError();
      KyrListPtrKyrCell all;
      copyVq->GetAllCells(all, 1);
      KyrListPtrKyrCell modifiable;
      for (int i = 1; i <= all.Size(); ++i) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(all[i]);
        if (!edge || edge->IsFrozen()) continue;
        // A frozen edge is left out in any case; a frozen end vertex excludes its edge only under
        // this option.
        if (GetSimplifOnlyModifiable()) {
          KyrVqVertex* start = nullptr;
          KyrVqVertex* end = nullptr;
          edge->GetVerticesImpl(&start, &end);
          if (!start || !end) KyrSubdBlockThrowInternalError();
          if (start->IsFrozen() || end->IsFrozen()) continue;
        }
        modifiable.Append(all[i]);
      }
      KyrSubdBooleanOperators::MergedCurvesSimplify(copy, modifiable, journal, configuration, 1);
    }

    if (journal) {
      KyrListPtrKyrCell all;
      copyVq->GetAllCells(all, 1);
      // Reported before Simplify runs on the copy, so the list describes the edges as they stand
      // after the work on the curves: those that bound more than one cell of the copy.
      for (int i = 1; i <= all.Size(); ++i) {
        KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(all[i]);
        if (edge && edge->GetNbBoundedCells(copy, 0) > 1) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(all[i]);
          journal->ReportDeletion(deleted);
        }
      }
    }
    Simplify(copy);
    if (journal) {
      // Both input bodies are made known to the tools before the journal is netted, and the
      // journal's own Tass comes last.
      KyrTopJournalTools tools(journal, copy, nullptr);
      tools.AddInputCopyBody(b1);
      tools.AddInputCopyBody(b2);
      tools.NetJournal(0);
      journal->Tass();
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  if (kept) std::rethrow_exception(kept);
}

int KyrTopologicalOperator::SimplifyCompatibleECrvs(KyrBody* body, int flag) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrCell* cells = nullptr;
  KyrListPtrKyrCell* selected = nullptr;
  std::exception_ptr kept;
  try {
    // The non-throwing form turns a failed allocation of the list object into the engine error,
    // which the handler below catches; a std::bad_alloc would pass it by.
    cells = new (std::nothrow) KyrListPtrKyrCell();
    if (!cells) KyrSubdBlockThrowInternalError(0x2000d);
    body->GetAllCells(*cells, 1);
    for (int i = 1; i <= cells->Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge((*cells)[i]);
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
      // The edge and both its ends must be free to change: a single frozen one among the three
      // keeps the edge out.
      if (edge->IsFrozen() || start->IsFrozen() || end->IsFrozen()) continue;
      // Only an edge whose curve bounds a loop of the fusion is worth a lighter curve.
      bool onLoop = false;
      KyrSubdArrayMemEdgeP& contents = edge->GetSubdEdges();
      for (int k = 0; k < contents.GetCount() && !onLoop; ++k) {
        KyrSubdEdge* content = contents[k];
        if (!content) KyrSubdBlockThrowInternalError(0x2000d);
        // One engine edge that is an edge curve and has a loop is enough; the search through the
        // other engine edges then stops.
        onLoop = content->IsEC() == KyrSubdBooleanTrue && content->ReturnLoop() != nullptr;
      }
      if (!onLoop) continue;
      if (!selected) selected = new (std::nothrow) KyrListPtrKyrCell();
      if (!selected) KyrSubdBlockThrowInternalError(0x2000d);
      selected->Append((*cells)[i]);
    }
    // The list is made at the first edge that qualifies, so a null list means that there is
    // nothing to simplify and the body is left alone.
    if (selected) SimplifyECrvs(selected, body, flag);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // The error is held back until both lists are freed; deleting a null pointer does nothing, so an
  // early failure needs no test. The answer is always 0, and failures show only as exceptions.
  delete cells;
  delete selected;
  if (kept) std::rethrow_exception(kept);
  return 0;
}
