// Touch-down of edges, wires and skins on the shell: each edge of a chain is laid down on the
// faces of the shell it touches (the bounding edge's own touch-down), the faces met at the far
// end of an edge are proposed first to the next edge, and the whole candidate set is the
// fallback. Also the shell's projection report.

#include <memory>

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWithinResolution.h"
#include "SubdTracesInNOrx.h"

namespace {

// The 3D box of an engine box; none raises the internal error.
KyrMathBox MathBoxOf(KyrSubdBoundingBox* box) {
  // A UV box has to be turned into a 3D one by computation; any other box hands over its XYZ box
  // directly. A null box falls through both choices and reaches the error below.
  KyrSubdBoundingBoxUV* uv = box ? box->CastToBoxUV() : nullptr;
  KyrSubdBoundingBoxXYZ* xyz = uv ? uv->ComputeBoxXYZ() : box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}

// A face can sit in several shells at once, so this asks whether the given shell is one of its
// owners, not whether it is the sole one. Find gives an index, hence the test against zero.
bool BelongsTo(KyrSubdBoundingFace* face, const KyrVqShell* shell) {
  return face->GetUpwardTopology().Find(shell) >= 0;
}

// Removes from `faces` every face held by `used`, the others keeping their order.
void RemoveUsed(KyrSubdArrayBoundingFaceP& faces, const KyrSubdArrayBoundingFaceP& used) {
  // The walk goes backwards so that a removal shifts only entries already examined. With faces A,
  // B, C and B used, index 1 is removed, C moves down to 1, and the loop goes on at 0 without
  // missing anything.
  for (int i = faces.GetCount() - 1; i >= 0; --i)
    if (used.Find(faces[i]) >= 0) faces.RemoveByIndex(i);
}

// The target is emptied before the source is read, so the two must be different arrays.
void CopyInto(KyrSubdArrayBoundingFaceP& target, const KyrSubdArrayBoundingFaceP& source) {
  target.Reset();
  for (int i = 0; i < source.GetCount(); ++i) target.Add(source[i]);
}

const char* const kStars =
    "*************************************************************************************";

// The banner of a chain whose edges do not follow each other.
void PrintBrokenChain(KyrSubdArrayEdgeP& edges, KyrSubdEdge* current, KyrSubdEdge* next) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const char* const blanks =
      "                                                                               ";
  out << kStars << KyrOrxEndl << kStars << KyrOrxEndl;
  out << "***" << blanks << "***" << KyrOrxEndl;
  out << "***  Error in KyrVqShell::TouchDownTopology : les free edges ne se suivent pas !"
      << KyrOrxEndl;
  // Each edge line is printed only if the edge has a cell to give its tag; a null edge or one
  // without a cell is passed over, so the banner can be printed for an incomplete chain.
  if (KyrVqEdge* cell = current ? current->GetVqEdge() : nullptr)
    out << "***  Current Edge     : tag = " << static_cast<unsigned int>(cell->GetTag())
        << KyrOrxEndl;
  if (KyrVqEdge* cell = next ? next->GetVqEdge() : nullptr)
    out << "***  Next Edge in set : tag = " << static_cast<unsigned int>(cell->GetTag())
        << KyrOrxEndl;
  out << "***" << KyrOrxEndl;
  out << "  Complete set of edges given in input :" << KyrOrxEndl;
  for (int i = 0; i < edges.GetCount(); ++i)
    if (KyrVqEdge* cell = edges[i] ? edges[i]->GetVqEdge() : nullptr)
      out << "***  E _ " << static_cast<unsigned int>(cell->GetTag()) << KyrOrxEndl;
  out << "***" << blanks << "***" << KyrOrxEndl;
  out << kStars << KyrOrxEndl << kStars << KyrOrxEndl << KyrOrxEndl;
}

