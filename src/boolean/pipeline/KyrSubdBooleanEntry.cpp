// The boolean entry points of the toolbox (Union, Inter, Diff, Delta), their volume wrappers and
// the volume core that chooses between the multi-volume pipeline and the cut road.

#include <cmath>
#include <exception>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathScaleStack.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrFaceOrder.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrVqBody.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdErrors.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrTopOpInError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqDomain.h"
#include "KyrCell.h"
#include "KyrGeometricTypes.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

int VolumeBooleanRunning = 0;

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

// The highest dimension among the domains of `body`: 3 as soon as a lump is met, 0 for a null
// or empty body.
int MaxLowDim(KyrBody* body) {
  if (!body) return 0;
  int best = 0;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
    if (!domain) continue;
    const int dimension = domain->GetDimension();
    if (dimension >= 3) return 3;
    if (dimension > best) best = dimension;
  }
  return best;
}

// The level from which a toolbox without volumic simplification takes the pipeline: the
// process-wide override when there is one, else the exported constant; read once.
int NoVolumicSimplifLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_NoVolumicSimplif_NewAlgo");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_NoVolumicSimplif_NewAlgo;
  }();
  return level;
}

// The fast-run context `context` when its status is not 0 (a context of status 0 takes no
// part), else null.
KyrSubdContextForFastRunExt* ActiveContext(KyrSubdContextForFastRunExt* context) {
  return context && context->GetStatus() != KyrFastRunImpossible ? context : nullptr;
}

// Takes `body` out of the factory that holds it.
void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// Whether a volume boolean whose caller made no face ordering holds one all the same: from the
// level at which the face ordering serves the booleans (both the general level and the level the
// volume core reads), when every face of the first body of each operand list lies on a plane.
// The result's faces are then ordered and the result is simplified through the journal, so that
// the faces of the two operands that meet on one plane become one face, the edges left on one
// line one edge, and the vertices between them go; without it the skin groups merge their own
// scars only and two stacked boxes unite into ten faces. The merge of faces on a closed support
// through the journal stops where a turned support's pieces share curves, so operands with such
// faces keep the caller's choice.
bool OrdersByDefault(KyrSoftwareConfiguration* configuration, int level, KyrListPtrKyrBody& l1,
                     KyrListPtrKyrBody& l2) {
  if (!configuration || level < KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans ||
      configuration->GetOrxLevel("") < KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans)
    return false;
  for (KyrListPtrKyrBody* bodies : {&l1, &l2}) {
    KyrVqBody* body = bodies->Size() > 0 ? KyrOrxTopologyImpl::GetImplementVqBody((*bodies)[1])
                                         : nullptr;
    if (!body) return false;
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
    }
  }
  return true;
}

