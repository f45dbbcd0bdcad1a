// Filtered confusions. When an appeared face of the new inputs lies on a persistent face of the
// other operand, the engine's surface intersection may leave their confusion out: the old result
// holds it already for the old face the appeared face replaces. After the intersection the
// context decides for each such pair whether the old result recovers it (the confusion is then
// rebuilt on the old result face's surface and the old-run tables rewired to the rebuilt faces)
// or not (the pair goes back to the context's own intersections).

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFilterUtils.h"
#include "KyrLocation.h"
#include "KyrMultiPAD.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrShell.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopClashOperator.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "RecoverableConfusionForFastRun.h"
#include "TopoDebugTools.h"

namespace {

using KyrFastRunLoopWalk::ForEachLoopEdge;

// Callers rely on this not returning: the pointers they test are used right afterwards.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Null for a null occurrence or one whose interface is not a face; the callers treat that as "not
// a candidate" or test it themselves.
KyrFace* FaceOf(KyrSubdOccurence* occurrence) {
  return occurrence ? dynamic_cast<KyrFace*>(occurrence->GetClassItf()) : nullptr;
}

// Null when the cell is null or is not a face, so each caller has to check the result.
KyrSubdBoundingFace* BoundingFaceOf(KyrCell* cell) {
  KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
  return face ? face->GetSubdFace() : nullptr;
}

// The model edges of the loops of `face` in loop order; each engine edge must be live with its
// model edge.
std::vector<KyrVqEdge*> LoopEdgesOf(KyrSubdBoundingFace* face) {
  // Collected into a vector so that callers can work on the edges after the walk is over. There is
  // no test for duplicates: an edge visited twice is listed twice.
  std::vector<KyrVqEdge*> edges;
  ForEachLoopEdge(face, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
    if (!KyrSubdOccurence::IsLive(edge)) InternalError();
    auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!vqEdge) InternalError();
    edges.push_back(vqEdge);
  });
  return edges;
}

// The list of `cell` in the list table `table`, deleted and its key removed.
void DeleteEntry(KyrOrxHashTableWithAssoc* table, KyrCell* cell) {
  // The table holds plain pointers, so the list is deleted before its key goes; afterwards nothing
  // would lead to it. For an absent cell the delete gets null and does nothing.
  delete static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(cell));
  table->Remove(cell);
}

}  // namespace

// Filterability.

bool KyrSubdContextForFastRunExt::IsAFilterableConfusion(KyrSubdBoundingFace* first,
                                                         KyrSubdBoundingFace* second) {
  // Decides for a pair of faces, given in either order, whether their confusion can be left to the
  // old result. One face must have appeared and the other must not. The appeared face then needs a
  // record, either with the other face directly or with one of its neighbours.
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!configuration) InternalError();
  KyrFace* face1 = FaceOf(first);
  KyrFace* face2 = FaceOf(second);
  if (!face1 || !face2) return false;
  // Rejects pairs that cannot meet before the more costly tests.
  if (!KyrGeoFilterUtils::IsIntersectionPossible(configuration, face1, face2)) return false;
  int origin1 = 0;
  int origin2 = 0;
  const bool appeared1 = IsAppearedForFastRun(static_cast<KyrTopology*>(face1), &origin1) != 0;
  const bool appeared2 = IsAppearedForFastRun(static_cast<KyrTopology*>(face2), &origin2) != 0;
  // Two appeared faces, or none, give no pair of a new face and an old one.
  if (appeared1 == appeared2) return false;
  // From here on the roles count and not the argument order. If the second face appeared from
  // operand 2, then appeared is face2, operand is 2 and persistent is face1.
  KyrFace* appeared = appeared1 ? face1 : face2;
  const int operand = appeared1 ? origin1 : origin2;
  KyrFace* persistent = appeared1 ? face2 : face1;
  KyrSubdBoundingFace* appearedFace = appeared1 ? first : second;
  KyrSubdBoundingFace* persistentFace = appeared1 ? second : first;
  if (IsDisappearedForFastRun(static_cast<KyrTopology*>(appeared), nullptr)) return false;
  KyrSurface* support = appearedFace->GetSupportSurface();
  // The same surface object is required, not just an equal shape, since the confusion would later
  // be rebuilt on that surface.
  if (support == persistentFace->GetSupportSurface())
    return IsAFilterableConfusion(appeared, persistent, operand) != nullptr;

  // Through a neighbour of the persistent face lying on the appeared face's support.
  KyrVqShell* shell = persistentFace->SelectOperandShell();
  // Neighbours are looked up within a shell, so without one there is no indirect way.
  if (!shell) return false;
  bool filterable = false;
  ForEachLoopEdge(persistentFace, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
    KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
    // A return in this lambda leaves only the current edge; the walk goes on with the next one. An
    // edge without a live neighbour is simply passed over.
    if (!KyrSubdOccurence::IsLive(adjacent)) return;
    KyrSubdBoundingFace* face = adjacent->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) InternalError();
    if (face->GetSupportSurface() != support) return;
    KyrFace* neighbour = FaceOf(face);
    int origin = 0;
    // The neighbour must be persistent and must come from the other operand than the appeared
    // face, as a confusion needs one face of each.
    if (!neighbour || !IsPersistentForFastRun(static_cast<KyrTopology*>(neighbour), 1, &origin) ||
        origin == operand)
      return;
    RecoverableConfusionForFastRun* record = IsAFilterableConfusion(appeared, neighbour, operand);
    if (!record) return;
    // The walk is not stopped at the first success, so each suitable neighbour gets the persistent
    // face linked to its record.
    filterable = true;
    // Created at first need. If the record proves unrecoverable, FilteredConfusionTreatment sends
    // these linked faces to the intersection together with the record's own persistent face.
    if (!record->linkedPersistentFaces) record->linkedPersistentFaces = new KyrListPtrKyrFace();
    record->linkedPersistentFaces->Append(persistent);
  });
  return filterable;
}

