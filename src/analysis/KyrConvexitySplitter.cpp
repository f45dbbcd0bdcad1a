// The edge convexity splitter: edges cut where the sharpness of their faces' meeting changes.

#include "KyrConvexitySplitter.h"

#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveSharpnessCut.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMetaClass.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSetOfCrvParams.h"
#include "KyrShell.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopSharpnessContexts.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

namespace {
// The level of the duplicate removal of SetEdgesToCheck: the override of
// "ConvexitySplitter_PerfDontCheckDuplicates" when one is set, else the constant.
int PerfDontCheckDuplicatesLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int read = Get_BOO_Versionning_OrxLevel("ConvexitySplitter_PerfDontCheckDuplicates");
    // A reading of -2 stands for no override; every other reading is taken as the level itself.
    return read == -2 ? KyrOrxVersionLevel_ConvexitySplitter_PerfDontCheckDuplicates : read;
  });
}

// Writes the class name and persistent tag of `object` for the messages below, or "NULL" when the
// object or its implementation is missing.
void Name(KyrOrxOutput& out, KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    out << "NULL";
    return;
  }
  out << impl->GetMetaObject()->ClassName() << " " << impl->GetPersistentTag();
}

// Lets a null edge through as null, so callers can look up first and test only the result.
KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }
}  // namespace

// The run extension has to be handed to the base constructor, before this object is complete; it
// is tied to the operator in the body, once both bases are built.
KyrTopEdgeConvexitySplitterOrx::KyrTopEdgeConvexitySplitterOrx(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               KyrBody* body,
                                                               double angularTolerance)
    : KyrTopEdgeConvexitySplitter(factory, data, new KyrSharpnessRunExt(nullptr, nullptr, false),
                                  GetDefaultOperatorId()),
      body_(body),
      tolerance_(angularTolerance) {
  KyrSharpnessRunExt::BindTo(this);
}

// The parameter sets and result lists are owned here. Contexts that were skipped hold null
// entries, which delete accepts.
KyrTopEdgeConvexitySplitterOrx::~KyrTopEdgeConvexitySplitterOrx() {
  ReleaseRunData();
  for (KyrSetOfCrvParams* params : splitParams_) delete params;
  for (KyrListPtrKyrEdge* list : resultEdges_) delete list;
}

