// Border substitution of the fast run: the loops of an operand face touched by regenerated
// intersections are cut into runs along their p-curves; the edges of the face's old result
// images that lie on each run are ordered along it with the gaps filled, and a loop whose runs
// changed is replaced by a loop made of those edges.

#include <cmath>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_LoopRuns.h"
#include "KyrSubdBooleanOperators_ParameterRange.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVq_FREEZE.h"
#include "KyrVqVertex.h"

namespace {

// Marked noreturn, so the code after a failed check can use the tested pointers without testing
// them again.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// The parallel arrays of the runs of one loop; owns the per-run arrays.
struct LoopRuns {
  // One heap array per run, deleted by the destructor. The edges of a run may be stored against
  // its direction, so they are compared with startEdges before being walked.
  KyrSubdArrayArrayBndingEdgePP edges;
  KyrSubdArrayPCurveP pcurves;
  KyrSubdArrayBoolean orientations;
  KyrSubdArrayCrvParam starts;
  KyrSubdArrayCrvParam ends;
  KyrSubdArrayVqVertexP startVertices;
  KyrSubdArrayVqVertexP endVertices;
  KyrSubdArrayVqEdgeP startEdges;
  KyrSubdArrayVqEdgeP endEdges;
  KyrSubdArrayPointOnEdgeCurveP startPoints;
  KyrSubdArrayPointOnEdgeCurveP endPoints;
  // Added by the substitution, one entry per run.
  KyrSubdArrayArrayVqEdgePP found;
  // The final edges of each run: either the old result edges put in order with their gaps filled,
  // or the run's own edges when that gives nothing.
  KyrSubdArrayArrayVqEdgePP made;
  // The extreme vertices of the edges found on the run, with their parameters and points below.
  // They start as null and must be set once a run has found edges.
  std::vector<KyrVqVertex*> lowVertex;
  std::vector<KyrVqVertex*> highVertex;
  std::vector<KyrCrvParam> low;
  std::vector<KyrCrvParam> high;
  std::vector<KyrPointOnEdgeCurve*> lowPoint;
  std::vector<KyrPointOnEdgeCurve*> highPoint;
  // Stays null unless the loop being replaced is touched; owned here.
  KyrSubdArrayOccurenceP* occurrences = nullptr;

  // Runs at the end of each turn of the loop over the face's loops, also on an early continue or
  // an exception, so the arrays of one loop do not outlive it.
  ~LoopRuns() {
    for (int i = 0; i < edges.GetCount(); ++i) delete edges[i];
    for (int i = 0; i < found.GetCount(); ++i) delete found[i];
    for (int i = 0; i < made.GetCount(); ++i) delete made[i];
    delete occurrences;
  }
  // The run index is used across all these arrays, so one shorter array would pair a run with
  // another run's data or read past its end. The arrays added by the substitution are left out, as
  // they are still empty when this is called.
  bool Consistent() const {
    const int n = edges.GetCount();
    return pcurves.GetCount() == n && orientations.GetCount() == n && starts.GetCount() == n &&
           ends.GetCount() == n && startVertices.GetCount() == n && endVertices.GetCount() == n &&
           startEdges.GetCount() == n && endEdges.GetCount() == n &&
           startPoints.GetCount() == n && endPoints.GetCount() == n;
  }
};

// Half the parameter length of a run, whatever its direction: from 2 to 10 or from 10 to 2 it
// gives 4. It goes to the confusion test and to the edge journal.
double Gap(const KyrCrvParam& a, const KyrCrvParam& b) {
  return std::fabs(b.GetParam() - a.GetParam()) / 2;
}

// Compares two places on a p-curve with both their parameters and their 3D points, so both points
// must exist.
bool Confused(double tolerance, double gap, const KyrCrvParam& a, KyrPointOnEdgeCurve* pa,
              const KyrCrvParam& b, KyrPointOnEdgeCurve* pb) {
  if (!pa || !pb) InternalError();
  const KyrMathPoint ma = pa->GetMathPoint();
  const KyrMathPoint mb = pb->GetMathPoint();
  return KyrSubdCrvParamsAreConfused(tolerance, a, b, &ma, &mb, gap);
}

}  // namespace

