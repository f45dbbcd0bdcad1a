// Which cells of a boolean's result may still be merged, the completion of a selection inside a
// web of wire edges, and the intersection edges around a shell, a vertex or an edge.

#include <algorithm>
#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxPointerMap.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrTopJournalTools.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInputFaceTables.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdLabelPropagation.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The public interface of a model cell; the internal error when it has none.
KyrCell* PublicOf(KyrVqCell* cell) {
  auto* itf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// Whether `body` carries the attribute of its input elements (cell-manifold groups).
bool HasInputElementAttribute(KyrVqBody* body) {
  for (KyrOrxAttribute* attribute : body->GetAttributes())
    if (attribute->GetName() == "KyrBodyInputElementAttribute") return true;
  return false;
}

// Distinct pointers in the order of their first insertion; the first few are held in place, so
// that the handful an edge meets costs no allocation.
class DistinctPointers {
 public:
  void Insert(void* pointer) {
    if (!pointer) return;
    const auto held = inPlace_ + std::min(count_, kInPlace);
    if (std::find(inPlace_, held, pointer) != held) return;
    if (std::find(more_.begin(), more_.end(), pointer) != more_.end()) return;
    if (count_ < kInPlace) {
      inPlace_[count_] = pointer;
    } else {
      more_.push_back(pointer);
    }
    ++count_;
  }
  int Size() const { return count_; }
  void* Get(int index) const { return index < kInPlace ? inPlace_[index] : more_[index - kInPlace]; }

 private:
  static constexpr int kInPlace = 8;
  void* inPlace_[kInPlace] = {};
  std::vector<void*> more_;
  int count_ = 0;
};

// The model face of each live loop use of the edge `cell`, when it is an edge.
template <class Visit>
void ForEachLoopFace(KyrCell* cell, Visit&& visit) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
  if (!edge) return;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToEdgeCurve()) continue;
    KyrSubdBoundingEdge* bounding = occurrence->CastToBoundingEdge();
    if (!bounding->ReturnLoop()) continue;
    KyrSubdBoundingFace* face = bounding->RetrieveFace();
    if (KyrVqFace* model = face ? face->GetVqFace() : nullptr) visit(PublicOf(model));
  }
}

KyrCell* JournalCell(KyrIOrxObject* object) {
  if (!object || !object->IsImplementationOfType(KyrOrxTopologyImpl::kCellCode)) return nullptr;
  // A journal names cells of a few classes over and over: the cast of each class is kept.
  thread_local KyrCastCache<KyrCell, KyrIOrxObject, 4> cells;
  return cells.Cast(object);
}

// The cells each of `wanted` was made from in the flattened `journal`, as the journal's
// backward table holds them for its modifications, subdivisions, absorptions and creations from
// other cells; only the keys asked for are kept, so that a run whose journal names every cell
// of a large result pays for the few faces it reads. Every object of every item is still checked
// by its type, as the full table checks it: an object that is no cell is the engine internal
// error. The interface of a cell is found from the journal's object only for the items that
// make a wanted cell: that look-up costs far more than the check of the type.
// The wanted cells, each once, in the order first met, and which cells they are.
struct WantedCells {
  std::vector<KyrCell*> list;
  KyrOrxPointerMap<char> met;
  void Insert(KyrCell* cell) {
    if (met.Insert(cell, 1)) list.push_back(cell);
  }
  bool Locate(KyrCell* cell) const { return met.Contains(cell); }
};