// Finds or creates the record of an appeared and a persistent face; null means that the confusion
// must not be filtered. It needs at least one edge that persisted from the old input, and no new
// edge of the appeared face may clash with the persistent face.
RecoverableConfusionForFastRun* KyrSubdContextForFastRunExt::IsAFilterableConfusion(
    KyrFace* appeared, KyrFace* persistent, int operand) {
  // A pair accepted before is answered from the table, which avoids the clash tests and a second
  // append of the same edges to its record.
  if (filteredConfusions_)
    if (RecoverableConfusionForFastRun* record = filteredConfusions_->Locate(appeared, persistent))
      return record;
  KyrVqFace* appearedFace = appeared ? KyrOrxTopologyImpl::GetImplementVqFace(appeared) : nullptr;
  KyrVqFace* persistentFace =
      persistent ? KyrOrxTopologyImpl::GetImplementVqFace(persistent) : nullptr;
  KyrSubdBoundingFace* bounding = appearedFace ? appearedFace->GetSubdFace() : nullptr;
  if (!appearedFace || !persistentFace || !bounding) return nullptr;
  // For operand 1, origins 1 and 3 pass and origin 2 fails.
  auto persistsFromOperand = [&](KyrVqTopology* cell) {
    int origin = 0;
    return IsPersistentForFastRun(cell, 0, &origin) && (origin == operand || origin == 3);
  };

  std::vector<KyrVqEdge*> persistentEdges;
  std::vector<KyrVqEdge*> toTest;
  // Whether a loop persists is worked out once, when the walk enters it, and reused for its other
  // edges. This counts on the walk delivering the edges loop by loop.
  KyrVqLoop* current = nullptr;
  bool loopPersists = false;
  ForEachLoopEdge(bounding, [&](KyrVqLoop* loop, KyrSubdBoundingEdge* edge) {
    if (loop != current) {
      current = loop;
      loopPersists = persistsFromOperand(loop);
    }
    auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!vqEdge) return;
    // An edge of a persistent loop is accepted without a test of its own.
    if (loopPersists || persistsFromOperand(vqEdge)) {
      persistentEdges.push_back(vqEdge);
      return;
    }
    // A new edge is tested against the persistent face only if it has an edge curve on this very
    // face. The break keeps it from being listed once per matching occurrence.
    KyrSubdArrayOccurenceP occurrences;
    vqEdge->GetOccurences(occurrences);
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!occurrence) InternalError();
      KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
      if (curve && curve->RetrieveFace() == bounding) {
        toTest.push_back(vqEdge);
        break;
      }
    }
  });
  // The persistent edges are what later leads to the disappeared face, so without them a record
  // would be useless. Returning here also saves the clash tests.
  if (persistentEdges.empty()) return nullptr;
  // One clashing new edge is enough to refuse: the appeared face then has a border that meets the
  // persistent face.
  for (KyrVqEdge* edge : toTest)
    if (IsEdgeClashingFace(persistentFace->GetContainer(), GetSoftwareConfiguration(), persistent,
                           edge))
      return nullptr;
  // The table is made for the first accepted pair, so a null table tells the later steps that
  // nothing was filtered.
  if (!filteredConfusions_) {
    filteredConfusions_ = new KyrAdaptiveHashTableOfRecoverableConfusionForFastRun();
    if (!filteredConfusions_) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  // Reached after all tests have passed, so a pair refused here leaves no record behind.
  RecoverableConfusionForFastRun* record =
      filteredConfusions_->LocateOrCreate(appeared, persistent);
  if (!record->persistentEdges) record->persistentEdges = new KyrListPtrOf<KyrVqEdge>();
  for (KyrVqEdge* edge : persistentEdges) record->persistentEdges->Append(edge);
  return record;
}