// The candidate faces of the shell: all its faces without given faces; below `threshold` a copy
// of the given faces; otherwise the given faces that belong to the shell.
void FillCandidates(KyrVqShell* shell, KyrSubdArrayBoundingFaceP* given, int level, int threshold,
                    int count, KyrSubdArrayBoundingFaceP& faces) {
  // Nothing here empties `faces` first: a caller that refills an array has to reset it before the
  // call, as the retry loop does.
  if (!given) {
    shell->GetCopyOfFaces(faces);
    return;
  }
  // From the threshold on, a count of zero means that no given face belongs to the shell, so the
  // scan is skipped. Below the threshold the shell is not consulted and the loop runs as usual.
  if (count <= 0 && level >= threshold) return;
  for (int i = 0; i < given->GetCount(); ++i) {
    KyrSubdBoundingFace* face = (*given)[i];
    if (!face) KyrSubdBlockThrowInternalError();
    // Duplicates in the given array are kept. The caller's candidate count includes them too, so
    // both numbers stay comparable.
    if (level < threshold || BelongsTo(face, shell)) faces.Add(face);
  }
}

// The intersection edge made for an edge already lying on the shell, appended to `found`;
// TRUE, or FALSE when the lying edge's face is outside the given faces.
KyrSubdBoolean TouchDownLyingEdge(KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge* liedOn,
                                  KyrSubdArrayBoundingFaceP* given, int level,
                                  KyrSubdOperation operation, KyrSubdArrayVqVertexP* vertices,
                                  KyrSubdArrayIntersectionVertexP* intersectionVertices,
                                  KyrSubdArrayOccurenceP& found) {
  if (!KyrSubdOccurence::IsLive(liedOn)) KyrSubdBlockThrowInternalError();
  // Without given faces there is nothing to restrict, and the intersection edge is made wherever
  // the lying edge is.
  if (given) {
    KyrSubdArrayFaceP further(2);
    KyrSubdFace* container = liedOn->RetrieveContainerFace(&further);
    // The lying edge must have a live container and at most one further face; more than that
    // raises the error instead of choosing among them.
    if (further.GetCount() > 1 || !KyrSubdOccurence::IsLive(container))
      KyrSubdBlockThrowInternalError();
    auto inGiven = [given](KyrSubdFace* face) {
      KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
      return bounding && given->Find(bounding) >= 0;
    };
    // One of the two faces is enough. If the container is not among the given faces but the single
    // further face is, the edge is still accepted.
    if (!inGiven(container) && !(further.GetCount() == 1 && inGiven(further[0])))
      return KyrSubdBooleanFalse;
  }
  // The new edge is built on the lying one and receives the call's vertex arrays, the same two for
  // each lying edge of the chain.
  KyrSubdIntersectionEdge* made = KyrSubdIntersectionEdge::CreateLyingOn(
      liedOn, KyrSubdBooleanTrue, vertices, intersectionVertices);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  // The multi-confused mark is taken off the new edge from this version level on; at lower levels
  // it stays as it was created.
  if (made->GetMultiConfused() == KyrSubdBooleanTrue &&
      level >= KyrOrxVersionLevel_LayDown_StopMultiConfused)
    made->PropagateMultiConfused(KyrSubdBooleanFalse);
  if (KyrSubdFace* container = made->RetrieveContainerFace(nullptr))
    if (auto* surface = dynamic_cast<KyrSubdFaceSurface*>(container)) surface->SetIntersected(1);
  // The projection data ties the boundary edge to the edge just made. Its last argument is false
  // for the posage operation and true for the others.
  edge->CreateProjectionData(
      made, operation == KyrSubdOperationPosage ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  found.Add(made);
  return KyrSubdBooleanTrue;
}

// The projection results on this shell of an edge whose touch-down a sewing already made.
KyrSubdBoolean SpecialTouchDown(KyrSubdBoundingEdge* edge, KyrVqShell* shell,
                                KyrSubdOperation operation, KyrSubdArrayOccurenceP& found) {
  // The contents can be null, in which case the loop does not run and the answer is FALSE, sending
  // the caller to the ordinary touch-down.
  KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
  bool special = false;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* datum = content->CastToConfusedEdge();
    // Under an operation other than sewing each content is passed over, so the result is FALSE
    // whatever the edge holds.
    if (!datum || operation != KyrSubdOperationSewing) continue;
    KyrSubdIntersectionEdge* result = datum->GetProjectionResultEdge();
    KyrSubdFace* container = result ? result->RetrieveContainerFace(nullptr) : nullptr;
    KyrSubdBoundingFace* face = container ? container->CastToBoundingFace() : nullptr;
    // A result counts only if its face belongs to exactly one shell; with several owners it could
    // not be attributed to one of them.
    if (!face || face->GetUpwardTopology().GetCount() != 1) continue;
    // The flag is raised before the shell is compared. An edge already laid on another shell
    // therefore returns TRUE with nothing added to `found`, and the caller does not run the
    // ordinary touch-down for it on this shell.
    special = true;
    if (face->GetUpwardTopology().GetShell(0) == shell) found.Add(result);
  }
  return special ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Does nothing unless the debug output for these traces can be obtained. It is given the whole
// output array, so each trace shows the results gathered so far and not just the latest ones.
void TraceTouchDown(KyrSubdArrayOccurenceP* occurrences) {
  KyrVq_NOrx* traces = KyrVq_NOrx::GetDebug("SubdTraces", "", 0);
  if (!traces) return;
  KyrListPtrKyrIOrxObject objects;
  SubdTracesBuildWireTrace(traces, &objects, occurrences, "TouchDownTopology", 0, 1);
  SubdTracesStreamWireTraces(traces, &objects);
}

// The report procedure of projected intersection vertices; the report step reads no procedure
// yet, so it is only installed.
void ProjectionReportProcedure(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*,
                               KyrSubdOccurence*, void*) {
  KYR_NOT_YET_BUILT("KyrVqShell::ProjectionReport (report procedure of projected vertices)");
}

}  // namespace