CellHashTableAssocList* OriginsOf(KyrOrxJournalList* journal, const WantedCells& wanted) {
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(*journal, items);
  const int count = static_cast<int>(wanted.list.size());
  auto origins = std::make_unique<CellHashTableAssocList>(2 * count + 1);
  // The wanted cells as the journal names them.
  KyrOrxPointerMap<char> wantedObjects(count);
  for (KyrCell* cell : wanted.list) wantedObjects.Insert(static_cast<KyrIOrxObject*>(cell), 1);
  auto isCell = [](KyrIOrxObject* object) {
    return object->IsImplementationOfType(KyrOrxTopologyImpl::kCellCode) != 0;
  };
  for (KyrOrxJournal* node : items) {
    KyrOrxJournalItem* item = node ? node->CastToReportItem() : nullptr;
    if (!item) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption && type != KyrOrxJournal::Creation)
      continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    bool anyFirst = false;
    bool anyLast = false;
    for (KyrIOrxObject* first : firsts) anyFirst = anyFirst || first;
    for (KyrIOrxObject* last : lasts) anyLast = anyLast || last;
    if (!anyFirst || !anyLast) continue;
    for (KyrIOrxObject* first : firsts)
      if (first && !isCell(first)) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrIOrxObject* last : lasts) {
      if (!last) continue;
      if (!isCell(last)) KyrSubdBlockThrowInternalError(0x2000d);
      if (!wantedObjects.Contains(last)) continue;
      KyrCell* made = JournalCell(last);
      if (!made) KyrSubdBlockThrowInternalError(0x2000d);
      if (!wanted.Locate(made)) continue;
      for (KyrIOrxObject* first : firsts)
        if (first) {
          KyrCell* from = JournalCell(first);
          if (!from) KyrSubdBlockThrowInternalError(0x2000d);
          origins->AddAssoc(made, from);
        }
    }
  }
  return origins.release();
}

// The first step of the test of an edge of one input body: whether the edge lies in the
// result (a result without inverse cache is a null report).
bool EdgeInResult(KyrCell* edge, KyrBody* result) {
  if (!KyrSubdBooleanOperators::IsInverseCacheSet(result)) KyrOrxnull(__FILE__, __LINE__);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  return vqEdge && vqEdge->IsInside(result, nullptr, 0);
}

// The rest of the test of an edge of one input body, from the faces along the edge
// (`loopFaces`, `count` of them, as ForEachLoopFace gives them): whether they come from two
// faces of one input body. `ownersOf(face, visit)` calls `visit` with each input body holding
// the input face `face` (only which bodies, not their order or repeats, decides).
template <class OwnersOf>
bool FacesFromOneInputBody(OwnersOf&& ownersOf, const CellHashTableAssocList& origins,
                           KyrCell* const* loopFaces, int count) {
  DistinctPointers faces;
  for (int f = 0; f < count; ++f) {
    KyrCell* itf = loopFaces[f];
    // The cells the face was made from, read in place (each in turn, as a list of them would
    // give them); the face itself when it was made from none.
    const KyrListPtrOrxVoid* from = origins.LocateAssoc(itf);
    bool any = false;
    for (int k = 1; from && k <= from->Size(); ++k)
      if (auto* origin = static_cast<KyrCell*>((*from)[k])) {
        faces.Insert(origin);
        any = true;
      }
    if (!any) faces.Insert(itf);
  }
  if (faces.Size() != 2) return false;
  DistinctPointers bodies;
  for (int i = 0; i < faces.Size(); ++i)
    ownersOf(faces.Get(i), [&](void* body) { bodies.Insert(body); });
  return bodies.Size() == 1;
}

// The input bodies holding an input face, as a table from face to bodies answers them.
auto OwnersIn(const HashTableAssocList& faceInputs) {
  return [&faceInputs](void* face, auto&& visit) {
    if (const KyrListPtrOf<void>* owners = faceInputs.GetAllAssocElems(face))
      for (int k = 1; k <= owners->Size(); ++k) visit((*owners)[k]);
  };
}

// The shell of `body` when the body is one lump of one volume bounded by one shell that is not
// full, else null: the simplification then takes all its cells to simplify as one group.
KyrVqDomain* SoleShellOf(KyrVqBody* body) {
  const KyrVqLocatedDomains* domains = body->GetDomains();
  KyrVqDomain* lump = domains && domains->Size() == 1 ? (*domains)[0] : nullptr;
  if (!lump || !lump->CastToLump() || lump->GetNbCellUses() != 1) return nullptr;
  KyrVqCell* volume = lump->GetCellImpl(1);
  const KyrVqLocatedDomains* shells = volume && volume->CastToVolume() ? volume->GetDomains()
                                                                       : nullptr;
  KyrVqDomain* shell = shells && shells->Size() == 1 ? (*shells)[0] : nullptr;
  if (!shell || !shell->CastToShell() || shell->GetLocation() == KyrLocationFull) return nullptr;
  return shell;
}