// The volume core: runs the boolean `op` (0 intersection, 1 union, 2 difference, 3 delta) of the
// bodies of `l1` and `l2` in a TRUE session and answers the result, or null when it is empty.
KyrBody* KyrSubdVolumeBoolean(KyrTopologicalOperator* t, KyrListPtrKyrBody& l1,
                              KyrListPtrKyrBody& l2, int op,
                              KyrListPtrDynBoolSharedFaceData* shared) {
  if (!t) KyrSubdBlockThrowInternalError();
  if (op < 0 || op > 3) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = t->GetSoftwareConfiguration();
  KyrOrxJournalList* journal = t->GetJournal();
  KyrFaceOrder* ordering = t->GetFaceOrdering();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder") : 0;
  if (!ordering && journal && OrdersByDefault(configuration, level, l1, l2))
    ordering = t->CreateFaceOrdering();

  // A journal of the run's own, merged into the caller's on every road out.
  KyrOrxJournalList* internal = nullptr;
  if (journal && (level >= KyrOrxVersionLevel_Boolean_AlwaysUseInternalJournal || ordering)) {
    internal = new KyrOrxJournalList(configuration);
    t->SetJournal(internal);
  }
  auto restoreJournal = [&] {
    if (!internal) return;
    journal->InsertJournal(internal);  // the caller's journal owns it from now on
    t->SetJournal(journal);
    internal = nullptr;
  };
  if (ordering && journal) {
    try {
      ordering->Reset();
      KyrBody* first = l1.Size() > 0 ? l1[1] : nullptr;
      KyrBody* second = l2.Size() > 0 ? l2[1] : nullptr;
      if (first && second) {
        ordering->AddInputBody(first);
        ordering->AddInputBody(second);
        auto modifiable = [](KyrBody* body) {
          KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
          return vq && !vq->IsFrozen();
        };
        if (modifiable(first) || modifiable(second)) ordering->Run_IndexingOfInputs();
      }
    } catch (...) {
      restoreJournal();
      throw;
    }
  }

  KyrSubdSession* session = nullptr;
  KyrSubdParameters* p = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  // The faces whose cutting ends in impasses, gathered for the build warnings in warning mode
  // 701. The core owns the array: the warning clears the parameters' reference, the closing
  // session forgets it, and neither deletes it.
  KyrSubdArrayOccurenceP* impasses = nullptr;
  auto dropEmptyImpasses = [&] {
    if (!impasses || impasses->GetCount() != 0) return;
    if (p && p->_FacesWithImpasses == impasses) p->_FacesWithImpasses = nullptr;
    delete impasses;
    impasses = nullptr;
  };
  auto deleteImpasses = [&] {
    if (!impasses) return;
    if (p && p->_FacesWithImpasses == impasses) p->_FacesWithImpasses = nullptr;
    delete impasses;
    impasses = nullptr;
  };
  KyrBody* result = nullptr;
  std::exception_ptr kept;
  auto closeSession = [&](KyrError* error) {
    if (!session) return;
    if (ownCollector && p) p->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    session = nullptr;
  };
  try {
    session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    p = KyrSubdSession::GetParameters();
    if (!p) KyrSubdBlockThrowInternalError();
    if (!p->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      p->_GarbageCollector = ownCollector;
    }
    int allCells = 0;
    t->GetAllCellsExpected(allCells);
    if (allCells == 1) p->_AllCellsExpected = 1;
    VolumeBooleanRunning = 1;
    if (t->GetWarningMode() == 701) {
      impasses = new KyrSubdArrayOccurenceP(4);
      p->_FacesWithImpasses = impasses;
    }
    const KyrSubdOperation remembered = p->_OperationType;
    KyrSubdContextForFastRunExt* context = ActiveContext(p->_ContextForFastRun);
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("NewBuild2"))
      dump->Save(l1.Size() > 0 ? l1[1] : nullptr, l2.Size() > 0 ? l2[1] : nullptr);

    bool pipeline = true;
    if (level < KyrOrxVersionLevel_NewBooleanBuildArchitecture && !context) {
      pipeline = false;
    } else if (t->GetVolumicSimplification() == 0) {
      pipeline = level >= NoVolumicSimplifLevel();
    } else if (op == 3) {
      pipeline = level >= KyrOrxVersionLevel_BooleanDeltaMigration;
    }

    p->_OperationType = static_cast<KyrSubdOperation>(op);
    if (pipeline) {
      result = t->BooleanInternal(l1, l2, shared);
      p->_OperationType = remembered;
      dropEmptyImpasses();
    } else {
      KyrListPtrKyrCell c1, c2, c3;
      result = t->CutBodies(l1, l2, c1, c2, c3);
      p->_OperationType = remembered;
      dropEmptyImpasses();
      auto toggle = [&](KyrListPtrKyrCell& cells) {
        for (int i = 1; i <= cells.Size(); ++i) t->ToggleSelection(cells[i]);
      };
      if (op == 2) {
        toggle(c2);
        toggle(c3);
      } else if (op == 0) {
        toggle(c1);
        toggle(c2);
      } else if (op == 3) {
        toggle(c3);
      }
      result = t->BuildTrimmedBody(result, 0);
    }
    dropEmptyImpasses();
    if (!result) KyrSubdBlockThrowInternalError();
    if (result->GetNbDomains() == 0) {
      // An empty result: no body goes back, and the clean-up below still runs.
      RemoveFromFactory(result);
      result = nullptr;
    }
    VolumeBooleanRunning = 0;
    deleteImpasses();
    closeSession(nullptr);
  } catch (KyrError& error) {
    // The reference goes before the session's parameters do.
    deleteImpasses();
    closeSession(&error);
    VolumeBooleanRunning = 0;
    // Removed once: the result is forgotten as soon as it leaves the factory.
    RemoveFromFactory(result);
    result = nullptr;
    KyrTopOpInError* visible = nullptr;
    if (auto* graph = dynamic_cast<KyrSubdImportGraphIntError*>(&error)) {
      if (graph->GetId() == 0x20004) {
        visible = KyrSubdErrors::CreateVisuError(t->GetFactory(),
                                                 "TopObInBoolIncompleteCut_ERR_4503", graph);
      }
    } else if (auto* position = dynamic_cast<KyrSubdPropagatePositionIntError*>(&error)) {
      if (position->GetId() == 0x20006) {
        visible = KyrSubdErrors::CreateVisuError("TopObInBoolIncompleteCut_ERR_4503", position);
      }
    }
    if (visible) {
      error.Flush();
      visible->SetSource(__FILE__, __LINE__);
      kept = std::make_exception_ptr(*visible);
      delete visible;
    } else {
      error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    }
  } catch (...) {
    deleteImpasses();
    closeSession(nullptr);
    VolumeBooleanRunning = 0;
    restoreJournal();
    delete ownCollector;
    throw;
  }
  restoreJournal();
  delete ownCollector;  // its collected objects go with it
  if (kept) std::rethrow_exception(kept);
  return result;
}