// Works on one chain whose edges must follow each other in array order. After the box filter, each
// edge is tried on the current faces; results go to `occurrences`, and the faces proposed at its
// far vertex become the current faces of the next edge. An edge that finds nothing, or only part
// of its result, is tried again on the candidates not used yet. Needs an open session.
void KyrVqShell::TouchDownTopology(KyrSubdArrayEdgeP* edges, KyrSubdArrayBoundingFaceP* faces,
                                   double tolerance, KyrSubdBoolean mode,
                                   KyrSubdArrayVqVertexP* vertices,
                                   KyrSubdArrayIntersectionVertexP* intersectionVertices,
                                   KyrSubdArrayOccurenceP* occurrences,
                                   KyrSubdArrayEdgeP* specialEdges) {
  if (!edges || !occurrences || KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  // Vertex arrays of the call when the caller gives none.
  std::unique_ptr<KyrSubdArrayVqVertexP> localVertices;
  std::unique_ptr<KyrSubdArrayIntersectionVertexP> localIntersectionVertices;
  // Local arrays are made only when both are missing. If the caller gives just one, it is used as
  // it is and the other stays null. They are declared outside the session run so that they outlive
  // it.
  if (!vertices && !intersectionVertices) {
    localVertices = std::make_unique<KyrSubdArrayVqVertexP>(4);
    localIntersectionVertices = std::make_unique<KyrSubdArrayIntersectionVertexP>(4);
    vertices = localVertices.get();
    intersectionVertices = localIntersectionVertices.get();
  }
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError();
    const KyrSubdOperation operation = parameters->_OperationType;
    KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_LayDown_CoveredFacesMultiShell")
                      : kKyrOrxCurrentVersionLevel;

    // Box filter: the chain's box must meet the shell's within the margin.
    const KyrMathBox shellBox = MathBoxOf(CalculateBoxOnSupport());
    // The box grows to hold the supports of all edges, so the chain is accepted or rejected as a
    // whole.
    KyrMathBox chainBox;
    for (int i = 0; i < edges->GetCount(); ++i) {
      KyrSubdEdge* edge = (*edges)[i];
      if (!edge) KyrSubdBlockThrowInternalError();
      chainBox.AddInside(MathBoxOf(edge->CalculateBoxOnSupport()));
    }
    // An empty box is an error here, so it cannot pass for a chain that is merely far from the
    // shell.
    if (shellBox.IsEmpty() || chainBox.IsEmpty()) KyrSubdBlockThrowInternalError();
    const double resolution = GetFactoryResolution();
    // For sewing and posage the margin widens by what the tolerance exceeds the lay-down
    // tolerance. With 0.1 asked and a lay-down tolerance of 0.001, extra is 0.099; if the
    // tolerance is the smaller one, extra is negative and the maximum below falls back to the
    // resolution.
    double extra = 0.0;
    if (operation == KyrSubdOperationSewing || operation == KyrSubdOperationPosage)
      extra = tolerance - KyrSubdGetLayDownTolerance();
    if (!shellBox.Intersects(chainBox, KyrWithinResolution::Reach(std::max(resolution, extra))))
      return;

    // The destructor clears the current shell and the shells under treatment on each way out of
    // the run, an exception included. It is set up before the parameters are changed, so a failure
    // halfway is covered too.
    struct Scope {
      KyrSubdParameters* parameters;
      ~Scope() {
        parameters->ResetInterTopoShells();
        parameters->_CurrentShell = nullptr;
      }
    } scope{parameters};
    parameters->_OutputOccurences = occurrences;
    parameters->SetSingleInterTopoShells(this, nullptr);
    parameters->_CurrentShell = this;

    // The number of faces an edge may be tried on. It must follow the same filter as the fill
    // below, because the retry loop compares it with the number of used faces to know when nothing
    // is left.
    int candidateCount = 0;
    if (!faces) {
      candidateCount = GetOrientedFaces().Size();
    } else {
      for (int i = 0; i < faces->GetCount(); ++i) {
        if (!(*faces)[i]) KyrSubdBlockThrowInternalError();
        if (level < KyrOrxVersionLevel_LayDown_CoveredFacesMultiShell ||
            BelongsTo((*faces)[i], this))
          ++candidateCount;
      }
    }
    // `current` holds the faces for the next attempt and outlives the edge, which is how proposals
    // pass along the chain. `used` holds the faces already tried for the edge in hand.
    KyrSubdArrayBoundingFaceP current(candidateCount);
    KyrSubdArrayBoundingFaceP used(candidateCount);
    FillCandidates(this, faces, level, KyrOrxVersionLevel_LayDown_CoveredFacesMultiShell,
                   candidateCount, current);

    const int count = edges->GetCount();
    if (count == 0) KyrSubdBlockThrowInternalError();
    // `farVertex` is the end of the current edge where the chain goes on; `nextJunction` is the
    // same place seen from the following edge. Both stay null for a single edge, which has nothing
    // to hand on.
    KyrSubdBoundingVertex* farVertex = nullptr;
    KyrSubdBoundingVertex* nextJunction = nullptr;
    if (count >= 2) {
      KyrSubdEdge* first = (*edges)[0];
      KyrSubdEdge* second = (*edges)[1];
      if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second))
        KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr, *myFar = nullptr,
                            *theirFar = nullptr;
      // The first edge has no predecessor to tell its direction, so the vertex it shares with the
      // second one decides. `mine` is that vertex on the first edge, `theirs` on the second.
      KyrVqVertex* common = first->HasCommonExtremity(second, &mine, &theirs, &myFar, &theirFar);
      if (!common || !KyrSubdOccurence::IsLive(mine) || !KyrSubdOccurence::IsLive(theirs))
        KyrSubdBlockThrowInternalError();
      farVertex = mine;
      nextJunction = theirs;
    }

    for (int i = 0; i < count; ++i) {
      KyrSubdEdge* chainEdge = (*edges)[i];
      if (!chainEdge) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingEdge* edge = chainEdge->CastToBoundingEdge();
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      bool first = true;
      int retry = 0;

      // Where the chain goes on after this edge.
      if (i > 0) {
        // The junction found during the previous edge must lie on this one; otherwise the far end
        // would be worked out from the wrong edge.
        if (!KyrSubdOccurence::IsLive(nextJunction) || nextJunction->GetEdge() != chainEdge)
          KyrSubdBlockThrowInternalError();
        // The side of the entry vertex gives the exit. Take A from v0 to v1, B from v2 to v1 and C
        // from v2 to v3: B is entered by its end, so the side is false, its far vertex is its
        // start v2, and the next junction is the start of C.
        const KyrSubdBoolean side = nextJunction->GetOriVsEdge();
        if (side == KyrSubdBooleanTrue)
          farVertex = edge->GetEnd();
        else if (side == KyrSubdBooleanFalse)
          farVertex = edge->GetStart();
        else
          KyrSubdBlockThrowInternalError();
        if (i == count - 1) {
          nextJunction = nullptr;
        } else {
          KyrSubdEdge* next = (*edges)[i + 1];
          if (!KyrSubdOccurence::IsLive(next) || !KyrSubdOccurence::IsLive(next->GetStart()) ||
              !KyrSubdOccurence::IsLive(next->GetEnd()) || !farVertex)
            KyrSubdBlockThrowInternalError();
          // Neighbouring edges have their own vertex occurrences, so the comparison is made on the
          // cells behind them.
          KyrVqCell* farCell = farVertex->GetClass();
          KyrVqCell* startCell = next->GetStart()->GetClass();
          KyrVqCell* endCell = next->GetEnd()->GetClass();
          if (!farCell || !startCell || !endCell) KyrSubdBlockThrowInternalError();
          // The start is tested first, so a next edge whose two ends share one cell is taken as
          // entered by its start.
          if (startCell == farCell) {
            nextJunction = next->GetStart();
          } else if (endCell == farCell) {
            nextJunction = next->GetEnd();
          } else {
            // The banner is printed for sewing from this level on; the error is raised in either
            // case.
            if (level >= KyrOrxVersionLevel_SewSkin_via_Disco3D &&
                operation == KyrSubdOperationSewing)
              PrintBrokenChain(*edges, chainEdge, next);
            KyrSubdBlockThrowInternalError();
          }
        }
      }

      KyrSubdBoolean state = KyrSubdBooleanFalse;
      // Each round is one attempt on `current`. `first` is true until an attempt has been recorded
      // in `used`; `retry` turns to -1 once the untried candidates have been loaded, which allows
      // one more attempt at most.
      for (;;) {
        KyrSubdArrayOccurenceP found;
        bool refill = false;
        // This is the round after a partial result: `current` holds the faces proposed by
        // propagation. Those already tried are dropped, and if none is left the attempt is skipped
        // in favour of a refill.
        if (!first && retry == 0) {
          RemoveUsed(current, used);
          if (current.GetCount() == 0) refill = true;
        }
        if (!refill) {
          KyrVqEdge* model = edge->GetVqEdge();
          if (!model) KyrSubdBlockThrowInternalError();
          KyrSubdIntersectionEdge* liedOn = nullptr;
          // A lying edge needs no projection: its intersection edge is made from the one it lies
          // on and `current` plays no part. An answer that is neither true nor false is an error.
          const KyrSubdBoolean lying = model->IsLyingOn(this, &liedOn);
          if (lying == KyrSubdBooleanTrue) {
            state = TouchDownLyingEdge(edge, liedOn, faces, level, operation, vertices,
                                       intersectionVertices, found);
          } else if (lying == KyrSubdBooleanFalse) {
            KyrSubdBoolean special = KyrSubdBooleanFalse;
            // The sewing results are looked up only for edges the caller listed and that have
            // contents. If they settle the edge, the ordinary touch-down is not run.
            if (specialEdges && specialEdges->Find(chainEdge) >= 0 &&
                edge->GetIsoDimContentsCount() > 0)
              special = SpecialTouchDown(edge, this, operation, found);
            state = special == KyrSubdBooleanTrue
                        ? KyrSubdBooleanTrue
                        : edge->TouchDownTopology(&current, tolerance, mode, &found);
          } else {
            KyrSubdBlockThrowInternalError();
          }
          if (found.GetCount() == 0) {
            if (retry == -1) break;  // every candidate face has been tried
            // `used` may still hold the faces of the previous edge; on the first attempt it is
            // replaced, not extended. It is not read before that, since `first` guards the earlier
            // use.
            if (first) CopyInto(used, current);
            first = false;
            refill = true;
          } else {
            // An intersection edge made here already joined the output array when it was
            // made (it is the session's array of created occurrences): it is listed once.
            for (int k = 0; k < found.GetCount(); ++k) occurrences->FindOrAdd(found[k]);
            TraceTouchDown(occurrences);
            // With a single edge there is no far vertex and nobody to propose faces to, so the
            // result ends the work even if it is partial. In a longer chain a missing far vertex
            // is an error.
            if (!farVertex) {
              if (count > 1) KyrSubdBlockThrowInternalError();
              break;
            }
            // The faces of a later attempt join the tried ones, so that an edge whose faces
            // keep giving partial results does not go round the same faces for ever.
            if (first)
              CopyInto(used, current);
            else
              for (int k = 0; k < current.GetCount(); ++k) used.FindOrAdd(current[k]);
            // `current` is emptied only after its faces were recorded in `used`, and then takes
            // the proposals. These serve the next round if the edge is incomplete, or the next
            // edge if it is done.
            current.Reset();
            first = false;
            KyrSubdArrayFaceP proposed;
            edge->PropagateTouchDownTopology(this, farVertex, faces, &proposed);
            for (int k = 0; k < proposed.GetCount(); ++k)
              if (KyrSubdBoundingFace* face =
                      proposed[k] ? proposed[k]->CastToBoundingFace() : nullptr)
                current.Add(face);
            // An incomplete result goes round again on the proposed faces. After a refill, `retry`
            // is -1 and the loop ends here even if the result is still partial.
            if (state == KyrSubdBooleanFalse && retry == 0) continue;
            break;
          }
        }
        // Refill with the candidates not tried yet.
        current.Reset();
        // The refill compares the level with the projection constant, not the lay-down one used
        // for the first fill and the count.
        FillCandidates(this, faces, level, KyrOrxVersionLevel_Projection_CoveredFacesMultiShell,
                       candidateCount, current);
        // With five candidates and two used, the three others get a last attempt. With all five
        // used the loop stops here, before the removal, so `current` still holds the whole set and
        // the next edge starts from it.
        if (used.GetCount() == candidateCount) break;
        RemoveUsed(current, used);
        if (current.GetCount() == 0) break;
        retry = -1;
      }
    }
  });
}