bool KyrSubdContextForFastRunExt::IsEdgeClashingFace(KyrOrxContainer* container,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrFace* face, KyrVqEdge* edge) {
  // Runs a clash test between two temporary bodies, one made from a copy of the face and one from
  // a copy of the edge. The copies, the operator and the session change are undone on each way out
  // once the work has begun.
  if (!container || !configuration || !face || !edge) InternalError();
  KyrGeoFactory* factory = container->GetFactory();
  auto* edgeCell = dynamic_cast<KyrTopology*>(edge->GetInterface());
  if (!factory || !edgeCell) InternalError();
  // The context registered in the session is hidden from the operator's own boolean.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSubdContextForFastRunExt* hidden = parameters ? parameters->_ContextForFastRun : nullptr;
  // Outside any session there is no parameter block, hence nothing to hide and nothing to restore.
  if (parameters) parameters->_ContextForFastRun = nullptr;
  // These start as null so that the clean-up also works when the set-up fails halfway.
  KyrBody* faceBody = nullptr;
  KyrBody* edgeBody = nullptr;
  KyrTopClashOperator* clash = nullptr;
  // The operator is released before the bodies it was given. The session gets its context back
  // last, after the temporary bodies are gone.
  auto cleanUp = [&] {
    if (clash) clash->Release();
    for (KyrBody* body : {faceBody, edgeBody}) {
      KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
      if (KyrOrxContainer* owner = impl ? impl->GetContainer() : nullptr) owner->Remove(impl);
    }
    if (parameters) parameters->_ContextForFastRun = hidden;
  };
  bool clashes = false;
  try {
    // Duplicates are used so that the input face and edge are not tied to bodies that are removed
    // again at the end.
    KyrListPtrKyrTopology faceList;
    faceList.Append(face);
    KyrListPtrKyrTopology faceCopies;
    KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, faceList,
                                                           faceCopies);
    KyrListPtrKyrTopology edgeList;
    edgeList.Append(edgeCell);
    KyrListPtrKyrTopology edgeCopies;
    KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, edgeList,
                                                           edgeCopies);
    faceBody =
        KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, faceCopies);
    edgeBody =
        KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, edgeCopies);
    if (!faceBody || !edgeBody) InternalError();
    clash = KyrCreateTopClashOperator(factory, KyrTopData(configuration), faceBody, edgeBody);
    if (!clash) InternalError();
    // Only a yes or no is wanted, and it has to be set before the run.
    clash->SetTestOnly(true);
    clash->Run();
    // Copied into a local because the operator is released before the method returns.
    clashes = clash->GetClashAnswer();
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  return clashes;
}

// Treatment after the intersection.