// A volume wrapper: hands one-body lists of `b1` and `b2` to the volume core. An error of the
// platform's class has its text and history written on the trace output and is thrown on.
KyrBody* KyrSubdVolumeWrapper(KyrTopologicalOperator* t, KyrBody* b1, KyrBody* b2, int op,
                              KyrListPtrDynBoolSharedFaceData* shared) {
  KyrListPtrKyrBody l1;
  KyrListPtrKyrBody l2;
  l1.Append(b1);
  l2.Append(b2);
  try {
    return KyrSubdVolumeBoolean(t, l1, l2, op, shared);
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText().c_str() << "\n";
    throw;
  }
}

KyrBody* KyrSubdVolumeUnion(KyrTopologicalOperator* t, KyrBody* b1, KyrBody* b2,
                            KyrListPtrDynBoolSharedFaceData* shared) {
  if (b1 == b2) return b1;
  return KyrSubdVolumeWrapper(t, b1, b2, 1, shared);
}

KyrBody* KyrSubdVolumeInter(KyrTopologicalOperator* t, KyrBody* b1, KyrBody* b2,
                            KyrListPtrDynBoolSharedFaceData* shared) {
  if (shared) KyrSubdBlockThrowInternalError();
  return KyrSubdVolumeWrapper(t, b1, b2, 0, shared);
}

KyrBody* KyrSubdVolumeDiff(KyrTopologicalOperator* t, KyrBody* b1, KyrBody* b2,
                           KyrListPtrDynBoolSharedFaceData* shared) {
  return KyrSubdVolumeWrapper(t, b1, b2, 2, shared);
}

KyrBody* KyrSubdVolumeDelta(KyrTopologicalOperator* t, KyrBody* b1, KyrBody* b2,
                            KyrListPtrDynBoolSharedFaceData* shared) {
  if (shared) KyrSubdBlockThrowInternalError();
  return KyrSubdVolumeWrapper(t, b1, b2, 3, shared);
}

}  // namespace

// Operands that no boolean of the toolbox works on as given are refused here, before the
// activation completes and freezes them: a failure further on would leave them frozen, and an
// answer they gave before (a shell found open, say) could then no longer be given.
namespace {

const char* OperandName(int which) { return which == 1 ? "first operand" : "second operand"; }

[[noreturn]] void RefuseOperand(const char* messageId, const char* entry, int which,
                                const std::string& detail) {
  KyrInputError error(messageId, "KyrTopologicalObjects");
  error.AddParameter(entry);
  error.AddParameter(OperandName(which));
  if (!detail.empty()) error.AddParameter(detail);
  KYR_THROW(error);
}

// The debug capture of an entry: with the debug switch of the entry's name on, both operands go
// into a model dump under that name, before anything else runs.
void CaptureOperands(const char* entry, KyrBody* first, KyrBody* second) {
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(entry)) dump->Save(first, second, "", 1);
}

// A null operand is a call that no correct caller makes: the engine's internal error, whose text
// says which operand of which entry was missing.
void RefuseNullOperands(const char* entry, KyrBody* first, KyrBody* second) {
  if (first && second) return;
  KyrSubdInternalError error(0x2000d);
  error.AddParameter(std::string(entry) + ": the " + OperandName(first ? 2 : 1) + " is null");
  KYR_THROW(error);
}

// The largest coordinate of the vertices of `body`, 0 for a body without vertices.
double LargestCoordinate(KyrBody* body) {
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  double largest = 0;
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i]);
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) continue;
    const KyrMathPoint p = point->GetMathPoint();
    for (double c : {p.GetX(), p.GetY(), p.GetZ()}) largest = std::fmax(largest, std::fabs(c));
  }
  return largest;
}

