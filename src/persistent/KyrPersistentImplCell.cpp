#include "KyrPersistentImplCell.h"

#include <utility>

#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellAttributeManager.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellView.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSerialMerger.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"

KYR_DEFINE_POOL(KyrPersistentImplCell, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentImplFace, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentImplEdge, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentImplVertex, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentImplUnionCell, kyrorxPoolTEMP, 16)

using KyrPersistentCellTools::IsAlive;

// Base ---------------------------------------------------------------------------------------

KyrPersistentImplCell::~KyrPersistentImplCell() { delete parents_; }

const char* KyrPersistentImplCell::GetClassNameW() const { return "KyrPersistentImplCell"; }

void KyrPersistentImplCell::AddParentPersistentCell(KyrPersistentCell* parent) {
  if (!parent) return;
  if (!parents_) parents_ = new KyrListPtrKyrPersistentCell;
  parents_->Append(parent);
}

void KyrPersistentImplCell::GetParentPersistentCells(KyrListPtrKyrPersistentCell& parents) const {
  parents.RemoveAll();
  if (parents_) parents = *parents_;
}

void KyrPersistentImplCell::AddAllParentPersistentCells(
    KyrListPtrKyrPersistentCell& ancestors) const {
  if (!parents_) return;
  for (KyrPersistentCell* parent : *parents_) {
    if (!parent || ancestors.Locate(parent)) continue;
    ancestors.Append(parent);
    if (KyrPersistentImplCell* impl = parent->GetImplCell())
      impl->AddAllParentPersistentCells(ancestors);
  }
}

void KyrPersistentImplCell::AttachToKyrCells(KyrPersistentCell& self,
                                             const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) {
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    self.GetPersistentCellFactoryRef().AttachPersistentCellToKyrCell(self, *cell);
  }
}

// Leaf ---------------------------------------------------------------------------------------

KyrPersistentImplLeafCell::~KyrPersistentImplLeafCell() = default;

const char* KyrPersistentImplLeafCell::GetClassNameW() const { return "KyrPersistentImplLeafCell"; }

KyrPersistentCellView* KyrPersistentImplLeafCell::FindView(
    const KyrPersistentBody* body, const KyrAutoBaseThreadContext* context) const {
  for (int i = views_.Size(); i >= 1; --i)
    if (views_[i] && views_[i]->SameContainerAndThreadContext(body, context)) return views_[i];
  return nullptr;
}

void KyrPersistentImplLeafCell::DeleteViewsIn(const KyrPersistentBody* body) {
  for (int i = views_.Size(); i >= 1; --i) {
    KyrPersistentCellView* view = views_[i];
    if (view && !view->HasSameContainer(body)) continue;
    views_.RemovePosition(i);
    delete view;
  }
}

void KyrPersistentImplLeafCell::GetRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body,
    KyrListPtrKyrCell& cells, KyrRawCollint* orientations, unsigned char keepDestroyed,
    KyrRawCollint* types) const {
  cells.RemoveAll();
  const KyrPersistentCellView* view = FindView(body, &context);
  if (!view) return;
  view->GetCells(cells);
  if (orientations) {
    orientations->RemoveAll();
    view->GetOrientations(*orientations);
  }
  const bool typed = types && view->IsCellsTypeDefined();
  if (typed) view->GetTypes(*types);
  if (keepDestroyed) return;
  for (int i = cells.Size(); i >= 1; --i) {
    if (IsAlive(cells[i])) continue;
    cells.RemovePosition(i);
    if (orientations && i <= orientations->Size()) orientations->RemovePosition(i);
    if (typed && i <= types->Size()) types->RemovePosition(i);
  }
}

KyrCell* KyrPersistentImplLeafCell::GetOnlyRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body) const {
  const KyrPersistentCellView* view = FindView(body, &context);
  return view ? view->GetOnlyCell() : nullptr;
}

void KyrPersistentImplLeafCell::InvertRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body) {
  if (KyrPersistentCellView* view = FindView(body, &context)) view->InvertOrientations();
}