KyrTopEdgeConvexitySplitter* KyrCreateEdgeConvexitySplitter(KyrGeoFactory* factory,
                                                            KyrTopData* data, KyrBody* body,
                                                            double angularTolerance) {
  if (!factory || !data || !body) {
    KyrOrxnull("KyrCreateEdgeConvexitySplitter", __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateEdgeConvexitySplitter", "", 0))
    dump->Save(body, nullptr, "", 1);
  // Nothing follows the construction: an error raised by it leaves with the operator's memory
  // already returned, and the caller never sees a half-built operator.
  return new KyrTopEdgeConvexitySplitterOrx(factory, data, body, angularTolerance);
}

const char* KyrTopEdgeConvexitySplitterOrx::GetDefaultOperatorId() {
  return "KyrTopEdgeConvexitySplitter";
}

const char* KyrTopEdgeConvexitySplitterOrx::GetOperatorId() const { return GetDefaultOperatorId(); }

void KyrTopEdgeConvexitySplitterOrx::RequireDefinitionOfInputAndOutputObjects() {
  // The body is declared in copy mode because the run cuts a duplicate of it and leaves the input
  // cells in place.
  AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
  KyrTopEdgeConvexitySplitter::RequireDefinitionOfInputAndOutputObjects();
}

// The duplicator lives only during the run; the parameter sets stay until the operator goes,
// since GetSplitParameters answers from them after the run.
void KyrTopEdgeConvexitySplitterOrx::ReleaseRunData() {
  // Called on each way out of the run after the analysis has begun, and again by the destructor;
  // clearing the pointer keeps the duplicator from being released twice.
  if (duplicator_) duplicator_->Release();
  duplicator_ = nullptr;
}

void KyrTopEdgeConvexitySplitterOrx::SetEdgesToCheck(const KyrListPtrKyrEdge& edges) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("")
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  if (run_) return;
  _ListOfEdgesToCheck = edges;
  // Duplicates are removed only below this level; from it on, the list keeps them as given.
  if (level < PerfDontCheckDuplicatesLevel()) _ListOfEdgesToCheck.RemoveDuplicates();
  // Repeats until no null is left. A list of nulls alone ends up empty, and the run then analyses
  // the whole body, just as if no edge had been given.
  while (_ListOfEdgesToCheck.RemoveValue(nullptr)) {
  }
}

void KyrTopEdgeConvexitySplitterOrx::GetListOfSplitEdges(KyrListPtrKyrEdge& edges) {
  // The edges are appended, one for each context to split, without emptying the list first. An
  // edge with two such contexts therefore appears twice.
  for (int i = 1; i <= contextsToSplit_.Size(); ++i) edges.Append(_ListOfEdges[contextsToSplit_[i]]);
}

void KyrTopEdgeConvexitySplitterOrx::GetListOfResultEdges(KyrEdge* edge, KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  // `contextsToSplit_` holds indices, from 1, into the parallel context lists, so k reaches the
  // edge, its faces, its parameters and its pieces alike. The first context of `edge` with a list
  // gives the answer. In analysis mode that list exists but is empty, since SplitEdges never ran.
  for (int i = 1; i <= contextsToSplit_.Size(); ++i) {
    const int k = contextsToSplit_[i];
    if (_ListOfEdges[k] == edge && resultEdges_[k]) {
      edges = *resultEdges_[k];
      return;
    }
  }
}

void KyrTopEdgeConvexitySplitterOrx::GetSplitParameters(KyrEdge* edge, KyrSetOfCrvParams& params) {
  for (int i = 1; i <= contextsToSplit_.Size(); ++i) {
    const int k = contextsToSplit_[i];
    if (_ListOfEdges[k] != edge || !splitParams_[k]) continue;
    // Parameters are added behind those already in `params`. They come from the analysis, so they
    // are available even when no result body was made.
    for (int j = 1; j <= splitParams_[k]->Size(); ++j) params.Append((*splitParams_[k])[j]);
    return;
  }
}

KyrBody* KyrTopEdgeConvexitySplitterOrx::GetResult() {
  if (analysisOnly_) return nullptr;
  return KyrTopEdgeConvexitySplitter::GetResult();
}

// Collects the sharpness contexts, analyses them, then duplicates the body, cuts the copy and
// fills the journal. Returns 1 when done, which includes a repeated run and the exits without a
// result body, and 0 when the input or result body is missing. Errors pass through to the caller
// once the duplicator is released.
int KyrTopEdgeConvexitySplitterOrx::RunSharpnessOperator() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (run_) {
    out << KyrOrxEndl
        << " * * * WARNING : KyrTopEdgeConvexitySplitterOrx::Run() already performed. * * *"
        << KyrOrxEndl << KyrOrxEndl;
    return 1;
  }
  // Set before any work, so a run that fails also counts as performed: a later call only warns,
  // and SetEdgesToCheck no longer changes the list.
  run_ = true;
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  try {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrTopEdgeConvexitySplitter")) dump->Save(body_);
    // Both calls fill the same four lists, where entry k of each describes one context: an edge,
    // the two faces meeting there and their shell.
    if (_ListOfEdgesToCheck.Size() > 0)
      KyrTopGetSharpnessContextsForEdgesInList(body_, _ListOfEdgesToCheck, _ListOfEdges,
                                               _ListOfFirstFaces, _ListOfSecondFaces,
                                               _ListOfShells);
    else
      KyrTopGetAllEdgeSharpnessContexts(body_, _ListOfEdges, _ListOfFirstFaces,
                                        _ListOfSecondFaces, _ListOfShells);
    // Has to come before the two early exits: analysis mode reports what it finds, and the exit
    // without a split tests the number of contexts it selected.
    AnalyseSharpnessContexts();
    if (analysisOnly_) {
      ReleaseRunData();
      return 1;
    }
    if (noResultIfNoSplit_ && contextsToSplit_.Size() == 0) {
      ReleaseRunData();
      return 1;
    }
    KyrGeoFactory* factory = GetFactory();
    result_ = factory ? factory->CreateBody(1, "KyrTopEdgeConvexitySplitterOrx") : nullptr;
    if (!result_) {
      KyrOrxnull(__FILE__, __LINE__);
      ReleaseRunData();
      return 0;
    }
    SetResult(result_);
    KyrTopData data(GetSoftwareConfiguration());
    // The duplicator maps input cells to their copies. SplitEdges and Journal both look cells up
    // in it, so it must have run before them and is released only after both.
    duplicator_ = result_->CreateSmartDuplicator(body_, data);
    if (duplicator_) {
      duplicator_->TransferTouch(true);
      duplicator_->SetFullDuplication(1);
      duplicator_->Run();
    }
    SplitEdges(data);
    Journal();
    // SplitEdges clears `checkResult_` when a piece fails the check. The error is raised inside
    // the try block, so the duplicator is released before it leaves, and the body is not
    // completed.
    if (checkMode_ && !checkResult_) {
      out << KyrOrxEndl
          << "KyrTopEdgeConvexitySplitterOrx Check with EvalGlobalSharpness before "
             "KyrBody->Completed(...) * * * KO * * *."
          << KyrOrxEndl << KyrOrxEndl;
      KyrVqThrowModelError(KyrVqModelErrorAssertion);
    }
  } catch (...) {
    ReleaseRunData();
    throw;
  }
  ReleaseRunData();
  if (completeResult_ && result_) {
    KyrExtTopOperator* ext = GetTopExtensible(false);
    // Freezing is asked for only when an extension exists and its mode is on; without an extension
    // the body is completed unfrozen.
    const unsigned char freeze = ext && ext->GetFreezeMode() == KyrBodyFreezeMode_On ? 1 : 0;
    KyrTopData data(GetSoftwareConfiguration());
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result_))
      vq->Completed(freeze, "KyrTopEdgeConvexitySplitterOrx", &data);
  }
  return 1;
}