// Prepares what the faces share, then substitutes the borders of each touched face of both
// operands. With both tables empty or absent it returns before anything is allocated, and the
// navigator is then not needed.
void KyrSubdContextForFastRunExt::MakeFaceBorderSubstitutions() {
  const bool first = fpTouchedByRegenerated_ && fpTouchedByRegenerated_->Size() > 0;
  const bool second = fpOperandTouchedByRegenerated_ && fpOperandTouchedByRegenerated_->Size() > 0;
  if (!first && !second) return;
  if (!navigatorInOldResult_) InternalError();
  // Sized for two vertices per edge of the old result: 10 edges ask for 20 places.
  auto* vertices = new KyrOrxHashTable(2 * navigatorInOldResult_->CountCells(1));
  validVertices_ = vertices;
  // Called on the normal and on the exception path. Resetting the member matters because
  // MakeBorderSubstitution takes a non-null validVertices_ as a usable table.
  auto release = [&] {
    vertices->RemoveAll();
    delete vertices;
    validVertices_ = nullptr;
  };
  try {
    // Done once, before the first face, because each substitution hands this table to the edge
    // collection and to the filling of the new loop.
    ClassifyVertices(*vertices);
    for (KyrOrxHashTableWithAssoc* table : {fpTouchedByRegenerated_, fpOperandTouchedByRegenerated_}) {
      if (!table) continue;
      for (int i = 0; i < table->Size(); ++i) {
        auto* face = static_cast<KyrCell*>(table->GetKey(i));
        auto* images = static_cast<KyrListPtrKyrCell*>(table->GetAssoc(i));
        // A touched face without a list of old images offers no edges to substitute, so it is
        // skipped, whereas a key that is not a face is an error.
        if (!face || !images) continue;
        auto* publicFace = dynamic_cast<KyrFace*>(face);
        if (!publicFace) InternalError();
        MakeBorderSubstitution(publicFace, *images);
      }
    }
  } catch (...) {
    release();
    throw;
  }
  release();
}