void KyrPersistentImplLeafCell::SetOrientationFromGeometryInContainer(
    const KyrPersistentBody* body, const KyrAutoBaseThreadContext& context, KyrCell* cell,
    int value) {
  if (KyrPersistentCellView* view = FindView(body, &context))
    view->SetOrientationFromGeometry(cell, value);
}

// Sets or extends the view of (body, context): from the level that checks representations, the
// cells are kept only when they belong to the body (unless `noCheck`), and an active body
// caches the boundaries of the edges and vertices that join the view.
void KyrPersistentImplLeafCell::SetRepresentationInContainerFromList(
    KyrPersistentCell& self, const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, const KyrRawCollint* types,
    unsigned char noCheck) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPersistentCellFactory& factory = self.GetPersistentCellFactoryRef();
  KyrBody* modelBody = body->GetBody(context);
  KyrListPtrKyrCell kept;
  KyrRawCollint keptOrientations;
  KyrRawCollint keptTypes;
  if (factory.GetOrxLevel("Orx_Versionning_Fillet_Iris") >= KyrOrxVersionLevel_Fillet_Iris) {
    const bool active = body->IsActive(context);
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrCell* cell = cells[i];
      if (!cell) continue;
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      const bool inside = modelBody && impl && impl->IsInside(modelBody, nullptr, 0);
      bool take = false;
      if (IsIntegrityActive("CheckIfCellIsInsideBody", "KyrPersistentCell") && !inside) {
        if (noCheck) {
          DumpIntegrityError("CheckIfCellIsInsideBody", "KyrPersistentCell",
                             "Cell set in PersistentBody is not inside it and no check is made", 2);
          take = true;
        } else {
          DumpIntegrityError("CheckIfCellIsInsideBody", "KyrPersistentCell",
                             "Cell set in PersistentBody is not inside it", 2);
        }
      } else {
        take = noCheck || inside;
      }
      if (!take) continue;
      kept.Append(cell);
      keptOrientations.Append(i <= orientations.Size() ? orientations[i] : 0);
      if (types) keptTypes.Append(i <= types->Size() ? (*types)[i] : 0);
      const int dimension = impl ? impl->GetDimension() : -1;
      if (dimension == 1 && active) {
        KyrListPtrKyrFace faces;
        body->GetBnddFaces(context, static_cast<KyrEdge*>(cell), faces);
      } else if (dimension == 0 && active) {
        KyrListPtrKyrFace faces;
        KyrListPtrKyrEdge edges;
        KyrRawCollint sides;
        body->GetBnddCells(context, static_cast<KyrVertex*>(cell), faces, edges, sides);
      } else if (dimension != 2 && !active) {
        body->AddCellToFindBoundaries(cell);
      }
      if (active) body->FindBoundariesToMissingCells(context);
    }
  } else {
    kept = cells;
    keptOrientations = orientations;
    if (types) keptTypes = *types;
  }
  KyrPersistentCellView* view = FindView(body, &context);
  if (!view) {
    body->AddPersistentCell(&self);
    view = new KyrPersistentCellView(factory, context);
    view->SetContainer(body);
    views_.Append(view);
  }
  AttachToKyrCells(self, kept);
  view->SetCells(kept, keptOrientations, types ? &keptTypes : nullptr);
}

void KyrPersistentImplLeafCell::RemoveRepresentation(KyrPersistentCell& self,
                                                     KyrPersistentBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  if (const KyrAutoBaseThreadContext* context = body->GetThreadContext(1)) {
    GetRepresentationInContainer(*context, body, cells, nullptr, 0, nullptr);
    cells.RemoveDuplicates();
  }
  DeleteViewsIn(body);
  KyrPersistentCellAttributeManager& manager =
      self.GetPersistentCellFactoryRef().GetPersistentCellAttrManager();
  for (KyrCell* cell : cells) {
    const KyrAutoBaseThreadContext* found = nullptr;
    if (!FindContainer(cell, found)) manager.RemoveRepInCellAttribute(cell, &self);
  }
}