// Whether every face that `cell` bounds in `body` lies on a plane. `iterator` is the bounded
// cells iterator of the cell's dimension, made for `body`.
bool BoundsPlanesOnly(KyrBoundedCellsIterator& iterator, KyrCell* cell, KyrBody* body) {
  iterator.Set(cell, body);
  while (KyrCell* bounded = iterator.Next(nullptr, nullptr)) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(bounded);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
    if (!canonical || !canonical->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  }
  return true;
}

// The vertices of the edges of one input body that the simplification is sure to leave as they
// are, so that they need not be handed to it. When the result is one shell, the simplification
// takes its cells as one group: it first merges faces across the candidate edges and then edges
// across the candidate vertices. A vertex of a candidate edge lying in the shell leaves the
// vertex candidates before the face merges (a cell on the boundary of a cell to remove goes
// with that cell) and comes back after them as a vertex of that edge or of the merged face, at
// the same place whether it was handed over or not. When every face along the candidate edges
// lies on a plane, no merge group lies on a closed surface, so that no face is set aside and
// only candidate edges vanish; a vertex on no candidate edge then keeps the edges it bounds,
// and with three of them or more it is refused, wherever it comes.
class VerticesLeftAsTheyAre {
 public:
  VerticesLeftAsTheyAre(KyrVqBody* resultImpl, KyrBody* result, const std::vector<KyrCell*>& kept,
                        const std::vector<char>& givesEnds) {
    KyrVqDomain* shell = SoleShellOf(resultImpl);
    if (!shell) return;
    // Two ends a kept edge at most: the tables take their room once.
    leftOut_.Reserve(2 * static_cast<int>(kept.size()));
    auto* shellItf = static_cast<KyrDomain*>(shell->GetInterface());
    std::unique_ptr<KyrBoundedCellsIterator> edgeFaces;
    bool planes = true;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (givesEnds[k]) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(kept[k]);
      if (!edge) return;
      if (!edgeFaces) edgeFaces.reset(edge->CreateBoundedCellsIterator(result));
      if (!edgeFaces) return;
      planes = planes && BoundsPlanesOnly(*edgeFaces, kept[k], result);
      if (!shellItf || !edge->IsInside(result, shellItf, 1)) continue;
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (start) leftOut_.Insert(start, 1);
      if (end) leftOut_.Insert(end, 1);
    }
    active_ = true;
    if (!planes) return;
    // The vertices counted that bound fewer than three edges: handed over.
    KyrOrxPointerMap<char> handed(2 * static_cast<int>(kept.size()));
    std::unique_ptr<KyrBoundedCellsIterator> vertexEdges;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (!givesEnds[k]) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(kept[k]);
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      for (KyrVqVertex* vertex : {start, end}) {
        if (!vertex || leftOut_.Contains(vertex) || handed.Contains(vertex)) continue;
        if (!vertexEdges) vertexEdges.reset(vertex->CreateBoundedCellsIterator(result));
        if (!vertexEdges) return;
        vertexEdges->Set(PublicOf(vertex), result);
        int count = 0;
        while (count < 3 && vertexEdges->Next(nullptr, nullptr)) ++count;
        if (count >= 3)
          leftOut_.Insert(vertex, 1);
        else
          handed.Insert(vertex, 1);
      }
    }
  }

  bool Contains(KyrVqVertex* vertex) const { return active_ && leftOut_.Contains(vertex); }

 private:
  bool active_ = false;
  // The vertices on candidate edges lying in the shell, then those refused for their edges.
  KyrOrxPointerMap<char> leftOut_;
};

KyrCellHashTable* GetCellsToSimplifyWith(
    KyrSoftwareConfiguration* configuration, KyrBody* result, KyrCellHashTable* candidates,
    const KyrListPtrKyrBody& inputs, KyrOrxJournalList* journal,
    const KyrSubdBooleanOperators::InputFaceTables* givenFaces);

}  // namespace