// Finds the cut parameters of each context. Every pass of the loop appends exactly one entry to
// `splitParams_` and one to `resultEdges_`, null where there is nothing to keep, so both stay
// parallel to the context lists. Only contexts with at least one cut enter `contextsToSplit_`.
void KyrTopEdgeConvexitySplitterOrx::AnalyseSharpnessContexts() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int n = _ListOfEdges.Size();
  // One index reads all four lists below, so differing sizes would pair an edge with the faces of
  // another context or run past the end of a list.
  if (_ListOfFirstFaces.Size() != n || _ListOfSecondFaces.Size() != n || _ListOfShells.Size() != n) {
    out << "KyrTopEdgeConvexitySplitterOrx::AnalyseSharpnessContexts()  * * * ERROR * * * : The "
           "vivicity contexts are not consistent :"
        << KyrOrxEndl << "          _ListOfEdgesToCheck.Size() = " << _ListOfEdgesToCheck.Size()
        << KyrOrxEndl << "          _ListOfEdges.Size() = " << n << KyrOrxEndl
        << "          _ListOfFirstFaces.Size() = " << _ListOfFirstFaces.Size() << KyrOrxEndl
        << "          _ListOfSecondFaces.Size() = " << _ListOfSecondFaces.Size() << KyrOrxEndl
        << "          _ListOfShells.Size() = " << _ListOfShells.Size() << KyrOrxEndl;
    KyrVqThrowModelError(KyrVqModelErrorAssertion);
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("")
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  KyrGeoFactory* factory = GetFactory();
  const double r = factory ? factory->GetResolution() : 0.001;
  for (int k = 1; k <= n; ++k) {
    KyrEdge* edge = _ListOfEdges[k];
    KyrFace* f1 = _ListOfFirstFaces[k];
    KyrFace* f2 = _ListOfSecondFaces[k];
    KyrShell* shell = _ListOfShells[k];
    KyrVqEdge* vq = Vq(edge);
    // An incomplete context is skipped, but its null entries must still be appended, or later
    // contexts would read the results of their neighbours.
    if (!vq || !f1 || !f2 || !shell) {
      splitParams_.Append(nullptr);
      resultEdges_.Append(nullptr);
      continue;
    }
    short curveOrientation = 1;
    KyrEdgeCurve* curve = vq->GetCurve(&curveOrientation);
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    vq->GetVertices(&start, &end);
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    vq->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    const short side1 = vq->GetSideOnFace(f1);
    KyrPCurve* pcurve1 = vq->GetGeometryOnFace(f1, side1);
    KyrPCurve* pcurve2 = vq->GetGeometryOnFace(f2, vq->GetSideOnFace(f2));
    // From this level on, a sharpness already stored with a nonzero continuity settles the
    // context: it gets no cut, and the costlier zone computation is spared. It needs both pcurves,
    // since the stored value is looked up by them.
    if (level >= KyrOrxVersionLevel_General_Perfo && pcurve1 && pcurve2) {
      short continuity = 0;
      short convexity = 0;
      if (vq->GetStoredSharpness(pcurve1, pcurve2, side1, &continuity, &convexity) &&
          continuity != 0) {
        splitParams_.Append(nullptr);
        resultEdges_.Append(nullptr);
        continue;
      }
    }
    short orientation1 = 1;
    short orientation2 = 1;
    KyrSurface* s1 = f1->GetSurface(&orientation1);
    KyrSurface* s2 = f2->GetSurface(&orientation2);
    std::unique_ptr<KyrEdgeCurveSharpnessCut> cut(KyrCreateEdgeCurveSharpnessCut(
        factory, configuration, curve, startPoint, endPoint, side1, pcurve1, s1, orientation1,
        pcurve2, s2, orientation2));
    // The tolerance must be set before Run, which prepares the zones walked below.
    cut->SetAngularTol(tolerance_);
    cut->Run();
    const KyrMathPoint p0 = startPoint ? startPoint->GetMathPoint() : KyrMathPoint();
    const KyrMathPoint p1 = endPoint ? endPoint->GetMathPoint() : KyrMathPoint();
    auto* kept = new KyrSetOfCrvParams;
    // Each zone after the first contributes its start as a cut candidate; the start of the first
    // is passed over, as no change of sharpness precedes it. Three zones give two candidates, and
    // SplitEdges then allows for three pieces.
    bool zone = cut->BeginningZone() != 0;
    bool first = true;
    while (zone) {
      if (!first) {
        KyrPointOnEdgeCurve* zoneStart = nullptr;
        cut->GetExtremities(&zoneStart, nullptr);
        KyrCrvParam param;
        if (zoneStart && curve) zoneStart->GetParam(curve->GetCurve(1), param);
        const KyrMathPoint point = zoneStart ? zoneStart->GetMathPoint() : KyrMathPoint();
        // The zone's point is removed from the factory only after its parameter and position have
        // been read.
        if (zoneStart) factory->Remove(zoneStart);
        // A cut must lie at least the resolution away from both ends of the edge, or it would
        // leave a piece shorter than that. Squares are compared to avoid roots: with r = 0.001, a
        // point 0.0005 from an end gives 0.00000025, below 0.000001, and is dropped.
        const bool far = point.SquareDistanceTo(p0) >= r * r && point.SquareDistanceTo(p1) >= r * r;
        // Only the last kept parameter is compared, which catches zones that follow each other at
        // the same place; cutting there twice would ask for an empty piece.
        const bool repeated =
            kept->Size() > 0 && curve->GetCurve(1)->IsEqualForCrvParam(kept->Last(), param);
        if (far && !repeated) kept->Append(param);
      }
      first = false;
      zone = cut->NextZone() != 0;
    }
    // The set is stored even when empty, so null marks a context that was not analysed and an
    // empty set one that needs no cut.
    splitParams_.Append(kept);
    if (kept->Size() == 0) {
      resultEdges_.Append(nullptr);
      continue;
    }
    // The touch is put on the input edge during the analysis, hence before the duplicator runs
    // with touch transfer switched on.
    vq->Touch(body_);
    contextsToSplit_.Append(k);
    // Starts empty; SplitEdges fills it with the pieces on the result body.
    resultEdges_.Append(new KyrListPtrKyrEdge);
  }
}