void KyrPersistentImplLeafCell::RemoveRepInCellAttributeInContainer(KyrPersistentCell& self,
                                                                    KyrCell* cell,
                                                                    KyrPersistentBody* body) {
  if (!cell || !body) return;
  bool emptied = false;
  for (KyrPersistentCellView* view : views_) {
    if (!view || !view->HasSameContainer(body)) continue;
    view->RemoveCell(cell);
    if (view->GetNbCells() == 0) emptied = true;
  }
  if (emptied) DeleteViewsIn(body);
  const KyrAutoBaseThreadContext* context = body->GetThreadContext(1);
  const KyrAutoBaseThreadContext* found = nullptr;
  if (context && !FindContainer(cell, found))
    self.GetPersistentCellFactoryRef().GetPersistentCellAttrManager().RemoveRepInCellAttribute(
        cell, &self);
  bool liveLeft = false;
  if (context) {
    KyrListPtrKyrCell cells;
    GetRepresentationInContainer(*context, body, cells, nullptr, 0, nullptr);
    liveLeft = cells.Size() > 0;
  }
  if (!liveLeft) body->RemovePersistentCell(&self);
}

int KyrPersistentImplLeafCell::GetCommonType(const KyrCell* cell) const {
  int common = -2;
  for (const KyrPersistentCellView* view : views_) {
    if (!view) continue;
    view->GetCommonType(cell, common);
    if (common == -1) break;
  }
  return common;
}

unsigned char KyrPersistentImplLeafCell::HasOnlyRepresentationInTheBody(
    const KyrPersistentBody* body) const {
  for (const KyrPersistentCellView* view : views_)
    if (view && !view->HasSameContainer(body)) return 0;
  return 1;
}

unsigned char KyrPersistentImplLeafCell::HasRepresentationInTheBody(const KyrPersistentBody* body,
                                                                    const KyrCell* cell,
                                                                    int*& type) const {
  type = nullptr;
  for (int i = views_.Size(); i >= 1; --i) {
    const KyrPersistentCellView* view = views_[i];
    if (!view || !view->HasSameContainer(body)) continue;
    if (!cell) return 1;
    if (view->IsContainingCell(cell)) {
      view->GetTypeOfCell(cell, type);
      return 1;
    }
  }
  return 0;
}