KyrSubdBooleanOperators::InputFaceTables KyrSubdBooleanOperators::MakeInputFaceTables(
    const KyrListPtrKyrBody& inputs) {
  InputFaceTables tables(inputs.Size() + 1);
  for (int i = 1; i <= inputs.Size(); ++i)
    if (KyrVqBody* input = KyrOrxTopologyImpl::GetImplementVqBody(inputs[i]))
      tables[i].reset(input->GetAllCells(2));
  return tables;
}

KyrCellHashTable* KyrSubdBooleanOperators::GetCellsToSimplify(
    KyrSoftwareConfiguration* configuration, KyrBody* result, KyrCellHashTable* candidates,
    const KyrListPtrKyrBody& inputs, KyrOrxJournalList* journal) {
  return GetCellsToSimplifyWith(configuration, result, candidates, inputs, journal, nullptr);
}

KyrCellHashTable* KyrSubdBooleanOperators::GetCellsToSimplify(
    KyrSoftwareConfiguration* configuration, KyrBody* result, KyrCellHashTable* candidates,
    const KyrListPtrKyrBody& inputs, KyrOrxJournalList* journal,
    const InputFaceTables& inputFaces) {
  return GetCellsToSimplifyWith(configuration, result, candidates, inputs, journal, &inputFaces);
}

namespace {

// The cells to simplify, reading `givenFaces` (the face tables of `inputs`) when not null and
// making the tables itself otherwise.
KyrCellHashTable* GetCellsToSimplifyWith(
    KyrSoftwareConfiguration* configuration, KyrBody* result, KyrCellHashTable* candidates,
    const KyrListPtrKyrBody& inputs, KyrOrxJournalList* journal,
    const KyrSubdBooleanOperators::InputFaceTables* givenFaces) {
  using namespace KyrSubdBooleanOperators;
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("Orx_Versionning_Boolean_DontSimplifyNonScarEdges");
  if (!candidates || candidates->Size() == 0) return nullptr;
  KyrVqBody* resultImpl = KyrOrxTopologyImpl::GetImplementVqBody(result);
  if (!resultImpl) KyrSubdBlockThrowInternalError(0x2000d);
  auto cells = std::make_unique<KyrCellHashTable>(2 * candidates->Size());

  KyrTopCellTrackerByOrxAttrId* tracker = nullptr;
  if (inputs.Size() > 0 &&
      KyrTopRunSequenceServices::Get().AreImprintAttributeServicesActive(resultImpl->GetFactory()))
    tracker = CreateCellTrackerOnImprints(resultImpl->GetFactory(), configuration, result,
                                          journal, inputs);
  const bool groups = HasInputElementAttribute(resultImpl);

  // With the journal read: the faces of each input, asked which inputs hold a face only for the
  // faces the kept edges come from (a table from every input face to its bodies would be made
  // for the whole of a large input at every union).
  bool readJournal = false;
  InputFaceTables madeFaces;
  const InputFaceTables* inputFacesRead = givenFaces;
  std::unique_ptr<CellHashTableAssocList> origins;
  if (level >= KyrOrxVersionLevel_Boolean_DontSimplifyNonScarEdges && inputs.Size() > 0 &&
      journal && IsInverseCacheSet(result)) {
    readJournal = true;
    if (!inputFacesRead) {
      madeFaces = MakeInputFaceTables(inputs);
      inputFacesRead = &madeFaces;
    }
    journal->Tass();
  }
  const InputFaceTables& inputFaces = inputFacesRead ? *inputFacesRead : madeFaces;
  auto inputsHolding = [&](void* face, auto&& visit) {
    for (int i = 1; i <= inputs.Size(); ++i)
      if (inputFaces[i] && inputFaces[i]->Locate(static_cast<KyrCell*>(face))) visit(inputs[i]);
  };

  // The candidates that neither an imprint nor a group boundary keeps, and, when the journal is
  // read, the faces along them whose origins are asked.
  // The faces along each kept candidate are read once, in the order the test of an edge of one
  // input body reads them: nothing between the two changes the result's edges or faces.
  std::vector<KyrCell*> kept;
  std::vector<KyrCell*> keptFaces;
  std::vector<int> firstFace;
  WantedCells faces;
  if (readJournal) faces.met.Reserve(2 * candidates->Size());
  for (int i = 0; i < candidates->Size(); ++i) {
    KyrCell* cell = candidates->Get(i);
    if (!cell) continue;
    if (tracker && tracker->IsCellDescendantFromCellWithOrxAttrId(cell)) continue;
    if (groups && KyrSubdResultSimplifOwed::IsEdgeBoundingDifferentGroups(result, cell, journal))
      continue;
    kept.push_back(cell);
    firstFace.push_back(static_cast<int>(keptFaces.size()));
    if (readJournal)
      ForEachLoopFace(cell, [&](KyrCell* face) {
        faces.Insert(face);
        keptFaces.push_back(face);
      });
  }
  firstFace.push_back(static_cast<int>(keptFaces.size()));
  if (readJournal) origins.reset(OriginsOf(journal, faces));

  // Which kept candidates give their vertices (edges of one input body) and which stay edges.
  std::vector<char> givesEnds(kept.size(), 0);
  for (std::size_t k = 0; k < kept.size(); ++k)
    givesEnds[k] = readJournal && origins && EdgeInResult(kept[k], result) &&
                   FacesFromOneInputBody(inputsHolding, *origins, keptFaces.data() + firstFace[k],
                                         firstFace[k + 1] - firstFace[k]);
  const VerticesLeftAsTheyAre unchanged(resultImpl, result, kept, givesEnds);

  for (std::size_t k = 0; k < kept.size(); ++k) {
    KyrCell* cell = kept[k];
    if (givesEnds[k]) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (start && !unchanged.Contains(start)) cells->Insert(PublicOf(start));
      if (end && !unchanged.Contains(end)) cells->Insert(PublicOf(end));
      continue;
    }
    cells->Insert(cell);
  }
  delete tracker;
  return cells.release();
}

}  // namespace