void KyrSubdContextForFastRunExt::FilteredConfusionTreatment() {
  // Goes through the filtered records. A recovered pair has its confusion rebuilt and its table
  // entries rewired; any other pair is handed to the intersections, its old results are marked for
  // recomputing, and its record is dropped at the end.
  KyrRawCollPV& pads = GetPADs();
  const KyrListPtrKyrBody& oldInputs = GetOldInputList();
  // These lists count from 1, so operands 1 and 2 are read directly. The check precedes the test
  // for filtered records, so missing old-run data is an error even when nothing was filtered.
  if (pads.Size() != 2 || oldInputs.Size() < 2 || !oldInputs[1] || !oldInputs[2] ||
      !operandOldRun_ || !resultOldRun_ || !falsePersistentOldResult_ || !fpInputObjects_ ||
      !fpOperandInputObjects_)
    InternalError();
  if (!filteredConfusions_) return;
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces)
    out << " >>>> KyrSubdContextForFastRunExt::FilteredConfusionTreatment"
        << "\n";

  // The faces that disappeared from each operand, navigated from their edges.
  KyrSubdFaceNavigator* navigators[2] = {nullptr, nullptr};
  KyrMultiPAD* analyses = GetMultiPAD();
  // Operands run from 1 to 2 but the navigators are stored from 0, so operand 2 uses
  // navigators[1]. An operand without analysis or pad keeps a null navigator, which the lookups
  // below allow for.
  for (int operand = 1; operand <= 2; ++operand) {
    if (!analyses || !pads[operand]) continue;
    KyrRawCollPV gone;
    analyses->GetAllCells(gone, 7, 1, operand, -1);
    auto* navigator = new KyrSubdFaceNavigator(oldInputs[operand], gone.Size());
    for (int i = 1; i <= gone.Size(); ++i)
      if (gone[i]) navigator->AddCell(static_cast<KyrCell*>(static_cast<KyrTopology*>(gone[i])));
    // Needed after the last cell is added and before faces are collected from an edge.
    navigator->Build();
    if (traces) navigator->DumpUpwardLinks(out);
    navigators[operand - 1] = navigator;
  }
  auto tag = [](KyrCell* cell) {
    return TopoDebugTools::SafeGetPersistentTag(cell ? cell->GetImpl() : nullptr);
  };
  // Failed pairs are removed after the main loop, because that loop walks the table by index and a
  // removal inside it would disturb the positions.
  std::vector<std::pair<KyrFace*, KyrFace*>> unrecoverable;

  try {
    for (int i = 0; i < filteredConfusions_->Size(); ++i) {
      RecoverableConfusionForFastRun* record = filteredConfusions_->Get(i);
      if (!record || !record->appearedFace || !record->persistentFace || !record->persistentEdges)
        InternalError();
      KyrFace* appeared = record->appearedFace;
      KyrFace* persistent = record->persistentFace;
      if (traces)
        out << " >> Try to recover confusion between Appeared Face " << tag(appeared)
            << " and Persistent Face " << tag(persistent) << "\n";
      // Returns false in all cases, so a failing step can trace its reason and leave recover in
      // one statement.
      auto refuse = [&](const char* reason) {
        if (traces && reason)
          out << " >> Confusion Appeared " << TopoDebugTools::SafeIsA(appeared) << " "
              << tag(appeared) << " x Persistent " << TopoDebugTools::SafeIsA(persistent) << " "
              << tag(persistent) << reason << "\n";
        return false;
      };
      // The steps of the recovery: false at the first one that fails.
      auto recover = [&]() -> bool {
        // A touched face no longer matches what the old result was computed from, so its confusion
        // is not taken over.
        if (IsCellOrBoundaryTouched(persistent) == 1 || IsCellOrBoundaryTouched(appeared) == 1)
          return refuse(" unrecoverable: Face(s) is(are) touched ");
        int operand = 0;
        auto* appearedTopology = static_cast<KyrTopology*>(appeared);
        // Also sets the operand, which the choice of navigator, pad and old edges below depends
        // on.
        if (!IsAppearedForFastRun(appearedTopology, &operand)) return false;
        if (operand != 1 && operand != 2) InternalError();
        if (IsDisappearedForFastRun(appearedTopology, nullptr) ||
            record->persistentEdges->Size() == 0)
          return false;
        // The disappeared face that the appeared face replaces.
        KyrVqFace* appearedFace = KyrOrxTopologyImpl::GetImplementVqFace(appeared);
        short appearedOrientation = 2;
        KyrSurface* support =
            appearedFace ? appearedFace->GetSurface(&appearedOrientation) : nullptr;
        KyrSubdFaceNavigator* navigator = navigators[operand - 1];
        // Narrowed edge by edge to the faces that lie around all the persistent edges. If the
        // first edge gives {F1, F2} and the second {F2, F3}, only F2 is left.
        std::vector<KyrVqCell*> candidates;
        bool first = true;
        for (KyrVqEdge* edge : *record->persistentEdges) {
          KyrListPtrKyrVqCell around;
          if (navigator) navigator->CollectFaces(edge, around);
          // If the first edge leads to no face, the object associated with it in the duplicates
          // table is tried instead. Later edges get no such second try and simply empty the
          // candidates.
          if (around.Size() == 0 && first)
            if (KyrOrxHashTableWithAssoc* duplicates = GetDuplicateOuputObjectsWithAssoc(1)) {
              auto* other = static_cast<KyrIOrxObject*>(
                  duplicates->LocateAssoc(dynamic_cast<KyrIOrxObject*>(edge->GetInterface())));
              KyrVqCell* otherEdge =
                  other ? KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(other))
                        : nullptr;
              if (navigator && otherEdge) navigator->CollectFaces(otherEdge, around);
            }
          std::vector<KyrVqCell*> kept;
          for (KyrVqCell* face : around) {
            auto* vqFace = dynamic_cast<KyrVqFace*>(face);
            // A candidate must lie on the appeared face's own surface and must have disappeared
            // with index operand or 3. With operand 1, a face of index 2 is passed over.
            int index = 0;
            if (!vqFace || vqFace->GetSurface() != support ||
                !IsDisappearedForFastRun(static_cast<KyrVqTopology*>(face), &index) ||
                (index != operand && index != 3))
              continue;
            // The first edge seeds the candidates, later ones can only keep faces already among
            // them.
            if (first || std::find(candidates.begin(), candidates.end(), face) != candidates.end())
              kept.push_back(face);
          }
          candidates = kept;
          first = false;
          // An empty set cannot grow again, so the remaining edges need no look.
          if (candidates.empty()) break;
        }
        // With several candidates it would be unclear which old face was replaced, and with none
        // there is no old result to start from.
        if (candidates.size() != 1)
          return refuse(" unrecoverable: too many or too few candidate disappeared faces ");
        auto* disappeared = dynamic_cast<KyrVqFace*>(candidates[0]);
        auto* disappearedCell = dynamic_cast<KyrFace*>(disappeared->GetInterface());
        // The same orientation of the shells against the shared surface.
        auto* pad = static_cast<KyrPAD*>(pads[operand]);
        short disappearedOrientation = 2;
        KyrSurface* disappearedSupport = disappeared->GetSurface(&disappearedOrientation);
        const short oldInShell =
            pad && disappearedCell ? pad->GetOrientationInShell(disappearedCell, 1) : 2;
        const short newInShell = pad ? pad->GetOrientationInShell(appeared, 0) : 2;
        // The value 2 marks an orientation that could not be obtained. The products compare shell
        // against surface, so two flips cancel out: a face orientation of 1 in a shell of -1
        // matches a face orientation of -1 in a shell of 1, both giving -1.
        if (!pad || oldInShell == 2 || newInShell == 2 || disappearedSupport != support ||
            disappearedOrientation * oldInShell != appearedOrientation * newInShell)
          return refuse(" unrecoverable: not the same orientation Shell vs the shared Surface ");
        // The one old result face made of the disappeared face.
        auto* images =
            static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(disappearedCell));
        // The old face must have exactly one image, since the recovery rewires a single old result
        // face.
        if (!images || images->Size() != 1) return false;
        auto* old = dynamic_cast<KyrFace*>((*images)[1]);
        KyrVqFace* oldFace = old ? KyrOrxTopologyImpl::GetImplementVqFace(old) : nullptr;
        if (!oldFace) return false;
        KyrSurface* oldSupport = oldFace->GetSurface();
        // A surface closed in either direction is refused.
        if (!oldSupport || oldSupport->IsClosedU() || oldSupport->IsClosedV())
          return refuse(" unrecoverable: Old result face is on a periodic surface ");
        auto* oldPrevious =
            static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(old));
        // The old result face must come from exactly two faces, one of them the persistent face.
        // Otherwise it is not the plain confusion of this pair.
        if (!oldPrevious || oldPrevious->Size() != 2 ||
            ((*oldPrevious)[1] != persistent && (*oldPrevious)[2] != persistent))
          return refuse(" unrecoverable: Persistent Face not in Old Journal order ");
        // The operation must not reach the edges that the old result face lost.
        KyrListPtrKyrCell disappearedEdges;
        disappeared->GetBoundingCells(disappearedEdges, 1);
        KyrListPtrKyrCell oldEdges;
        oldFace->GetBoundingCells(oldEdges, 1);
        for (KyrCell* edge : disappearedEdges) {
          // Becomes true once the edge is found among the borders of the old result face. Such an
          // edge causes no refusal, even if it has disappeared from the operand.
          bool kept = false;
          for (KyrCell* other : oldEdges) kept = kept || other == edge;
          int index = 0;
          if (kept || !IsDisappearedForFastRun(static_cast<KyrTopology*>(edge), &index) ||
              (index != operand && index != 3))
            continue;
          if (traces)
            out << " >> Confusion Appeared " << TopoDebugTools::SafeIsA(appeared) << " "
                << tag(appeared) << " x Persistent " << TopoDebugTools::SafeIsA(persistent) << " "
                << tag(persistent) << " unrecoverable: operation seems to impact the "
                << TopoDebugTools::SafeIsA(edge) << " " << tag(edge) << "\n";
          return false;
        }
        // The persistent face is false persistent only through this old result face.
        KyrOrxHashTableWithAssoc* table = fpInputObjects_->Locate(persistent) ? fpInputObjects_
                                          : fpOperandInputObjects_->Locate(persistent)
                                              ? fpOperandInputObjects_
                                              : nullptr;
        // A persistent face in neither table passes without a further condition. If it is listed,
        // this old result face must be its sole result, as the entry is removed as a whole.
        if (table) {
          auto* results = static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(persistent));
          if (!results || results->Size() != 1 || (*results)[1] != old)
            return refuse(" unrecoverable: too many FPR associated to the persistent ");
          // The list goes before its key, which is the last thing that leads to it.
          delete results;
          fpInputObjects_->Remove(persistent);
          fpOperandInputObjects_->Remove(persistent);
        }
        // The recovery: the confusion rebuilt on the old result face's surface.
        record->oldResultFace = old;
        // Needs oldResultFace, set just above: without it the call returns without doing anything.
        ConfusionRegeneration(record);
        // An empty list is how a failed rebuild shows, for instance when the position of a built
        // face could not be determined.
        if (!record->regeneratedFaces || record->regeneratedFaces->Size() == 0) return false;
        // The old result face leaves the table of false persistent results, and the lines below
        // enter it as a valid result of the pair.
        delete oldPrevious;
        falsePersistentOldResult_->Remove(old);
        // The link is stored both ways, from the old result face to its two origins and from each
        // origin to the old result face. RegenerateFilteredConfusions expects all three entries
        // and raises an error if one is missing.
        KyrListPtrKyrCell* made = GetOrCreateCellList(old, resultOldRun_);
        KyrListPtrKyrCell* ofAppeared = GetOrCreateCellList(appeared, operandOldRun_);
        KyrListPtrKyrCell* ofPersistent = GetOrCreateCellList(persistent, operandOldRun_);
        if (!made || !ofAppeared || !ofPersistent) InternalError();
        made->Append(appeared);
        made->Append(persistent);
        ofAppeared->Append(old);
        ofPersistent->Append(old);
        return true;
      };
      if (recover()) continue;

      // Unrecoverable: the pair goes back to the context's intersections, and the old results of
      // the touched faces are recomputed.
      KyrListPtrKyrCell faces;
      faces.Append(persistent);
      // Faces that were filtered through this persistent face share its fate, since their
      // intersection with the appeared face was left out on the strength of this record.
      if (record->linkedPersistentFaces)
        for (KyrFace* face : *record->linkedPersistentFaces) faces.Append(face);
      MakeIntersectionOrder(faces, appeared);
      for (KyrCell* face : faces) {
        // Only the old results of faces that are now touched are moved; the others stay usable.
        if (!face || IsCellOrBoundaryTouched(face) != 1) continue;
        auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(face));
        if (!images) continue;
        // Each image goes from the table of valid old results to that of false persistent ones,
        // taking its list of origins along.
        for (KyrCell* image : *images) {
          auto* previous = static_cast<KyrListPtrKyrCell*>(resultOldRun_->LocateAssoc(image));
          if (!previous) continue;
          KyrListPtrKyrCell* target = GetOrCreateCellList(image, falsePersistentOldResult_);
          // The target must be a separate list, because the previous one is copied from and then
          // deleted.
          if (!target || target == previous) InternalError();
          target->Append(*previous);
          resultOldRun_->Remove(image);
          delete previous;
        }
      }
      unrecoverable.emplace_back(appeared, persistent);
      if (traces)
        out << " >> Fail to recover confusion between Appeared Face " << tag(appeared)
            << " and Persistent Face " << tag(persistent) << "\n";
    }
  } catch (...) {
    // The navigators are held by plain pointers, so they are freed here before the exception goes
    // on.
    delete navigators[0];
    delete navigators[1];
    throw;
  }
  for (const auto& pair : unrecoverable) filteredConfusions_->Remove(pair.first, pair.second);
  delete navigators[0];
  delete navigators[1];
}