KyrPersistentBody* KyrPersistentImplLeafCell::GetDefaultContainer() const {
  if (views_.Size() == 0 || !views_[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return views_[1]->GetContainer();
}

KyrPersistentBody* KyrPersistentImplLeafCell::FindContainer(
    const KyrCell* cell, const KyrAutoBaseThreadContext*& context) const {
  for (const KyrPersistentCellView* view : views_) {
    if (view && view->IsContainingCell(cell)) {
      context = view->GetThreadContext();
      return view->GetContainer();
    }
  }
  return nullptr;
}

unsigned char KyrPersistentImplLeafCell::PrepareMerge(KyrPersistentCell&,
                                                      const KyrAutoBaseThreadContext& context,
                                                      KyrPersistentBody* bodyA,
                                                      KyrPersistentBody* bodyB,
                                                      KyrSerialMerger& merger) {
  if (!bodyA || !bodyB) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrPersistentCellView* viewA = FindView(bodyA, &context);
  if (!viewA) return 1;
  return PrepareMergeView(*viewA, bodyA, bodyB, merger, context);
}

void KyrPersistentImplLeafCell::UpdateViewWithNoMerge(KyrPersistentCell& self,
                                                      const KyrAutoBaseThreadContext& context,
                                                      KyrPersistentBody* bodyA,
                                                      KyrPersistentBody* bodyB) {
  if (FindView(bodyA, &context)) return;
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  KyrRawCollint types;
  GetRepresentationInContainer(context, bodyB, cells, &orientations, 0, &types);
  SetRepresentationInContainerFromList(self, context, bodyA, cells, orientations,
                                       types.Size() ? &types : nullptr, 0);
}

// Paints each cell of every view with the colour of highest priority among the persistent
// cells of that cell (the first of equal priorities wins), starting from `color`.
void KyrPersistentImplLeafCell::Highlight(const KyrPersistentCell& self,
                                          const KyrAutoBaseColor& color) {
  for (const KyrPersistentCellView* view : views_) {
    if (!view) continue;
    KyrListPtrKyrCell cells;
    view->GetCells(cells);
    for (KyrCell* cell : cells) {
      const KyrAutoBaseColor* chosen = &color;
      KyrListPtrKyrPersistentCell all;
      KyrPersistentCell::GetPersistentCellListFromKyrCell(view->GetPersistentCellFactory(), cell,
                                                          all);
      for (KyrPersistentCell* other : all) {
        const KyrAutoBaseColor* c = other ? other->GetColor() : nullptr;
        if (c && c->priority > chosen->priority) chosen = c;
      }
      if (IsAlive(cell)) cell->GetImpl(1)->PutColor(chosen->red, chosen->green, chosen->blue);
    }
  }
  (void)self;
}

void KyrPersistentImplLeafCell::CloneView(KyrPersistentCell& self, KyrPersistentBody& from,
                                          KyrPersistentBody& to,
                                          const KyrAutoBaseThreadContext& context) {
  KyrPersistentCellView* view = FindView(&from, &context);
  if (!view) return;
  if (KyrPersistentCellView* clone = view->CloneAndSetContainer(&to)) {
    views_.Append(clone);
    to.AddPersistentCell(&self);
  }
}

void KyrPersistentImplLeafCell::CopyRepresentation(KyrPersistentCell& self,
                                                   const KyrAutoBaseThreadContext& context,
                                                   KyrPersistentBody* bodyA,
                                                   KyrPersistentBody* bodyB) {
  if (bodyA == bodyB) return;
  KyrPersistentCellView* viewA = FindView(bodyA, &context);
  KyrPersistentCellView* viewB = FindView(bodyB, &context);
  if (!viewA) return;
  if (viewB) {
    if (self.GetPersistentCellFactoryRef().GetOrxLevel("CopyRepresentation") <
        KyrOrxVersionLevel_GMTessform_Cobalt_10)
      return;
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    KyrRawCollint types;
    viewA->GetCells(cells);
    viewA->GetOrientations(orientations);
    viewA->GetTypes(types);
    viewB->SetCells(cells, orientations, viewA->IsCellsTypeDefined() ? &types : nullptr);
    return;
  }
  KyrPersistentCellView* clone = viewA->Clone(nullptr, &context);
  if (!clone) return;
  clone->SetContainer(bodyB);
  views_.Append(clone);
  if (bodyB) bodyB->AddPersistentCell(&self);
}

void KyrPersistentImplLeafCell::Dump(KyrOrxOutput& out) const {
  for (int v = 1; v <= views_.Size(); ++v) {
    const KyrPersistentCellView* view = views_[v];
    if (v > 1) out << ", ";
    out << "{";
    KyrBody* body = nullptr;
    if (view && view->GetContainer() && view->GetThreadContext()) {
      const KyrPersistentBody* container = view->GetContainer();
      const int index = container->LocateThreadContext(*view->GetThreadContext());
      if (index) body = container->GetBody(*view->GetThreadContext());
    }
    out << KyrPersistentCellTools::NameOf(body).c_str() << ", (";
    if (view) {
      KyrListPtrKyrCell cells;
      KyrRawCollint orientations;
      view->GetCells(cells);
      view->GetOrientations(orientations);
      for (int i = 1; i <= cells.Size(); ++i) {
        if (i > 1) out << ", ";
        out << "[" << KyrPersistentCellTools::NameOf(cells[i]).c_str() << ", " << orientations[i]
            << ",";
        int* type = nullptr;
        view->GetTypeOfCell(cells[i], type);
        if (view->IsCellsTypeDefined() && type)
          out << *type;
        else
          out << ".";
        out << "]";
      }
    }
    out << ")}";
  }
  out << "\n";
}

void KyrPersistentImplLeafCell::AppendStartingItem(KyrPersistentCellsJournalItem* item) {
  if (!item) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  startingItems_.Append(item);
}

void KyrPersistentImplLeafCell::RemoveStartingItem(KyrPersistentCellsJournalItem* item) {
  if (!item) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  startingItems_.RemoveValue(item);
}

void KyrPersistentImplLeafCell::AppendEndingItem(KyrPersistentCellsJournalItem* item) {
  if (!item) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  endingItems_.Append(item);
}

void KyrPersistentImplLeafCell::RemoveEndingItem(KyrPersistentCellsJournalItem* item) {
  if (!item) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  endingItems_.RemoveValue(item);
}

// Concrete leaves ----------------------------------------------------------------------------

const char* KyrPersistentImplFace::GetClassNameW() const { return "KyrPersistentImplFace"; }
const char* KyrPersistentImplEdge::GetClassNameW() const { return "KyrPersistentImplEdge"; }
const char* KyrPersistentImplVertex::GetClassNameW() const { return "KyrPersistentImplVertex"; }

unsigned char KyrPersistentImplFace::PrepareMergeView(KyrPersistentCellView&, KyrPersistentBody*,
                                                      KyrPersistentBody*, KyrSerialMerger&,
                                                      const KyrAutoBaseThreadContext&) {
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

namespace {
// The position of `vertex`, null report and false when it has no point.
bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* p = vertex ? vertex->GetPoint() : nullptr;
  if (!p) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  point = p->GetMathPoint();
  return true;
}

bool IsFrozenCell(const KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl(1) : nullptr;
  return impl && impl->IsFrozen();
}

// The length under which the modeler of `context` takes two points as one.
double ResolutionOf(const KyrAutoBaseThreadContext& context) {
  return context.GetFactory() ? context.GetFactory()->GetResolution()
                              : KyrTolerance::kDefaultResolution;
}

// The cells of the view of (body, context) with their orientations.
void CellsOf(const KyrPersistentCellView& view, KyrListPtrKyrCell& cells,
             KyrRawCollint& orientations) {
  view.GetCells(cells);
  view.GetOrientations(orientations);
}
}  // namespace

namespace {
// Two edges can be merged when neither is frozen and their paired vertices (start with start,
// end with end, swapped for reversed edges) lie within the merge tolerance; every failed check
// is traced before answering.
bool EdgesMayMerge(const KyrTopRibTraceObject& tracer, KyrPersistentCellFactory& factory,
                   const KyrAutoBaseThreadContext& context, KyrEdge* edgeA, KyrEdge* edgeB,
                   bool reversed) {
  if (!edgeA || !edgeB) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  bool passed = true;
  if (IsFrozenCell(edgeA) || IsFrozenCell(edgeB)) {
    tracer.Trace("Trying to merge frozen edges");
    passed = false;
  }
  double tolerance = ResolutionOf(context);
  if (factory.GetOrxLevel("KyrPersistentImplEdge") >=
      KyrOrxVersionLevel_PersistentEdges_TolForMerge)
    tolerance *= 2;
  KyrVertex* startA = nullptr;
  KyrVertex* endA = nullptr;
  KyrVertex* startB = nullptr;
  KyrVertex* endB = nullptr;
  edgeA->GetVertices(&startA, &endA);
  edgeB->GetVertices(&startB, &endB);
  if (reversed) std::swap(startB, endB);
  const std::pair<KyrVertex*, KyrVertex*> pairs[2] = {{startA, startB}, {endA, endB}};
  for (const auto& [a, b] : pairs) {
    if (!a || !b) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (IsFrozenCell(a) || IsFrozenCell(b)) {
      tracer.Trace("Trying to merge frozen vertices");
      passed = false;
    }
    KyrMathPoint pa;
    KyrMathPoint pb;
    if (!PointOf(a, pa) || !PointOf(b, pb)) return false;
    if (pa.DistanceTo(pb) > tolerance) {
      tracer.Trace("Trying to merge too distant vertices");
      passed = false;
    }
  }
  return passed;
}
}  // namespace

unsigned char KyrPersistentImplEdge::PrepareMergeView(KyrPersistentCellView& viewA,
                                                      KyrPersistentBody*, KyrPersistentBody* bodyB,
                                                      KyrSerialMerger& merger,
                                                      const KyrAutoBaseThreadContext& context) {
  KyrPersistentCellView* viewB = FindView(bodyB, &context);
  if (!viewB) return 0;
  KyrListPtrKyrCell cellsA;
  KyrListPtrKyrCell cellsB;
  KyrRawCollint orientationsA;
  KyrRawCollint orientationsB;
  CellsOf(viewA, cellsA, orientationsA);
  CellsOf(*viewB, cellsB, orientationsB);
  if (cellsA.Size() != 1 || cellsB.Size() != 1) return 0;
  KyrCell* a = cellsA[1];
  KyrCell* b = cellsB[1];
  if (a == b || KyrPersistentCellTools::DimensionOf(a) != 1 ||
      KyrPersistentCellTools::DimensionOf(b) != 1)
    return 1;
  if (!IsAlive(a) || !IsAlive(b)) {
    Trace("#t : Trying to merge destroyed representations");
    return 0;
  }
  const bool reversed =
      orientationsA[1] != 0 && orientationsB[1] != 0 && orientationsA[1] != orientationsB[1];
  auto* edgeA = static_cast<KyrEdge*>(a);
  auto* edgeB = static_cast<KyrEdge*>(b);
  if (!EdgesMayMerge(*this, viewA.GetPersistentCellFactoryRef(), context, edgeA, edgeB, reversed))
    return 0;
  merger.AddEdgePair(edgeA, edgeB, reversed ? 1 : 0);
  return 1;
}

unsigned char KyrPersistentImplVertex::PrepareMergeView(KyrPersistentCellView& viewA,
                                                        KyrPersistentBody*,
                                                        KyrPersistentBody* bodyB,
                                                        KyrSerialMerger& merger,
                                                        const KyrAutoBaseThreadContext& context) {
  KyrPersistentCellView* viewB = FindView(bodyB, &context);
  if (!viewB) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrCell cellsA;
  KyrListPtrKyrCell cellsB;
  viewA.GetCells(cellsA);
  viewB->GetCells(cellsB);
  if (cellsA.Size() == 0 && cellsB.Size() == 0) return 1;
  if (cellsA.Size() != 1 || cellsB.Size() != 1) return 0;
  KyrCell* a = cellsA[1];
  KyrCell* b = cellsB[1];
  if (a == b || KyrPersistentCellTools::DimensionOf(a) != 0 ||
      KyrPersistentCellTools::DimensionOf(b) != 0)
    return 1;
  if (!IsAlive(a) || !IsAlive(b)) {
    Trace("#t : Trying to merge destroyed representations");
    return 0;
  }
  auto* vertexA = static_cast<KyrVertex*>(a);
  auto* vertexB = static_cast<KyrVertex*>(b);
  KyrMathPoint pa;
  KyrMathPoint pb;
  if (!PointOf(vertexA, pa) || !PointOf(vertexB, pb)) return 0;
  if (pa.DistanceTo(pb) <= 10 * ResolutionOf(context)) {
    merger.AddVertexPair(vertexA, vertexB);
    return 1;
  }
  Trace("#t : Trying to merge too far representations");
  // Shows the gap: the line between the two vertices in red, A's point in green, B's in red.
  KyrGeoFactory* geometry = context.GetFactory();
  KyrSoftwareConfiguration* configuration =
      viewA.GetPersistentCellFactoryRef().GetSoftwareConfiguration();
  const KyrAutoBaseColor red{15, 0, 0, 0};
  const KyrAutoBaseColor green{0, 15, 0, 0};
  ShowLine(geometry, configuration, pa, pb, red);
  ShowPoint(geometry, configuration, pa, green);
  ShowPoint(geometry, configuration, pb, red);
  return 0;
}

// Union --------------------------------------------------------------------------------------

const char* KyrPersistentImplUnionCell::GetClassNameW() const {
  return "KyrPersistentImplUnionCell";
}

void KyrPersistentImplUnionCell::GetRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body,
    KyrListPtrKyrCell& cells, KyrRawCollint* orientations, unsigned char keepDestroyed,
    KyrRawCollint* types) const {
  cells.RemoveAll();
  if (orientations) orientations->RemoveAll();
  if (types) types->RemoveAll();
  bool first = true;
  for (KyrPersistentCell* member : members_) {
    if (!member) continue;
    if (first) {
      member->GetRepresentationInContainer(context, body, cells, orientations, keepDestroyed,
                                           types);
      first = false;
      continue;
    }
    KyrListPtrKyrCell memberCells;
    KyrRawCollint memberOrientations;
    KyrRawCollint memberTypes;
    member->GetRepresentationInContainer(context, body, memberCells, &memberOrientations,
                                         keepDestroyed, types ? &memberTypes : nullptr);
    for (int i = 1; i <= memberCells.Size(); ++i) {
      KyrCell* cell = memberCells[i];
      if (cells.Locate(cell)) continue;
      cells.Append(cell);
      if (orientations) orientations->Append(memberOrientations[i]);
      if (!types) continue;
      if (memberTypes.Size() == memberCells.Size()) {
        while (types->Size() < cells.Size() - 1) types->Append(-1);
        types->Append(memberTypes[i]);
      }
      if (types->Size() > 0 && memberTypes.Size() < memberCells.Size()) types->Append(-1);
    }
  }
}

KyrCell* KyrPersistentImplUnionCell::GetOnlyRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body) const {
  KyrCell* answer = nullptr;
  KyrCell* seen = nullptr;
  for (KyrPersistentCell* member : members_) {
    if (!member) continue;
    answer = member->GetOnlyRepresentationInContainer(context, body);
    if (answer && seen && answer != seen) KyrOrxnull(__FILE__, __LINE__);
    if (answer) seen = answer;
  }
  return answer;
}