// The chains are treated one after the other into the same output array. No vertex arrays are
// passed, so each call makes its own and they are not shared between chains.
void KyrVqShell::TouchDownTopology(KyrSubdArrayArrayEdgePP* chains,
                                   KyrSubdArrayBoundingFaceP* faces, double tolerance,
                                   KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences,
                                   KyrSubdArrayEdgeP* specialEdges) {
  if (!chains || !occurrences) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chains->GetCount(); ++i) {
    KyrSubdArrayEdgeP* chain = (*chains)[i];
    if (!chain) KyrSubdBlockThrowInternalError();
    TouchDownTopology(chain, faces, tolerance, mode, nullptr, nullptr, occurrences, specialEdges);
  }
}

// The edges are laid down in the order ComputeEdges gives them, which must be a connected one,
// since the chain version raises an error at a gap.
void KyrVqShell::TouchDownTopology(KyrVqWire* wire, double tolerance,
                                   KyrSubdArrayBoundingFaceP* faces,
                                   KyrSubdArrayVqVertexP* vertices,
                                   KyrSubdArrayIntersectionVertexP* intersectionVertices,
                                   KyrSubdArrayOccurenceP* occurrences) {
  if (!wire || !occurrences) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP bounding(10);
  wire->ComputeEdges(&bounding);
  KyrSubdArrayEdgeP chain(10);
  // The chain version takes an array of the more general edge type, so the pointers are copied
  // over; the edges themselves are not duplicated.
  for (int i = 0; i < bounding.GetCount(); ++i) chain.Add(bounding[i]);
  TouchDownTopology(&chain, faces, tolerance, KyrSubdBooleanFalse, vertices, intersectionVertices,
                    occurrences, nullptr);
}