// Cuts the copies of the selected edges in the result body, using the parameters found on the
// input edges, and records the pieces under the context they came from. In check mode it also
// evaluates the sharpness of the pieces again.
void KyrTopEdgeConvexitySplitterOrx::SplitEdges(const KyrTopData& data) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrEdge* previous = nullptr;
  for (int i = 1; i <= contextsToSplit_.Size(); ++i) {
    const int k = contextsToSplit_[i];
    KyrEdge* edge = _ListOfEdges[k];
    // Contexts of one edge that follow each other lead to a single cut, made with the parameters
    // of the first. The pieces go to that context, which is also the one GetListOfResultEdges
    // meets first.
    if (edge == previous) continue;
    previous = edge;
    auto* copy = duplicator_ ? dynamic_cast<KyrEdge*>(duplicator_->GetDuplicatedCell(edge)) : nullptr;
    auto* f1 = duplicator_ ? dynamic_cast<KyrFace*>(duplicator_->GetDuplicatedCell(_ListOfFirstFaces[k])) : nullptr;
    auto* f2 = duplicator_ ? dynamic_cast<KyrFace*>(duplicator_->GetDuplicatedCell(_ListOfSecondFaces[k])) : nullptr;
    KyrVqEdge* vqCopy = Vq(copy);
    // A missing copy or a frozen edge is reported and skipped without ending the run; its list of
    // pieces stays empty.
    if (!vqCopy || vqCopy->IsFrozen() || !f1 || !f2) {
      out << "KyrTopEdgeConvexitySplitterOrx::SplitEdges()  * * * ERROR * * * : No vivicity "
             "context could be found in the result body for ";
      Name(out, edge);
      out << "." << KyrOrxEndl;
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const KyrSetOfCrvParams& params = *splitParams_[k];
    // One slot more than there are parameters: two cuts leave room for three pieces. Slots that
    // stay null are passed over when the pieces are collected.
    std::vector<KyrEdge*> pieces(params.Size() + 1, nullptr);
    KyrBody* result = result_;
    KyrTopSplitEdge(GetFactory(), result_, copy, params, result, data, 0, nullptr, pieces.data(),
                    1);
    for (KyrEdge* piece : pieces)
      if (piece) resultEdges_[k]->Append(piece);
    if (checkMode_ && resultEdges_[k]->Size() > 0) {
      KyrListPtrKyrFace first;
      KyrListPtrKyrFace second;
      KyrListPtrKyrShell shells;
      KyrTopGetSharpnessContextsForEdge(result_, (*resultEdges_[k])[1], first, second, shells);
      // The check needs one definite shell to evaluate in, so it is made only when the first piece
      // has exactly one context in the result body.
      if (shells.Size() == 1) {
        KyrTopSharpness before;
        for (int j = 1; j <= resultEdges_[k]->Size(); ++j) {
          KyrTopSharpness s;
          unsigned char isStatic = 0;
          Vq((*resultEdges_[k])[j])->EvalGlobalSharpness(tolerance_, f1, f2, s, nullptr,
                                                          shells[1], &isStatic, 1);
          // Two outcomes fail: a sharp piece whose convexity is 0, and two neighbouring sharp
          // pieces of equal convexity, between which the cut separates nothing. A convex piece
          // beside a concave one passes, as does a sharp one beside a piece that is not sharp. The
          // flag is only ever lowered here, so one failure marks the whole run.
          if (s.sharpness == KyrTopSharpness::kSharp && s.convexity == 0) checkResult_ = 0;
          if (j > 1 && s.sharpness == KyrTopSharpness::kSharp &&
              before.sharpness == KyrTopSharpness::kSharp && s.convexity == before.convexity)
            checkResult_ = 0;
          before = s;
        }
      }
    }
  }
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result_)) {
    vq->SetTouched(true);
    result_->CleanTouch();
  }
}