void KyrPersistentImplUnionCell::InvertRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body) {
  for (KyrPersistentCell* member : members_)
    if (member)
      member->InvertRepresentationInContainer(context, const_cast<KyrPersistentBody*>(body));
}

void KyrPersistentImplUnionCell::SetOrientationFromGeometryInContainer(
    const KyrPersistentBody* body, const KyrAutoBaseThreadContext& context, KyrCell* cell,
    int value) {
  for (KyrPersistentCell* member : members_)
    if (member)
      member->SetOrientationFromGeometryInContainer(const_cast<KyrPersistentBody*>(body), context,
                                                    cell, value);
}

void KyrPersistentImplUnionCell::SetRepresentationInContainerFromList(
    KyrPersistentCell& self, const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, const KyrRawCollint* types,
    unsigned char noCheck) {
  for (KyrPersistentCell* member : members_)
    if (member)
      member->SetRepresentationInContainerFromList(context, body, cells, orientations, types,
                                                   noCheck);
  AttachToKyrCells(self, cells);
}

void KyrPersistentImplUnionCell::RemoveRepresentation(KyrPersistentCell&, KyrPersistentBody* body) {
  for (KyrPersistentCell* member : members_)
    if (member) member->RemoveRepresentation(body);
}

void KyrPersistentImplUnionCell::RemoveRepInCellAttributeInContainer(KyrPersistentCell&,
                                                                     KyrCell* cell,
                                                                     KyrPersistentBody* body) {
  for (KyrPersistentCell* member : members_)
    if (member) member->RemoveRepInCellAttributeInContainer(cell, body);
}