bool KyrSubdBooleanOperators::IsEdgeOfOneInputBody(KyrCell* edge, KyrBody* result,
                                                   const HashTableAssocList& faceInputs,
                                                   const CellHashTableAssocList& origins) {
  if (!EdgeInResult(edge, result)) return false;
  std::vector<KyrCell*> loopFaces;
  ForEachLoopFace(edge, [&](KyrCell* face) { loopFaces.push_back(face); });
  return FacesFromOneInputBody(OwnersIn(faceInputs), origins, loopFaces.data(),
                               static_cast<int>(loopFaces.size()));
}

void KyrSubdBooleanOperators::GetEdgesToCompleteWebSelection(
    KyrSoftwareConfiguration* configuration, const KyrListPtrOf<KyrListPtrKyrCell>& web,
    const KyrListPtrOf<KyrListPtrKyrCell>& selection, KyrCellHashTable& output,
    const HashTableAssocIntList& labels) {
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");
  int count = 0;
  for (int i = 1; i <= web.Size(); ++i) {
    if (!web[i]) KyrSubdBlockThrowInternalError(0x2000d);
    count += web[i]->Size();
  }
  for (int i = 1; i <= selection.Size(); ++i)
    if (selection[i]) count += selection[i]->Size();

  HashTableAssocList edgeVertices(count * 3 / 2), vertexEdges(count * 3 / 2);
  auto enter = [&](const KyrListPtrKyrCell& group) {
    for (int k = 1; k <= group.Size(); ++k) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group[k]);
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
      edgeVertices.AddAssoc(group[k], PublicOf(start));
      edgeVertices.AddAssoc(group[k], PublicOf(end));
      vertexEdges.AddAssoc(PublicOf(start), group[k]);
      vertexEdges.AddAssoc(PublicOf(end), group[k]);
    }
  };
  for (int i = 1; i <= web.Size(); ++i) enter(*web[i]);
  for (int i = 1; i <= selection.Size(); ++i)
    if (selection[i]) enter(*selection[i]);

  if (level >= KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion) {
    HashTableAssocIntList assigned;
    for (int i = 1; i <= web.Size(); ++i)
      for (int k = 1; k <= web[i]->Size(); ++k) {
        assigned.AddInt((*web[i])[k], 2 * (i - 1));
        assigned.AddInt((*web[i])[k], 2 * (i - 1) + 1);
      }
    PropagateUniqueLabels(configuration, &edgeVertices, vertexEdges, labels, assigned);
    for (int i = 0; i < edgeVertices.Size(); ++i)
      if (!assigned.IsInside(edgeVertices.Get(i)))
        output.Insert(static_cast<KyrCell*>(edgeVertices.Get(i)));
    return;
  }

  KyrOrxHashTable selected;
  for (int i = 1; i <= selection.Size(); ++i)
    if (selection[i])
      for (int k = 1; k <= selection[i]->Size(); ++k) selected.Insert((*selection[i])[k]);
  GrowSelectionByLabels(selected, edgeVertices, vertexEdges, labels);
  for (int i = 0; i < edgeVertices.Size(); ++i)
    if (!selected.Locate(edgeVertices.Get(i)))
      output.Insert(static_cast<KyrCell*>(edgeVertices.Get(i)));
}