// Returns without effect on an incomplete record; the caller notices this by the missing or empty
// list of regenerated faces.
void KyrSubdContextForFastRunExt::ConfusionRegeneration(RecoverableConfusionForFastRun* record) {
  if (!record || !record->appearedFace || !record->persistentFace || !record->oldResultFace) return;
  if (!record->regeneratedFaces) record->regeneratedFaces = new KyrListPtrKyrFace();
  RegenerateAConfusion(record->oldResultFace, record->appearedFace, record->persistentFace,
                       *record->regeneratedFaces);
}

void KyrSubdContextForFastRunExt::GetEdgesToRegenerateAConfusion(KyrFace* oldResult,
                                                                 KyrFace* appeared,
                                                                 KyrListPtrKyrEdge& edges) {
  // Gathers the border pieces for the rebuild from both sides: the edges of the old result face
  // that have not disappeared, and the edges of the appeared face that are new. With old edges e1,
  // e2, e3 where e3 disappeared, and new edges n1 and n2, the result is e1, e2, n1, n2.
  KyrSubdBoundingFace* old = BoundingFaceOf(oldResult);
  KyrSubdBoundingFace* newer = BoundingFaceOf(appeared);
  if (!KyrSubdOccurence::IsLive(old) || !KyrSubdOccurence::IsLive(newer)) InternalError();
  for (KyrVqEdge* edge : LoopEdgesOf(old))
    if (!IsDisappearedForFastRun(static_cast<KyrVqTopology*>(edge), nullptr))
      edges.Append(dynamic_cast<KyrEdge*>(edge->GetInterface()));
  for (KyrVqEdge* edge : LoopEdgesOf(newer))
    if (IsAppearedForFastRun(static_cast<KyrVqTopology*>(edge), nullptr))
      edges.Append(dynamic_cast<KyrEdge*>(edge->GetInterface()));
}