int KyrPersistentImplUnionCell::GetCommonType(const KyrCell* cell) const {
  int common = -2;
  for (KyrPersistentCell* member : members_) {
    if (common == -1) break;
    if (!member) continue;
    const int m = member->GetCommonType(cell);
    if (common == -2)
      common = m;
    else if (m != common && m != -2)
      common = -1;
  }
  return common;
}

unsigned char KyrPersistentImplUnionCell::HasOnlyRepresentationInTheBody(
    const KyrPersistentBody* body) const {
  for (KyrPersistentCell* member : members_)
    if (member && !member->HasOnlyRepresentationInTheBody(body)) return 0;
  return 1;
}

unsigned char KyrPersistentImplUnionCell::HasRepresentationInTheBody(const KyrPersistentBody* body,
                                                                     const KyrCell* cell,
                                                                     int*& type) const {
  type = nullptr;
  for (KyrPersistentCell* member : members_)
    if (member && !member->HasRepresentationInTheBody(body, cell, type)) return 0;
  return 1;
}

KyrPersistentBody* KyrPersistentImplUnionCell::GetDefaultContainer() const {
  for (KyrPersistentCell* member : members_) {
    if (!member) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (KyrPersistentBody* body = member->GetDefaultContainer()) return body;
  }
  return nullptr;
}