void KyrSubdBooleanOperators::GetIntersectionEdgesOnShell(KyrShell* shell,
                                                          KyrListPtrKyrEdge& edges) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
  for (int f = 1; f <= vqShell->GetNbCellUses(); ++f) {
    KyrVqCell* cell = vqShell->GetCellImpl(f);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFaceSurface* engine = face->GetSubdFace();
    if (!engine) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayOccurenceP* contents = engine->GetLowerDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content || !content->CastToIntersectionEdge()) continue;
      KyrVqCell* model = content->GetClass();
      KyrVqEdge* edge = model ? model->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      edges.Append(static_cast<KyrEdge*>(edge->GetInterface()));
    }
  }
}

void KyrSubdBooleanOperators::GetIntersectionEdgesOnVertex(KyrSubdVertex* vertex,
                                                           KyrCellHashTable& edges) {
  KyrVqCell* model = vertex ? vertex->GetClass() : nullptr;
  KyrVqVertex* vqVertex = model ? model->CastToVertex() : nullptr;
  if (!vqVertex) return;
  KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || !edge->CastToIntersectionEdge()) continue;
    if (KyrVqEdge* modelEdge = edge->GetVqEdge()) edges.Insert(PublicOf(modelEdge));
  }
}

int KyrSubdBooleanOperators::GetNbIntersectionEdgesOnVertex(KyrSubdVertex* vertex) {
  KyrCellHashTable edges;
  GetIntersectionEdgesOnVertex(vertex, edges);
  return edges.Size();
}

int KyrSubdBooleanOperators::GetEdgeEndWithSingleIntersection(KyrSubdEdge* edge,
                                                              KyrSubdVertex*& end,
                                                              KyrCellHashTable*& others) {
  if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(edge->GetStart()) ||
      !KyrSubdOccurence::IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrCellHashTable atStart, atEnd;
  GetIntersectionEdgesOnVertex(edge->GetStart(), atStart);
  GetIntersectionEdgesOnVertex(edge->GetEnd(), atEnd);
  const KyrCellHashTable* far = nullptr;
  if (atStart.Size() == 1 && atEnd.Size() >= 3) {
    end = edge->GetStart();
    far = &atEnd;
  } else if (atEnd.Size() == 1 && atStart.Size() >= 3) {
    end = edge->GetEnd();
    far = &atStart;
  } else {
    return -1;
  }
  others = new KyrCellHashTable(*far);
  return 1;
}

bool KyrSubdBooleanOperators::IsConfusedDanglingIntersectionEdge(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqEdge* model = edge->GetVqEdge();
  // Only an intersection edge has a partner link to ask; any other edge is no dangling one.
  KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
  if (!model || !intersection || intersection->GetInter()) return false;
  KyrSubdOccurence* container = edge->GetContainer();
  if (!KyrSubdOccurence::IsLive(container) || !container->CastToFaceSurface()) return false;
  if (!KyrSubdOccurence::IsLive(edge->GetStart()) || !KyrSubdOccurence::IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError(0x2000d);
  if (GetNbIntersectionEdgesOnVertex(edge->GetStart()) != 1 &&
      GetNbIntersectionEdgesOnVertex(edge->GetEnd()) != 1)
    return false;
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    if (!occurrences[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdOccurence::IsLive(occurrences[i]) && occurrences[i]->CastToConfusedEdge())
      return true;
  }
  return false;
}