// Lays the free edges of `skin` on this shell, then reports, harmonises the cuttings and checks,
// in that order. The answer is the reverse of the check: TRUE if the check says false, FALSE if it
// says true, unset if it is unset.
KyrSubdBoolean KyrVqShell::TouchDownTopology(KyrVqShell* skin, KyrSubdArrayBoundingFaceP* faces,
                                             KyrSubdBoolean mode,
                                             KyrSubdArrayOccurenceP* occurrences,
                                             double tolerance) {
  if (!skin || !occurrences) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  const KyrMathBox shellBox = MathBoxOf(CalculateBoxOnSupport());
  const KyrMathBox skinBox = MathBoxOf(skin->CalculateBoxOnSupport());
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  parameters->_TouchDownThreshold = tolerance;
  KyrSubdArrayArrayEdgePP chains(1);
  // The chains filled in by RetrieveFreeEdges belong to this method. They are needed until the
  // check is over, so they are deleted after it, and also in the handler below when something
  // fails.
  auto freeChains = [&chains]() {
    for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    chains.Reset();
  };
  try {
    // The boxes must meet with no margin at all; otherwise no free edges are retrieved and
    // `chains` stays empty for the steps below.
    if (shellBox.Intersects(skinBox, 0.0)) {
      skin->RetrieveFreeEdges(parameters->_SoftwareConfiguration, &chains, 0);
      TouchDownTopology(&chains, faces, tolerance, mode, occurrences, nullptr);
      // The whole array is considered, entries present before the call included. Both sides are
      // then marked, and these marks drive the steps that follow.
      if (occurrences->GetCount() > 0) {
        skin->SetTouched(true);
        SetTouched(true);
        Dishermetise();
      }
    }
    // The marks are read again instead of relying on the block above, so a shell marked touched
    // earlier is still reported when the boxes do not meet.
    if (IsTouched()) ProjectionReport(occurrences, KyrSubdBooleanTrue);
    if (skin->IsTouched()) skin->ReportAndMissingOnFreeEdges(&chains, occurrences);
    if (IsTouched()) HomogenizeCuttings(occurrences);
    // An untouched skin is not checked: the value stays false and the method returns TRUE.
    KyrSubdBoolean check = KyrSubdBooleanFalse;
    if (skin->IsTouched()) {
      // The records of the reported edges go to the session's array when the report is asked
      // (their holder deletes them); otherwise they are only the check's by-product.
      if (parameters->_ReportOfEdges == KyrSubdBooleanTrue) {
        if (!parameters->_TouchDownRecords) KyrSubdBlockThrowInternalError();
        check = skin->CheckTouchDown(chains, *parameters->_TouchDownRecords, nullptr);
      } else {
        KyrSubdArrayTouchDownDataP records;
        try {
          check = skin->CheckTouchDown(chains, records, nullptr);
        } catch (...) {
          for (int i = 0; i < records.GetCount(); ++i) delete records[i];
          throw;
        }
        for (int i = 0; i < records.GetCount(); ++i) delete records[i];
      }
    }
    // Unset has to be handled apart, because the reversal below would turn it into TRUE.
    if (check == KyrSubdBooleanUnset)
      result = KyrSubdBooleanUnset;
    else
      result = check == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  } catch (...) {
    freeChains();
    throw;
  }
  freeChains();
  return result;
}