KyrPersistentBody* KyrPersistentImplUnionCell::FindContainer(
    const KyrCell* cell, const KyrAutoBaseThreadContext*& context) const {
  for (KyrPersistentCell* member : members_)
    if (member)
      if (KyrPersistentBody* body = member->FindContainer(cell, context)) return body;
  return nullptr;
}

unsigned char KyrPersistentImplUnionCell::PrepareMerge(KyrPersistentCell&,
                                                       const KyrAutoBaseThreadContext&,
                                                       KyrPersistentBody*, KyrPersistentBody*,
                                                       KyrSerialMerger&) {
  return 0;
}

void KyrPersistentImplUnionCell::Highlight(const KyrPersistentCell&, const KyrAutoBaseColor&) {
  for (KyrPersistentCell* member : members_)
    if (member) member->Highlight();
}

void KyrPersistentImplUnionCell::CloneView(KyrPersistentCell&, KyrPersistentBody&,
                                           KyrPersistentBody&, const KyrAutoBaseThreadContext&) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
}

void KyrPersistentImplUnionCell::CopyRepresentation(KyrPersistentCell&,
                                                    const KyrAutoBaseThreadContext& context,
                                                    KyrPersistentBody* bodyA,
                                                    KyrPersistentBody* bodyB) {
  for (KyrPersistentCell* member : members_)
    if (member) member->CopyRepresentation(context, bodyA, bodyB);
}