// Reports the copies of the faces on both sides of each selected context as modifications of the
// input faces. It depends on the duplicator for the pairs, so it does nothing once that is
// released, or when no journal is kept.
void KyrTopEdgeConvexitySplitterOrx::Journal() {
  KyrOrxJournalList* journal = GetJournal();
  if (!journal || !duplicator_) return;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int quicker = configuration ? configuration->GetOrxLevel("QuickerJoin")
                                    : KyrSoftwareConfiguration::GetCurrentLevel();
  auto* list = new KyrOrxJournalList(configuration);
  for (int i = 1; i <= contextsToSplit_.Size(); ++i) {
    const int k = contextsToSplit_[i];
    for (KyrFace* face : {_ListOfFirstFaces[k], _ListOfSecondFaces[k]}) {
      KyrCell* copy = duplicator_->GetDuplicatedCell(face);
      // A face can be its own duplicate; from the "QuickerJoin" level on such a pair is left out,
      // while below it the face is reported as modified into itself.
      if (!copy || (copy == face && quicker >= KyrOrxVersionLevel_QuickerJoin)) continue;
      KyrListPtrKyrIOrxObject from;
      KyrListPtrKyrIOrxObject to;
      from.Append(face);
      to.Append(copy);
      list->ReportUnspecModify(from, to);
    }
  }
  journal->InsertJournal(list);
}