// Treats each loop of the face on its own: get its runs, collect the old edges lying on each,
// order them into new edges, and replace the loop only if some run changed. The vertex table must
// already be set by MakeFaceBorderSubstitutions.
void KyrSubdContextForFastRunExt::MakeBorderSubstitution(KyrFace* face, KyrListPtrKyrCell& images) {
  if (!face) InternalError();
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  const int level = GetLevelToExecute();
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqFace) InternalError();
  KyrGeoFactory* factory = vqFace->GetFactory();
  if (!factory) InternalError();
  const double tolerance = factory->GetResolution();
  if (!validVertices_) InternalError();
  KyrJournalWithNoDuplicata* edgeJournal = edgeJournal_;

  // The operand that holds the face: its table of faces touched by regeneration tells it.
  const KyrListPtrKyrBody& inputs = GetNewInputList();
  int operand = 0;
  if (fpTouchedByRegenerated_ && fpTouchedByRegenerated_->Locate(face)) operand = 1;
  else if (fpOperandTouchedByRegenerated_ && fpOperandTouchedByRegenerated_->Locate(face))
    operand = 2;
  // The input list counts from 1. Operand 0, a face found in neither table, leaves the input null
  // and ends in the error on the missing body below.
  KyrBody* input = operand > 0 && inputs.Size() >= operand ? inputs[operand] : nullptr;
  KyrVqBody* body = input ? KyrOrxTopologyImpl::GetImplementVqBody(input) : nullptr;
  if (!body) InternalError();
  KyrSubdFaceSurface* subdFace = vqFace->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(subdFace)) InternalError();
  if (level >= KyrOrxVersionLevel_GetTouchingFaces_Fix) AddShellsImpactedBySubstitution(subdFace);

  // The loops of the face with their locations.
  std::vector<std::pair<KyrVqLoop*, short>> loops;
  // The loops are copied out first because the main loop removes domains from this face and adds
  // others, which would disturb a walk over the live list. The location is kept since the
  // replacing loop takes it over.
  if (KyrVqLocatedDomains* domains = subdFace->GetDomains()) {
    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr)
        loops.emplace_back(loop, location);
    }
  }

  // The candidate edges: the edges of the images, and the images that are edges.
  KyrOrxHashTable candidates(16);
  for (KyrCell* image : images) {
    if (!image) continue;
    if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(image)) {
      candidates.Insert(edge);
      continue;
    }
    KyrVqFace* cell = KyrOrxTopologyImpl::GetImplementVqFace(image);
    if (!cell) continue;
    KyrListPtrKyrCell bounding;
    // Dimension 1 asks for the edges that bound the image face.
    cell->GetBoundingCells(bounding, 1);
    for (KyrCell* boundary : bounding)
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(boundary))
        candidates.Insert(edge);
  }

  for (auto& [loop, location] : loops) {
    LoopRuns runs;
    RetrieveLoopRuns(loop, runs.edges, runs.pcurves, runs.orientations, runs.starts, runs.ends,
                     runs.startVertices, runs.endVertices, runs.startEdges, runs.endEdges,
                     runs.startPoints, runs.endPoints, tolerance);
    if (!runs.Consistent()) InternalError();
    const int count = runs.edges.GetCount();

    // The old result edges found on each run.
    for (int i = 0; i < count; ++i) {
      if (!runs.edges[i]) InternalError();
      auto* found = new KyrSubdArrayVqEdgeP(2 * runs.edges[i]->GetCount());
      runs.found.Add(found);
      // An entry is pushed for each run, even if nothing is found on it, so that index i stays
      // valid in all arrays. The pushes come before the collection because it writes its results
      // through back().
      runs.lowVertex.push_back(nullptr);
      runs.highVertex.push_back(nullptr);
      runs.low.emplace_back();
      runs.high.emplace_back();
      runs.lowPoint.push_back(nullptr);
      runs.highPoint.push_back(nullptr);
      if (!runs.pcurves[i] || !runs.startPoints[i] || !runs.endPoints[i]) InternalError();
      KyrSubdBooleanOperators::CollectEdgesInParameterRange(
          tolerance, candidates, runs.pcurves[i], runs.starts[i], runs.ends[i],
          runs.startPoints[i], runs.endPoints[i], *found, validVertices_, runs.lowVertex.back(),
          runs.low.back(), runs.lowPoint.back(), runs.highVertex.back(), runs.high.back(),
          runs.highPoint.back());
    }
    if (static_cast<int>(runs.lowVertex.size()) != count || runs.found.GetCount() != count)
      InternalError();

    // The new edges of each run.
    for (int i = 0; i < count; ++i) {
      auto* made = new KyrSubdArrayVqEdgeP(4);
      // Handed to runs at once, so the array is freed even if a check below throws.
      runs.made.Add(made);
      if (!runs.pcurves[i] || !runs.startVertices[i] || !runs.endVertices[i] ||
          !runs.startPoints[i] || !runs.endPoints[i] || !runs.startEdges[i])
        InternalError();
      KyrSubdArrayVqEdgeP& found = *runs.found[i];
      if (found.GetCount() > 0) {
        KyrVqVertex* lowest = runs.lowVertex[static_cast<size_t>(i)];
        KyrVqVertex* highest = runs.highVertex[static_cast<size_t>(i)];
        if (!lowest || !highest || !runs.lowPoint[static_cast<size_t>(i)] ||
            !runs.highPoint[static_cast<size_t>(i)])
          InternalError();
        // By default both gaps are filled: from the start of the run to the lowest found vertex,
        // and from the highest one to its end. The tests below switch a side off where the found
        // edges need no addition.
        bool fillStart = true;
        bool fillEnd = true;
        const double gap = Gap(runs.starts[i], runs.ends[i]);
        // A loop made of a single run has no neighbour to meet. If the found edges begin and end
        // at one vertex they may already close the loop. Below the version level that is enough to
        // fill nothing; from that level on, both extremes must also coincide with the run's own
        // start and end.
        if (count == 1) {
          if (lowest == highest) {
            if (level < KyrOrxVersionLevel_BooleanFastRun_PropagSymetry) {
              fillStart = fillEnd = false;
            } else if (Confused(tolerance, gap, runs.low[static_cast<size_t>(i)],
                                runs.lowPoint[static_cast<size_t>(i)], runs.starts[i],
                                runs.startPoints[i]) &&
                       Confused(tolerance, gap, runs.high[static_cast<size_t>(i)],
                                runs.highPoint[static_cast<size_t>(i)], runs.ends[i],
                                runs.endPoints[i])) {
              fillStart = fillEnd = false;
            }
          }
        } else {
          // The neighbours wrap around the loop: with 3 runs, run 0 has previous 2 and next 1, and
          // run 2 has previous 1 and next 0. With 2 runs both neighbours are the same run.
          const size_t previous = static_cast<size_t>(i == 0 ? count - 1 : i - 1);
          const size_t next = static_cast<size_t>(i == count - 1 ? 0 : i + 1);
          // Tells whether a vertex is an extreme of the edges found on another run. A run where
          // nothing was found has null extremes and matches no vertex.
          auto endOf = [&](size_t run, KyrVqVertex* vertex) {
            return vertex && (vertex == runs.lowVertex[run] || vertex == runs.highVertex[run]);
          };
          // A run may go against the loop, so its start can touch either neighbour. If the run
          // starts at v1 and the previous one goes from v5 to v1, they are joined and the start is
          // checked against the previous run; otherwise the two neighbours swap roles.
          const bool joined = runs.startVertices[i] == runs.startVertices[static_cast<int>(previous)] ||
                              runs.startVertices[i] == runs.endVertices[static_cast<int>(previous)];
          const size_t atStart = joined ? previous : next;
          const size_t atEnd = joined ? next : previous;
          // When the neighbour's found edges end at the same vertex, the two runs already meet
          // there, and a filling edge would be superfluous.
          if (endOf(atStart, lowest)) fillStart = false;
          if (endOf(atEnd, highest)) fillEnd = false;
        }
        KyrSubdArrayEdgeP subdEdges;
        for (int k = 0; k < runs.edges[i]->GetCount(); ++k) subdEdges.Add((*runs.edges[i])[k]);
        OrderEdgesAndFillGaps(factory, body, subdEdges, found, *made, runs.pcurves[i],
                              runs.starts[i], runs.ends[i], runs.startVertices[i],
                              runs.endVertices[i], runs.startPoints[i], runs.endPoints[i],
                              fillStart, fillEnd, lowest, highest);
        // Must follow the ordering, which is what puts the edges into made.
        TransferSharpnessData(found, *made);
        if (edgeJournal)
          AddEdgeJournalOrders(edgeJournal, *runs.edges[i], *made, runs.pcurves[i], gap,
                               tolerance);
      }
      // Reached when no old edge lies on the run, and also when the ordering produced none.
      if (made->GetCount() == 0) {
        // The run keeps its own edges, from its start to its end.
        KyrSubdArrayBoundingEdgeP& own = *runs.edges[i];
        if (own.GetCount() < 1 || !own[0]) InternalError();
        // If the first stored edge is not the start edge, the array is read backwards: {e1, e2,
        // e3} with start edge e3 gives e3, e2, e1.
        const bool inOrder = own[0]->GetVqEdge() == runs.startEdges[i];
        for (int k = 0; k < own.GetCount(); ++k) {
          KyrSubdBoundingEdge* edge = own[inOrder ? k : own.GetCount() - 1 - k];
          KyrVqEdge* vqEdge = edge ? edge->GetVqEdge() : nullptr;
          if (!vqEdge) InternalError();
          made->Add(vqEdge);
        }
      }
    }
    if (runs.made.GetCount() != count) InternalError();
    KyrSubdArrayVqEdgeP* replaced = GetOrCreateReplacedEdges(4);
    if (!replaced) InternalError();
    // An unchanged loop stays in place with its identity; only the run data is dropped.
    if (AreTheySameEdgesInAllRuns(runs.edges, runs.made, replaced)) continue;

    // The loop is replaced.
    const bool touched = loop->IsTouched();
    // Taken from the old edges while the old loop is still attached to the face and intact.
    if (touched) runs.occurrences = KyrSubdBooleanOperators::CollectRunOccurrences(runs.edges);
    KyrVqLoop* made = body->CreateLoopInContainer(location);
    if (!made) InternalError();
    const bool reversed = loop->GetSense() == -1;
    // Gives the new loop the sense of the old one: old -1 and new 1 differ, so the new loop is
    // inverted. A loop located as full is left as created.
    if (location != KyrLocationFull && reversed != (made->GetSense() == -1)) made->Invert();
    // Checked before the domains of the face are changed.
    if (KyrVq_FREEZE::IsRefused(vqFace)) InternalError();
    vqFace->RemoveDomainImpl(loop, 0);
    vqFace->AddDomainImpl(made, location);
    // The new loop is already a domain of the face when it receives its edges, in the order of the
    // runs.
    KyrSubdBooleanOperators::FillLoopWithRuns(GetSoftwareConfiguration(), made, runs.made,
                                              runs.pcurves, runs.orientations, tolerance,
                                              touched ? runs.occurrences : nullptr,
                                              validVertices_);
    // Placed after the filling and before the clearing, so that both loops still have their edges
    // when dumped.
    if (traces) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "MakeBorderSubstitution : OLD ";
      DumpLoop(loop, out);
      out << "MakeBorderSubstitution : NEW ";
      DumpLoop(made, out);
    }
    ClearOrphanLoopEdges(loop);
    // The touched mark moves to the replacement, so later steps see it on the loop that is now in
    // the face.
    if (touched) {
      loop->SetTouched(false);
      made->SetTouched(true);
    }
    // Last step, as the loop must not be used once it has left its container.
    if (KyrOrxContainer* container = loop->GetContainer()) container->Remove(loop);
  }
}