// Whether every vertex of `body` lies within `bound` of the origin by the body's own box: a
// frozen body keeps its cells and its computed box, which holds them all. False when that tells
// nothing (the body not frozen, its box not computed, or reaching beyond the bound).
bool WithinByItsBox(KyrBody* body, double bound) {
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq || !vq->IsFrozen()) return false;
  KyrMathBox box;
  vq->GetBoundingBox(box);
  if (box.IsEmpty()) return false;
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  for (double c : {low.GetX(), low.GetY(), low.GetZ(), high.GetX(), high.GetY(), high.GetZ()})
    if (!(std::fabs(c) <= bound)) return false;
  return true;
}

// Refuses an operand of another factory (its cells would be linked into this factory's
// result), an operand reaching beyond the model size of the toolbox's factory (the engine's
// tolerances no longer tell its points apart there) and, on the volume road, an operand whose
// lump is bounded by an open shell.
void CheckOperands(KyrTopologicalOperator* t, const char* entry, KyrBody* first, KyrBody* second,
                   bool volumes) {
  KyrGeoFactory* factory = t->GetFactory();
  KyrBody* operands[2] = {first, second};
  for (int which = 1; which <= 2; ++which) {
    KyrBody* body = operands[which - 1];
    if (factory && body->GetFactory() != factory)
      RefuseOperand("BooleanOperandOfAnotherFactory", entry, which, {});
  }
  if (!factory) return;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double bound = tolerance.GetModelSize() + tolerance.GetResolution();
  for (int which = 1; which <= 2; ++which) {
    if (WithinByItsBox(operands[which - 1], bound)) continue;
    const double largest = LargestCoordinate(operands[which - 1]);
    if (largest > bound) {
      RefuseOperand("BooleanOperandBeyondModelSize", entry, which,
                    "coordinate " + std::to_string(largest) + " beyond the model size " +
                        std::to_string(tolerance.GetModelSize()));
    }
  }
  if (!volumes) return;
  for (int which = 1; which <= 2; ++which) {
    KyrBody* body = operands[which - 1];
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!vq) continue;
    // The shells of the lumps: those that are not domains of the body themselves. Only the
    // shells the activation would freeze are asked (a frozen shell would cache its answer).
    KyrSubdArrayVqShellP shells;
    vq->GetShellDomains(shells);
    for (int i = 0; i < shells.GetCount(); ++i) {
      KyrVqShell* shell = shells[i];
      if (shell->IsFrozen()) continue;
      bool ownDomain = false;
      for (int d = 1; d <= body->GetNbDomains() && !ownDomain; ++d)
        ownDomain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(d)) == shell;
      if (!ownDomain && !shell->IsClosed())
        RefuseOperand("BooleanOperandOpenShell", entry, which,
                      "a lump is bounded by an open shell");
    }
  }
}

}  // namespace

// The common frame of the four entry points: a FALSE session around the road, the parameters
// filled by `fill`, a local work-occurrence array, and the caught platform error thrown again
// once the session is closed.
template <class Fill, class Road>
static KyrBody* RunBooleanEntry(Fill&& fill, Road&& road) {
  KyrBody* result = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* savedWork = p ? p->_CurrentOccurences : nullptr;
  std::exception_ptr kept;
  try {
    if (!p) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP work(4);
    p->_CurrentOccurences = &work;
    const bool contextSet = fill(p);
    result = road();
    if (contextSet) p->_ContextForFastRun = nullptr;
    p->_CurrentOccurences = savedWork;
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    if (p) p->_CurrentOccurences = savedWork;
    session->SubdCleaner(&error);
    delete session;
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  } catch (...) {
    if (p) p->_CurrentOccurences = savedWork;
    session->SubdCleaner(nullptr);
    delete session;
    throw;
  }
  if (kept) std::rethrow_exception(kept);
  return result;
}

KyrBody* KyrTopologicalOperator::Union(KyrBody* first, KyrBody* second,
                                       KyrListPtrDynBoolSharedFaceData* shared) {
  CaptureOperands("Union", first, second);
  RefuseNullOperands("Union", first, second);
  const int d1 = MaxLowDim(first);
  const int d2 = MaxLowDim(second);
  CheckOperands(this, "Union", first, second, d1 >= 3 || d2 >= 3);
  return RunBooleanEntry(
      [&](KyrSubdParameters* p) {
        p->_FilteringTools = filteringTools_;
        KyrSubdContextForFastRunExt* context = ActiveContext(context_);
        if (context) p->_ContextForFastRun = context;
        p->_CallingOperator = operatorCaller_ ? operatorCaller_ : this;
        return context != nullptr;
      },
      [&] {
        if (d1 < 3 && d2 < 3) return CompatibleUnion(first, second);
        return KyrSubdVolumeUnion(this, first, second, shared);
      });
}