void KyrSubdContextForFastRunExt::RegenerateAConfusion(KyrFace* oldResult, KyrFace* appeared,
                                                       KyrFace* persistent,
                                                       KyrListPtrKyrFace& faces) {
  // Builds faces on the surface shared by the old result face and the appeared face, bounded by
  // the collected edges, then sorts them by their position against the appeared and the persistent
  // face. The result is put in faces.
  KyrVqFace* appearedFace = appeared ? KyrOrxTopologyImpl::GetImplementVqFace(appeared) : nullptr;
  // The body of the appeared face: the new input of its operand.
  int operand = 0;
  if (appeared) IsAppearedForFastRun(static_cast<KyrTopology*>(appeared), &operand);
  const KyrListPtrKyrBody& newInputs = GetNewInputList();
  // Operand stays 0 when the appeared face is null or has not appeared; the body is then null and
  // the check below stops the work.
  KyrBody* body = operand >= 1 && operand <= newInputs.Size() ? newInputs[operand] : nullptr;
  if (!appearedFace || !body) InternalError();
  KyrListPtrKyrEdge edges;
  GetEdgesToRegenerateAConfusion(oldResult, appeared, edges);
  KyrSubdBoundingFace* old = BoundingFaceOf(oldResult);
  KyrSurface* surface = old ? old->GetSupportSurface() : nullptr;
  // A rebuild needs at least two edges, and all of them must belong to one surface, so both faces
  // must share the same surface object.
  if (edges.Size() < 2 || !surface || surface != appearedFace->GetSubdFace()->GetSupportSurface())
    InternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrVqFace* persistentFace =
      persistent ? KyrOrxTopologyImpl::GetImplementVqFace(persistent) : nullptr;
  KyrOrxContainer* container = persistentFace ? persistentFace->GetContainer() : nullptr;
  KyrGeoFactory* factory = container ? container->GetFactory() : nullptr;
  // The construction below has to run inside an engine session with its parameters.
  if (KyrSubdSession::IsOutsideAnySubdSession() || !KyrSubdSession::GetParameters())
    InternalError();
  KyrListPtrKyrCell built;
  KyrShell* shell = CreateAlternatedFaces(factory, configuration, surface, edges, body, built);
  if (!shell) InternalError();
  for (KyrCell* cell : built) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) InternalError();
    const short againstAppeared = FacePositionVsFace(container, configuration, face, appeared);
    const short againstPersistent = FacePositionVsFace(container, configuration, face, persistent);
    // One undetermined position spoils the whole rebuild: the faces already accepted are dropped
    // too, so the caller gets an empty list and not a partial confusion.
    if (againstAppeared == KyrLocationUnknown || againstPersistent == KyrLocationUnknown) {
      faces.RemoveAll();
      break;
    }
    if (againstAppeared == KyrLocationInner || againstPersistent == KyrLocationInner)
      faces.Append(face);
  }
  // The shell is registered for later removal and not removed now, because the record still refers
  // to its faces and RegenerateFilteredConfusions reads them afterwards.
  AddObjectToRemoveAtTheEnd(shell->GetImpl());
}