bool KyrPersistentImplUnionCell::IsContaining(const KyrListPtrKyrPersistentCell& cells) const {
  for (KyrPersistentCell* entry : cells) {
    if (!entry) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (members_.Locate(entry)) continue;
    KyrListPtrKyrPersistentCell one;
    one.Append(entry);
    bool accepted = false;
    for (KyrPersistentCell* member : members_)
      if (member && member->IsContaining(one)) {
        accepted = true;
        break;
      }
    if (!accepted) return false;
  }
  return true;
}

void KyrPersistentImplUnionCell::GetAllChildren(KyrListPtrKyrPersistentCell& children) const {
  for (KyrPersistentCell* member : members_) {
    if (!member) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (children.Locate(member)) continue;
    children.Append(member);
    member->GetAllChildren(children);
  }
}

bool KyrPersistentImplUnionCell::IsEmpty() const {
  for (KyrPersistentCell* member : members_)
    if (member && !member->IsEmpty()) return false;
  return true;
}

void KyrPersistentImplUnionCell::AppendStartingItem(KyrPersistentCellsJournalItem* item) {
  for (KyrPersistentCell* member : members_)
    if (member) member->AppendStartingItem(item);
}

void KyrPersistentImplUnionCell::RemoveStartingItem(KyrPersistentCellsJournalItem* item) {
  for (KyrPersistentCell* member : members_)
    if (member) member->RemoveStartingItem(item);
}

void KyrPersistentImplUnionCell::AppendEndingItem(KyrPersistentCellsJournalItem* item) {
  for (KyrPersistentCell* member : members_)
    if (member) member->AppendEndingItem(item);
}

void KyrPersistentImplUnionCell::RemoveEndingItem(KyrPersistentCellsJournalItem* item) {
  for (KyrPersistentCell* member : members_)
    if (member) member->RemoveEndingItem(item);
}

KyrListPtrKyrPersistentCellsJournalItem
KyrPersistentImplUnionCell::GetPersistentJournalStartingItems() const {
  KyrListPtrKyrPersistentCellsJournalItem items;
  for (KyrPersistentCell* member : members_)
    if (member) items.Append(member->GetPersistentJournalStartingItems());
  items.RemoveDuplicates();
  return items;
}

KyrListPtrKyrPersistentCellsJournalItem
KyrPersistentImplUnionCell::GetPersistentJournalEndingItems() const {
  KyrListPtrKyrPersistentCellsJournalItem items;
  for (KyrPersistentCell* member : members_)
    if (member) items.Append(member->GetPersistentJournalEndingItems());
  items.RemoveDuplicates();
  return items;
}