void KyrVqShell::ProjectionReport(KyrSubdArrayOccurenceP* occurrences, KyrSubdBoolean mode) {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // Puts the previous report procedure back on leaving, also when the report throws. The old
  // pointer is saved when the object is built, so this must come before the new one is installed.
  struct Installed {
    KyrSubdParameters* parameters;
    KyrSubdReportFunction previous;
    ~Installed() { parameters->_ReportFunction = previous; }
  } installed{parameters, parameters->_ReportFunction};
  parameters->_ReportFunction = &ProjectionReportProcedure;
  _Report(KyrSubdBooleanTrue, occurrences, mode);
}

// A face with an engine face is touched when one of its loops is a full domain (location 2);
// the shell is touched when one of its faces was.
void KyrVqShell::TouchFacesWithFullDoms() {
  // The marks are only set here, not cleared: a face or shell touched before keeps its mark even
  // if it has no full domain.
  constexpr short kFullLocation = 2;
  const KyrVqOrientedFaces& faces = GetOrientedFaces();
  bool touched = false;
  for (int i = 0; i < faces.Size(); ++i) {
    KyrSubdBoundingFace* occurrence = nullptr;
    KyrSubdBoolean orientation = KyrSubdBooleanUnset;
    faces.AccessSubd(i, occurrence, orientation);
    // Faces without an occurrence, a cell or domains are left as they are and do not influence the
    // shell's mark.
    if (!occurrence) continue;
    KyrVqCell* cell = occurrence->GetClass();
    KyrVqLocatedDomains* domains = cell ? cell->GetDomains() : nullptr;
    if (!domains) continue;
    for (int k = 0; k < domains->Size(); ++k) {
      KyrVqDomain* domain = (*domains)[k];
      // Domains of high dimension 0 are passed over whatever their location, so they cannot mark a
      // face.
      if (!domain || domain->GetHighDimension() == 0 || domain->GetLocation() != kFullLocation)
        continue;
      // The mark goes on the cell, not on the occurrence. One full domain is enough, so the
      // remaining ones of this face are not examined.
      cell->SetTouched(true);
      touched = true;
      break;
    }
  }
  if (touched) SetTouched(true);
}