short KyrSubdContextForFastRunExt::FacePositionVsFace(KyrOrxContainer* container,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, KyrFace* other) {
  // Answers for the whole face by locating a single point inside it against the other face.
  // Missing arguments and failed computations give unknown, while a face that is not live or has
  // no loop is an error.
  if (!container || !configuration || !face || !other) return KyrLocationUnknown;
  KyrSubdBoundingFace* bounding = BoundingFaceOf(face);
  if (!KyrSubdOccurence::IsLive(bounding)) InternalError();
  KyrVqLocatedDomains* domains = bounding->GetDomains();
  KyrSubdBoundingEdge* last = nullptr;
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetClass()) InternalError();
    // Overwritten at each loop, so the first edge of the last loop is used: with three loops, that
    // of the third.
    last = edge;
  }
  if (!last) InternalError();
  KyrSurParam point;
  // Without an interior point there is nothing to locate.
  if (bounding->ComputePointInside(last, 0.5, point) != 1) return KyrLocationUnknown;
  KyrPositionPtFaceOperator* position =
      KyrCreatePositionPtFaceOperator(container->GetFactory(), configuration, point, other);
  if (!position) return KyrLocationUnknown;
  // Stays unknown unless the operator reports success with 0; the operator is deleted in both
  // cases.
  short answer = KyrLocationUnknown;
  if (position->Run() == 0) answer = position->GetPosition();
  delete position;
  return answer;
}