// The filtering tools that Inter and Diff hand over: from the level of generalized filtering on.
static bool GeneralizedFiltering(KyrTopologicalOperator* t) {
  KyrSoftwareConfiguration* configuration = t->GetSoftwareConfiguration();
  return configuration &&
         configuration->GetOrxLevel("Vb yu v kqgn !") >= KyrOrxVersionLevel_Boolean_GeneralizedFiltering;
}

// What Inter and Diff hand over to their session: the filtering tools from the level of
// generalized filtering on, an active fast-run context, and this toolbox as the caller. Answers
// whether a fast-run context is active.
bool KyrTopologicalOperator::FillInterOrDiffParameters(KyrSubdParameters* p) {
  if (GeneralizedFiltering(this)) p->_FilteringTools = filteringTools_;
  KyrSubdContextForFastRunExt* context = ActiveContext(context_);
  if (context) p->_ContextForFastRun = context;
  p->_CallingOperator = this;
  return context != nullptr;
}

KyrBody* KyrTopologicalOperator::Inter(KyrBody* first, KyrBody* second,
                                       KyrListPtrDynBoolSharedFaceData* shared) {
  CaptureOperands("Inter", first, second);
  RefuseNullOperands("Inter", first, second);
  const int d1 = MaxLowDim(first);
  const int d2 = MaxLowDim(second);
  CheckOperands(this, "Inter", first, second, d1 >= 3 || d2 >= 3);
  if (first == second) return first;  // a body meets itself in the whole of itself
  return RunBooleanEntry(
      [&](KyrSubdParameters* p) { return FillInterOrDiffParameters(p); },
      [&] {
        if (d1 < 3 && d2 < 3) return CompatibleInter(first, second);
        return KyrSubdVolumeInter(this, first, second, shared);
      });
}

KyrBody* KyrTopologicalOperator::Diff(KyrBody* first, KyrBody* second,
                                      KyrListPtrDynBoolSharedFaceData* shared) {
  CaptureOperands("Diff", first, second);
  RefuseNullOperands("Diff", first, second);
  const int d1 = MaxLowDim(first);
  const int d2 = MaxLowDim(second);
  CheckOperands(this, "Diff", first, second, d1 >= 3 || d2 >= 3);
  if (first == second) return nullptr;  // nothing is left: the empty result
  // The scale of the first body's model, for the whole run, failure included.
  KyrGeoFactory* factory = first->GetFactory();
  const KyrTolerance tolerance = factory ? factory->GetTolerance() : KyrTolerance();
  KyrToleranceError(tolerance);
  KyrMathStackScale(tolerance.GetScaleFactor(), this);
  KyrBody* result = nullptr;
  try {
    result = RunBooleanEntry(
        [&](KyrSubdParameters* p) { return FillInterOrDiffParameters(p); },
        [&] {
          if (d1 < 3 && d2 < 3) return CompatibleDiff(first, second);
          return KyrSubdVolumeDiff(this, first, second, shared);
        });
  } catch (...) {
    KyrMathUnstackScale(this);
    throw;
  }
  KyrMathUnstackScale(this);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ResultCompatible")) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(first);
    objects.Append(second);
    objects.Append(result);
    dump->SaveObjects(objects);
  }
  return result;
}

KyrBody* KyrTopologicalOperator::Delta(KyrBody* first, KyrBody* second,
                                       KyrListPtrDynBoolSharedFaceData* shared) {
  CaptureOperands("Delta", first, second);
  RefuseNullOperands("Delta", first, second);
  CheckOperands(this, "Delta", first, second, MaxLowDim(first) >= 3 || MaxLowDim(second) >= 3);
  if (first == second) return nullptr;  // nothing is left: the empty result
  int d1 = 0;
  int d2 = 0;
  return RunBooleanEntry(
      [&](KyrSubdParameters*) {
        d1 = MaxLowDim(first);
        d2 = MaxLowDim(second);
        return false;
      },
      [&] {
        if (d1 < 3 && d2 < 3) return CompatibleDelta(first, second);
        return KyrSubdVolumeDelta(this, first, second, shared);
      });
}