// Regenerated faces linked for the substitutions.

void KyrSubdContextForFastRunExt::RegenerateFilteredConfusions() {
  // Second stage, for the records that FilteredConfusionTreatment kept: the old result face is
  // replaced in the old-run tables by the faces rebuilt from it, and the links from those faces
  // and their edges are set up.
  if (!filteredConfusions_ || filteredConfusions_->Size() == 0) return;
  CreateLinkReconstructedFaceToOldResultFace(filteredConfusions_->Size());
  if (!operandOldRun_ || !resultOldRun_) InternalError();
  for (int i = 0; i < filteredConfusions_->Size(); ++i) {
    RecoverableConfusionForFastRun* record = filteredConfusions_->Get(i);
    if (!record || !record->appearedFace || !record->persistentFace) InternalError();
    KyrFace* old = record->oldResultFace;
    // A record without rebuilt faces has nothing to link and is passed over without an error.
    if (!old || !record->regeneratedFaces || record->regeneratedFaces->Size() == 0) continue;
    KyrFace* appeared = record->appearedFace;
    KyrFace* persistent = record->persistentFace;
    for (KyrFace* face : *record->regeneratedFaces) {
      AddLinkReconstructedFaceToOldResultFace(face, old);
      KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
      KyrSubdBoundingFace* bounding = vqFace ? vqFace->GetSubdFace() : nullptr;
      if (!bounding) InternalError();
      // Linking the edges too lets a face be found from any of its border edges.
      for (KyrVqEdge* edge : LoopEdgesOf(bounding)) AddLinkEdgeToReconstructedFace(edge, vqFace);
    }
    auto* appearedList = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(appeared));
    auto* persistentList = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(persistent));
    // All three entries were made when the confusion was recovered, so a missing one means the
    // tables no longer agree.
    if (!appearedList || !persistentList || !resultOldRun_->LocateAssoc(old)) InternalError();
    // These two lists are emptied but kept, as they are refilled below under the same keys. The
    // entry of the old result face is deleted, because that face no longer stands for the
    // confusion.
    appearedList->RemoveAll();
    persistentList->RemoveAll();
    DeleteEntry(resultOldRun_, old);
    // With rebuilt faces R1 and R2, both the appeared and the persistent face now lead to R1 and
    // R2, and each of R1 and R2 leads back to the pair.
    for (KyrFace* face : *record->regeneratedFaces) {
      appearedList->Append(face);
      persistentList->Append(face);
      KyrListPtrKyrCell* previous = GetOrCreateCellList(face, resultOldRun_);
      if (!previous) InternalError();
      previous->Append(appeared);
      previous->Append(persistent);
    }
    KyrSubdBoundingFace* persistentFace = BoundingFaceOf(persistent);
    KyrSubdBoundingFace* appearedFace = BoundingFaceOf(appeared);
    if (!persistentFace || !appearedFace) InternalError();
    // The shells of both faces are marked as well, since the results attached to them have
    // changed.
    TouchShellsOfBoundingFace(persistentFace);
    TouchShellsOfBoundingFace(appearedFace);
  }
}
