// The decomposition graph of a cut face: its cutting edges become pairs of opposite bars, its
// loops lay their own bars and paths, and the connectors where exactly two bars meet are
// concatenated away; what is left tells the caller whether the cuttings form one closed curve
// inside the face (1) or must go through the graph's face building (-1).

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "KyrCastCache.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdTouchingAlong.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrVqBody.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdPath.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrListTypes.h"
#include "KyrGeoFactory.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCloneManager.h"
#include "KyrCell.h"
#include "KyrBody.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqVertexInFace.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kImpasse = 0x20004;
constexpr const char* kNoCloseScarName = "Orx_Versionning_Compatible_NoCloseScarForFull";

// The faces of the other operand along the chain of `edges`: the faces whose engine edges stand
// for the model edges of the chain's edges, of the intersection edges that cut them in `face`,
// of the edges those lie on or run along; the faces that share a shell with `face` are left
// out.
std::vector<KyrSubdFace*> OtherFacesAlong(KyrSubdFace* face,
                                          const std::vector<KyrSubdEdge*>& edges) {
  std::vector<KyrVqEdge*> models;
  const auto addModel = [&](KyrSubdOccurence* occurrence) {
    KyrSubdEdge* edge = KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToEdge() : nullptr;
    KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr;
    if (model && std::find(models.begin(), models.end(), model) == models.end())
      models.push_back(model);
  };
  for (KyrSubdEdge* edge : edges) {
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    addModel(edge);
    KyrSubdIntersectionEdge* cutting = edge->GetInter();
    if (!KyrSubdOccurence::IsLive(cutting)) continue;
    addModel(cutting);
    addModel(cutting->GetConfusedEdge());
    if (cutting->GetContainerDimension() == 1) addModel(cutting->GetContainer());
  }
  KyrSubdBoundingFace* own = face->CastToBoundingFace();
  std::vector<KyrSubdFace*> faces;
  for (KyrVqEdge* model : models) {
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    for (int j = 0; j < uses.GetCount(); ++j) {
      KyrSubdEdge* use = uses[j];
      if (!KyrSubdOccurence::IsLive(use)) continue;
      KyrSubdFace* around = use->RetrieveContainerFace(nullptr);
      if (!KyrSubdOccurence::IsLive(around) || around == face) continue;
      if (around->GetVqFace() && around->GetVqFace() == face->GetVqFace()) continue;
      KyrSubdBoundingFace* bounding = around->CastToBoundingFace();
      KyrVqShell* common = nullptr;
      if (!bounding || (own && bounding->RetrieveCommonShells(own, common) > 0)) continue;
      if (std::find(faces.begin(), faces.end(), around) == faces.end()) faces.push_back(around);
    }
  }
  return faces;
}

// Which side of the face's tangent plane the material of `other` lies on at `point`: 1 on the
// side `outwards` points to (its normal there, turned away from its material, points against
// `outwards`), -1 on the other side, 0 when it cannot be told (no model face, no surface, no
// normal, no material side, the normal along the plane).
int MaterialSide(KyrSubdFace* other, const KyrMathPoint& point, const KyrMathVector& outwards) {
  KyrVqFace* model = other->GetVqFace();
  short sense = 1;
  KyrSurface* surface = model ? model->GetSurface(&sense) : nullptr;
  KyrSurParam param;
  KyrMathVector normal;
  if (!surface || !surface->InvertPoint(point, param) || !surface->EvalNormal(param, normal))
    return 0;
  const KyrSubdBoolean material = other->RetrieveOriVsMaterial();
  if (material != KyrSubdBooleanTrue && material != KyrSubdBooleanFalse) return 0;
  const KyrMathVector away = normal * (sense * (material == KyrSubdBooleanTrue ? 1.0 : -1.0));
  const double along = away.Dot(outwards);
  return along < 0.0 ? 1 : along > 0.0 ? -1 : 0;
}

// How the surface of `other` leaves the tangent plane at `point` (where it touches it), seen a
// short step (`step` along the surface) away in every direction: the heights over the plane, along
// `outwards`, of the four points a step along either parameter, both ways. 1 when none lies below
// the plane by more than the resolution and one lies above it by more than twice the resolution
// (it bends away to the outer side), -1 the other way round, 0 when it stays on the plane, crosses
// it or cannot be told. A box of the whole face cannot tell it: a cylinder touched along a line
// off its box's sides reaches beyond the plane on both sides of its box.
int BendAtTouch(KyrSubdFace* other, const KyrMathPoint& point, const KyrMathVector& outwards,
                double step, double resolution) {
  KyrVqFace* model = other->GetVqFace();
  KyrSurface* surface = model ? model->GetSurface() : nullptr;
  KyrSurParam param;
  if (!surface || step <= 0.0 || !surface->InvertPoint(point, param)) return 0;
  KyrMathVector du, dv;
  surface->EvalFirstDerivatives(param, du, dv);
  const double lu = du.Norm(), lv = dv.Norm();
  if (lu <= 0.0 || lv <= 0.0) return 0;
  double high = -1e300, low = 1e300;
  for (const double sign : {-1.0, 1.0}) {
    const KyrSurParam alongU(param.GetU() + sign * step / lu, param.GetV());
    const KyrSurParam alongV(param.GetU(), param.GetV() + sign * step / lv);
    for (const KyrSurParam& near : {alongU, alongV}) {
      const double height = outwards.Dot(surface->EvalPoint(near) - point);
      high = std::max(high, height);
      low = std::min(low, height);
    }
  }
  if (low >= -resolution && high > 2 * resolution) return 1;
  if (high <= resolution && low < -2 * resolution) return -1;
  return 0;
}

// Whether the other operand touches the face at the dead-end chain of `edges` (the first one
// gives the chain's middle) so that the operation keeps the chain as an edge of both operands'
// faces (the touching faces of the result share it).
// In a union (`difference` false) the other operand touches from outside: it leaves the face on
// the face's outer side (away from the material of the face's own operand) beyond the
// resolution, or one of its faces lies flat on the face's tangent plane at the chain (within
// twice the resolution on both sides) with its own material on that outer side (a cylinder
// tangent to a box side). When every face of the other operand along the chain stays on the
// inner side, or on the tangent plane with its material on the inner side, the chain parts
// nothing of the union. Whatever cannot be told (no face of the other operand found, no
// surface, no normal) answers that it touches.
// In a difference (`difference` true) the two bodies touch with one inside the other: a face of
// the other operand along the chain reaches nowhere beyond the face's tangent plane on its outer
// side and holds its material on the inner side, and either it reaches into the inner side
// beyond the resolution (the other body lies inside the face's body there: a hole tangent to a
// box side from inside, seen from the side) or it lies flat on the tangent plane while the face
// itself is not a plane (the face's body lies inside the other's: the same hole seen from its
// lateral face). Where the subtracted body is the inner one, both faces stay in the result and
// meet along the chain; where it is the outer one, the face pieces along the chain leave the
// result anyway. Two planes flat on one another (faces that nearly coincide) and whatever cannot
// be told keep the rule of the level: the chain goes.
bool TouchesAlongEdges(KyrSubdFace* face, const std::vector<KyrSubdEdge*>& edges,
                       bool difference) {
  const bool unknown = !difference;
  KyrVqFace* model = face->GetVqFace();
  short sense = 1;
  KyrSurface* surface = model ? model->GetSurface(&sense) : nullptr;
  KyrSubdEdge* first = edges.empty() ? nullptr : edges.front();
  KyrVqEdge* firstModel = first ? first->GetVqEdge() : nullptr;
  if (!surface || !firstModel) return unknown;
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  firstModel->GetVerticesImpl(&ends[0], &ends[1]);
  if (!ends[0] || !ends[1] || !ends[0]->GetPoint() || !ends[1]->GetPoint()) return unknown;
  const KyrMathPoint a = ends[0]->GetPoint()->GetMathPoint();
  const KyrMathPoint b = ends[1]->GetPoint()->GetMathPoint();
  const KyrMathPoint middle((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2,
                            (a.GetZ() + b.GetZ()) / 2);
  KyrSurParam param;
  KyrMathVector normal;
  if (!surface->InvertPoint(middle, param) || !surface->EvalNormal(param, normal)) return unknown;
  const KyrSubdBoolean material = face->RetrieveOriVsMaterial();
  if (material != KyrSubdBooleanTrue && material != KyrSubdBooleanFalse) return unknown;
  const KyrMathVector outwards = normal * (sense * (material == KyrSubdBooleanTrue ? 1.0 : -1.0));
  const std::vector<KyrSubdFace*> others = OtherFacesAlong(face, edges);
  if (others.empty()) return unknown;
  const bool facePlanar = surface->IsATypeOf(KyrGeometricTypes::kPlane);
  const double resolution = GetFactoryResolution();
  for (KyrSubdFace* other : others) {
    KyrSubdBoundingBox* box = other->CalculateBoxOnSupport();
    KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
    KyrSubdBoundingBoxXYZ* xyz = uv ? uv->ComputeBoxXYZ() : nullptr;
    if (!xyz) return unknown;
    const KyrMathBox& extent = xyz->GetBox();
    double rise = -1e300;
    double fall = 1e300;
    for (int corner = 0; corner < 8; ++corner) {
      const KyrMathPoint c((corner & 1 ? extent.GetHigh() : extent.GetLow()).GetX(),
                           (corner & 2 ? extent.GetHigh() : extent.GetLow()).GetY(),
                           (corner & 4 ? extent.GetHigh() : extent.GetLow()).GetZ());
      rise = std::max(rise, outwards.Dot(c - middle));
      fall = std::min(fall, outwards.Dot(c - middle));
    }
    if (!difference) {
      if (rise > 2 * resolution) return true;
      if (fall >= -2 * resolution && MaterialSide(other, middle, outwards) == 1) return true;
      continue;
    }
    if (MaterialSide(other, middle, outwards) != -1) continue;
    if (rise > 2 * resolution) {
      // The other face's box reaches beyond the tangent plane on the outer side, yet the face
      // itself may touch the plane along the chain and bend away from it, with its material
      // towards the face's body: two holes side by side touching along a line (it bends to the
      // outer side), or the subtracted cylinder touching a hole from outside, seen from the hole
      // (it bends to the inner side). The thin wedges of material between the two faces stay on
      // either side of the chain, so both faces stay in the result and meet along it.
      if (BendAtTouch(other, middle, outwards,
                      0.1 * (extent.GetHigh() - extent.GetLow()).Norm(), resolution) != 0)
        return true;
      continue;
    }
    if (fall < -2 * resolution) return true;
    if (!facePlanar) return true;
  }
  return false;
}

// The same for the chain of the dead-end bar `bar`.
bool TouchesAlongChain(KyrSubdFace* face, KyrSubdBar* bar, bool difference) {
  std::vector<KyrSubdEdge*> edges;
  for (int i = 0; i < bar->GetEdgeCount(); ++i) edges.push_back(bar->GetEdge(i));
  return TouchesAlongEdges(face, edges, difference);
}

// Raised while one face fills its graph: the bars and connectors of a fill share process-wide
// records on the model cells, so a second fill may not start before the first one ends.
std::atomic<bool> graphWork{false};

struct GraphWork {
  GraphWork() {
    if (graphWork.exchange(true)) KyrSubdBlockThrowInternalError();
  }
  ~GraphWork() { graphWork.store(false); }
};

KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

KyrSubdConnector* ConnectorOf(KyrVqVertex* vertex) {
  return vertex ? KyrCachedCast<KyrSubdConnector>(vertex->GetGraphObject()) : nullptr;
}

// A connector is listed once in the graph: the graph's clean-up deletes what it lists.
void ListInGraph(KyrSubdGraph& graph, KyrSubdConnector* connector) {
  graph._Connectors.FindOrAdd(connector);
}

// A connector no bar leaves any more: its vertex forgets it and it dies.
void DestroyConnector(KyrSubdConnector* connector) {
  connector->Isolate();
  delete connector;
}

// A connector between two bars joins them through itself: it dies when the two bars became
// one (2), it stays listed in the graph when they stay two (1); any other answer is an impasse.
// Answers whether the connector was listed in the graph (else it died).
bool JoinThrough(KyrSubdGraph& graph, KyrSubdConnector* connector) {
  const int joined = connector->MergeBarsThrough();
  if (joined == 2) {
    DestroyConnector(connector);
  } else if (joined == 1) {
    ListInGraph(graph, connector);
    return true;
  } else {
    KyrSubdBlockThrowInternalError(kImpasse);
  }
  return false;
}

// Whether a connector is listed in the graph, asked of every open connector while the open list
// is sifted. A face with many holes lists hundreds of connectors, and a walk over the list for
// each open connector grows with the square of the holes: once the list is long, the question
// reads a set of its connectors, made from the list when first needed and told of each connector
// the sifting lists afterwards (JoinThrough is the only change the list sees while the open list
// is sifted), so that it answers what the walk answers.
class GraphListing {
 public:
  explicit GraphListing(KyrSubdGraph& graph) : graph_(graph) {}

  bool Holds(KyrSubdConnector* connector) {
    if (!hashed_ && graph_._Connectors.GetCount() >= kHashedFrom) {
      hashed_ = true;
      listed_.reserve(2 * static_cast<std::size_t>(graph_._Connectors.GetCount()));
      for (int i = 0; i < graph_._Connectors.GetCount(); ++i) listed_.insert(graph_._Connectors[i]);
    }
    return hashed_ ? listed_.count(connector) != 0 : graph_._Connectors.Find(connector) >= 0;
  }
  void Listed(KyrSubdConnector* connector) {
    if (hashed_) listed_.insert(connector);
  }

 private:
  static constexpr int kHashedFrom = 128;
  KyrSubdGraph& graph_;
  bool hashed_ = false;
  std::unordered_set<const KyrSubdConnector*> listed_;
};

// A body of the session's factory holding copies of the model edges of the bars of `lists`,
// each once in order of discovery (a chain of edges gives every edge), for the diagnosis of a
// face that cannot be disconnected. A copy or a domain that cannot be made leaves no body: the
// face's own error explains the failure.
KyrVqBody* CuttingEdgesBody(std::initializer_list<KyrSubdArrayConnectorP*> lists,
                            KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrCell originals;
  auto add = [&](KyrSubdEdge* edge) {
    KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
    auto* itf = cell ? KyrCachedCast<KyrCell>(cell->GetInterface()) : nullptr;
    if (itf && !originals.Locate(itf)) originals.Append(itf);
  };
  for (KyrSubdArrayConnectorP* list : lists) {
    for (int i = 0; i < list->GetCount(); ++i) {
      KyrSubdConnector* connector = (*list)[i];
      if (!connector) continue;
      for (int j = 0; j < connector->_Bars.GetCount(); ++j) {
        KyrSubdBar* bar = connector->_Bars[j];
        if (!bar) continue;
        if (bar->_Edges) {
          for (int k = 0; k < bar->_Edges->GetCount(); ++k) add((*bar->_Edges)[k]);
        } else {
          add(bar->_Edge);
        }
      }
    }
  }
  KyrGeoFactory* factory = GetFactory();
  if (!factory || originals.Size() == 0) return nullptr;
  try {
    KyrCloneManager copies(factory, KyrCloneManager::kCloneType, configuration);
    KyrListPtrKyrCell cells;
    for (int i = 1; i <= originals.Size(); ++i) {
      auto* copy = KyrCachedCast<KyrCell>(copies.ComputeImage(originals[i]));
      if (!copy) return nullptr;
      cells.Append(copy);
    }
    KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
    KyrVqBody* made = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!made) return nullptr;
    const KyrTopData data(configuration);
    const KyrRawCollint orientations;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(body, cells, orientations, nullptr, data);
    if (!tool) return nullptr;
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
    return made;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return nullptr;
  }
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// After the occurrences of a degenerate model edge died: the reference held on `model` is
// dropped, and, while the model edge is still in its factory, its confused edges without
// confused partner and without projection result go too: each is isolated and taken out of the
// occurrence of the same dimension that holds it; one still held after that stays.
void CollectOrphanConfusedEdges(KyrVqEdge* model) {
  const bool inFactory = model->GetContainer() != nullptr;
  KyrSubdArrayOccurenceP orphans(4);
  if (inFactory) {
    KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
    for (int j = 0; j < occurrences.GetCount(); ++j) {
      KyrSubdEdge* other = occurrences[j];
      KyrSubdConfusedEdge* confused = other ? other->CastToConfusedEdge() : nullptr;
      if (confused && !confused->GetConfusedEdge() && !confused->GetProjectionResultEdge())
        orphans.Add(confused);
    }
  }
  model->Release();
  for (int j = 0; j < orphans.GetCount(); ++j) {
    KyrSubdOccurence* orphan = orphans[j];
    orphan->Isolate();
    KyrSubdOccurence* container = orphan->GetContainer();
    if (container && orphan->GetIsoDimContainer() == KyrSubdBooleanTrue)
      container->UnlinkIsoDimContent(orphan, 0);
    if (orphan->GetContainer()) continue;
    Collect(orphan);
  }
}

// One side of a cutting edge, inside the face, available to the bar sets.
KyrSubdBar* NewCuttingBar(KyrSubdEdge* edge, int orientation) {
  auto* bar = new KyrSubdBar;
  bar->SetEdge(edge, orientation);
  bar->_IsUsed = KyrSubdBooleanFalse;
  bar->SetPosition(KyrSubdBooleanFalse);
  bar->_IsOnBoundary = KyrSubdBooleanFalse;
  return bar;
}

// The connector of `vertex`, made and listed in `open` when the vertex holds none yet.
KyrSubdConnector* ConnectorAt(KyrVqVertex* vertex, KyrSubdArrayConnectorP& open) {
  if (KyrSubdConnector* connector = ConnectorOf(vertex)) return connector;
  if (vertex->GetGraphObject()) KyrSubdBlockThrowInternalError(kAbort);
  auto* connector = new KyrSubdConnector;
  vertex->LinkGraphObject(connector, 0);
  open.Add(connector);
  return connector;
}

// Whether the face holds a loop located full (a pair of uses of each of its edges, no inside).
bool HoldsFullLoop(KyrSubdFace& face) {
  KyrVqLocatedDomains* domains = face.GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && loop->GetLocation() == KyrLocationFull) return true;
  }
  return false;
}

// Whether every edge of `bar` is a loop edge of a loop located full: the bar runs along a
// dangling chain the face held before it was cut.
bool EndsAFullLoop(KyrSubdBar* bar) {
  const int count = bar->GetEdgeCount();
  for (int e = 0; e < count; ++e) {
    KyrSubdEdge* edge = bar->GetEdge(e);
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) return false;
    KyrVqLoop* loop = edge->ReturnLoop();
    if (!loop || loop->GetLocation() != KyrLocationFull) return false;
  }
  return count > 0;
}

// Whether `connector` is the end of the single bar of a connector of the preset list; each
// preset connector has exactly one bar there.
bool EndsAPresetBar(KyrSubdGraph& graph, KyrSubdConnector* connector) {
  bool ends = false;
  for (int i = 0; i < graph._DanglingConnectors.GetCount(); ++i) {
    KyrSubdConnector* preset = graph._DanglingConnectors[i];
    if (!preset || preset->_Bars.GetCount() != 1) KyrSubdBlockThrowInternalError(kImpasse);
    if (preset->_Bars[0] && preset->_Bars[0]->_EndConnector == connector) ends = true;
  }
  return ends;
}

// The two sides of a cutting edge as a pair of opposite bars from `start` to `end`: bar A on the
// second twin edge, run backwards, registered at `end`; bar B on the first, at `start`.
void RegisterCuttingBars(KyrSubdBar* a, KyrSubdBar* b, KyrSubdConnector* start,
                         KyrSubdConnector* end) {
  a->SetConnector(end);
  a->_EndConnector = start;
  b->SetConnector(start);
  b->_EndConnector = end;
  b->LinkOpposite(a);
}

// Goes through `list` once in order and leaves in it, in their order, the connectors `sort`
// answers 0 for; each other connector leaves the list and `take` deals with it, given that
// answer. This is the walk that removes each connector it is done with at its place, each kept
// connector moved once rather than the rest of the list at every removal: `sort` and `take`
// see the connectors in the same order and the same state, and neither reads the list. When
// one raises, the list holds what the walk by removals would hold then: the connectors kept so
// far and those not reached (with the one `sort` raised on, but not the one `take` raised on).
template <class Sort, class Take>
void SiftConnectors(KyrSubdArrayConnectorP& list, Sort sort, Take take) {
  int kept = 0;
  int next = 0;  // the first connector not gone through yet
  try {
    while (next < list.GetCount()) {
      KyrSubdConnector* connector = list[next];
      const int answer = sort(connector);
      ++next;
      if (answer == 0) {
        list[kept++] = connector;
      } else {
        take(connector, answer);
      }
    }
  } catch (...) {
    // `next` is past the connector `take` raised on, not past the one `sort` raised on.
    for (int i = next; i < list.GetCount(); ++i) list[kept++] = list[i];
    list.RemoveAllFrom(kept);
    throw;
  }
  list.RemoveAllFrom(kept);
}

}  // namespace

bool KyrSubdTouchesAlongEdges(KyrSubdFace* face, const std::vector<KyrSubdEdge*>& edges,
                              bool difference) {
  return TouchesAlongEdges(face, edges, difference);
}

int32_t KyrSubdFace::FillDecompositionGraph(KyrSubdGraph& graph) {
  // 1. Modes of the call.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  if (!parameters || !garbage) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel(kNoCloseScarName) : 0;
  const int kind = static_cast<int>(parameters->_OperationType);
  static KyrReadOnce<int> fullLoopThreshold;
  const int threshold =
      fullLoopThreshold.Get([] { return KyrSubdGraphReadThreshold("Boolean_ConsiderFullLoop"); });
  const bool fullLoop = kind == 11 || (kind >= 0 && kind <= 3 && level >= threshold);
  const bool faceSurface = IsFS() == KyrSubdBooleanTrue;
  // Whether a dead end that may not go stays as the open end of a full loop: a boolean at the
  // level of the switch (a compatible operation destroys its dead ends).
  const bool keepFullLoopEnds = kind >= 0 && kind <= 3 && level >= threshold;
  // In a union or a difference a dead end that parts nothing may be where the operands touch
  // (an edge of one lying in a face of the other, a cylinder against a side): it stays too when
  // the other operand touches the face there as the operation keeps both (TouchesAlongChain:
  // from outside in a union, one body inside the other in a difference), so that the faces of
  // the result share it.
  const bool keepTouchingEnds = kind == 1 || kind == 2;
  // A boolean's result may hold full loops (the touching dead ends kept above, placed by the
  // face building): a later boolean below the full-loop level that cuts such a face lays their
  // bars as the full-loop mode does and keeps their open ends, which are already ends of the
  // body, instead of refusing the face.
  const bool heldFullLoops = !fullLoop && kind >= 0 && kind <= 3 && HoldsFullLoop(*this);

  GraphWork work;
  KyrSubdArrayConnectorP open;
  KyrSubdArrayConnectorP dangling;
  KyrSubdArrayConnectorP deferred;
  KyrSubdArrayConnectorP isolated(4);
  KyrSubdArrayConnectorP treated(4);
  // The dangling connector whose scar is being closed, while it is.
  KyrSubdConnector* treating = nullptr;
  int32_t result = -1;

  // The connectors without bar made on isolated vertices in face go to the preset list, where
  // the face building places their vertices in the new faces.
  auto presetIsolated = [&] {
    for (int i = 0; i < isolated.GetCount(); ++i) {
      KyrSubdConnector* connector = isolated[i];
      if (!connector || connector->_Bars.GetCount() != 0 ||
          graph._DanglingConnectors.Find(connector) >= 0)
        KyrSubdBlockThrowInternalError(kAbort);
      graph._DanglingConnectors.Add(connector);
    }
    isolated.RemoveAllFrom(0);
  };

  // Every cutting edge leaves the face at the end, whether it became bars, was redundant or
  // died; a failure lists the open connectors in the graph so that its clean-up frees them.
  auto unlinkCutting = [&](KyrSubdOccurence* content) {
    KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
    const int index = contents ? contents->Find(content) : -1;
    if (index < 0) return;
    if (content && IsLive(content)) {
      UnlinkLowerDimContent(content, 0);
    } else {
      contents->RemoveByIndex(index);
    }
  };
  auto unlinkCuttings = [&] {
    while (KyrSubdArrayOccurenceP* contents = GetLowerDimContents()) {
      if (contents->GetCount() == 0) break;
      unlinkCutting((*contents)[contents->GetCount() - 1]);
    }
    if (GetLowerDimContents()) CompactLowerDimContents();
  };
  // In full-loop mode the redundant edges and the vertices in face that earlier faces left
  // pending die at the end of the fill.
  auto releaseWaiting = [&] {
    if (KyrSubdArrayOccurenceP* pending = parameters->_PendingVerticesInFace) {
      for (int i = 0; i < pending->GetCount(); ++i)
        if ((*pending)[i]) garbage->GetOccurences().Add((*pending)[i]);
      pending->RemoveAllFrom(0);
    }
    garbage->ReleaseAll();
  };
  try {
    if (fullLoop || heldFullLoops) {
      // 2. The full loops lay their pairs of bars, the isolated vertices in face a connector
      // each, and the connectors preset so far join this call's open ones.
      for (int i = 0; i < _FaceDomains.Size(); ++i) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        _FaceDomains.Access(i, domain, location);
        KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
        if (loop && loop->GetLocation() == KyrLocationFull) loop->CreateGraphObjectsFlatLoop(graph);
      }
      for (int i = 0; fullLoop && i < _FaceDomains.Size(); ++i) {
        auto* vertexInFace = KyrCachedCast<KyrVqVertexInFace>(_FaceDomains[i]);
        if (!vertexInFace) continue;
        KyrVqVertex* vertex = vertexInFace->GetVertex();
        if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
        // A vertex in face that holds nothing of its own dimension is isolated in the face.
        KyrSubdVertexInFace* occurrence = vertexInFace->RetrieveSubdVIF();
        const int held = occurrence ? occurrence->GetIsoDimContentsCount() : 0;
        if (held != 0 || vertex->GetGraphObject()) continue;
        auto* connector = new KyrSubdConnector;
        vertex->LinkGraphObject(connector, 0);
        isolated.Add(connector);
      }
      // A connector listed twice in the preset list is taken once (its collected mark).
      for (int i = 0; i < graph._DanglingConnectors.GetCount(); ++i) {
        KyrSubdConnector* connector = graph._DanglingConnectors[i];
        if (!connector) KyrSubdBlockThrowInternalError(kAbort);
        open.FindOrAdd(connector);
      }
      graph._DanglingConnectors.RemoveAllFrom(0);
    }

    // 3. The cutting edges, each side a bar.
    KyrSubdArrayOccurenceP cuttings(5);
    if (KyrSubdArrayOccurenceP* contents = GetLowerDimContents())
      for (int i = 0; i < contents->GetCount(); ++i) cuttings.Add((*contents)[i]);
    for (int i = 0; i < cuttings.GetCount(); ++i) {
      auto* edge = KyrCachedCast<KyrSubdEdge>(cuttings[i]);
      if (!edge || !IsLive(edge)) KyrSubdBlockThrowInternalError(kAbort);
      const KyrSubdStatus answer = edge->EliminateDegeneratedEdge();
      if (answer == KyrSubdStatusReplaced) {
        // The other occurrences of a degenerate model edge die with it, but its confused edges.
        KyrVqCell* degenerateCell = edge->GetClass();
        KyrVqEdge* degenerateModel = degenerateCell ? degenerateCell->CastToEdge() : nullptr;
        // The model edge may lose its last use with its occurrences: it is held for the step.
        const bool garbageUsed = degenerateModel && level >= KyrOrxVersionLevel_Boolean_GarbageUsed;
        if (garbageUsed) degenerateModel->AddRef();
        if (degenerateModel && level >= KyrOrxVersionLevel_Boolean_EdgeDegeneration) {
          KyrSubdArrayOccurenceP partners(4);
          KyrSubdArrayMemEdgeP& occurrences = degenerateModel->GetSubdEdges();
          for (int j = 0; j < occurrences.GetCount(); ++j) {
            KyrSubdEdge* other = occurrences[j];
            if (other && other != edge && other->IsCE() != KyrSubdBooleanTrue) partners.Add(other);
          }
          for (int j = 0; j < partners.GetCount(); ++j) {
            auto* partner = static_cast<KyrSubdEdge*>(partners[j]);
            if (!IsLive(partner->GetStart()) || !IsLive(partner->GetEnd()))
              KyrSubdBlockThrowInternalError(kAbort);
            partner->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
            partner->DestroyDegeneratedEdge(nullptr);
            KyrSubdOccurence* dead = partner;
            unlinkCutting(dead);
            Collect(dead);
          }
        }
        edge->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
        edge->DestroyDegeneratedEdge(nullptr);
        KyrSubdOccurence* dead = edge;
        unlinkCutting(dead);
        Collect(dead);
        for (int j = cuttings.GetCount() - 1; j > i; --j)
          if (!cuttings[j] || !IsLive(cuttings[j])) cuttings.RemoveByIndex(j);
        if (garbageUsed) CollectOrphanConfusedEdges(degenerateModel);
        continue;
      }
      if (answer != KyrSubdStatusKept) KyrSubdBlockThrowInternalError(kAbort);
      KyrVqCell* cell = edge->GetClass();
      KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError(kAbort);
      if (model->GetGraphObject()) {
        // Another occurrence of the model edge is in the graph already: this one is redundant,
        // and so are its confusion limits that no loop holds.
        if (auto* inter = KyrCachedCast<KyrSubdIntersectionEdge>(edge)) {
          for (int corner = 0; corner < 4; ++corner) {
            KyrSubdOccurence* limit = inter->GetConfusionLimit(corner);
            auto* limitEdge = KyrCachedCast<KyrSubdEdge>(limit);
            if (!limitEdge || limitEdge->ReturnLoop()) continue;
            limitEdge->Isolate();
            Collect(limit);
          }
        }
        // From its level the redundant edge's confused edge goes with it.
        if (level >= KyrOrxVersionLevel_SubdGraph_IsolateConfusedOfRedundant) {
          if (KyrSubdEdge* confused = edge->GetConfusedEdge()) {
            // The redundant edge forgets it first: the edge's own isolation, when the garbage
            // is released, would read the link of a confused edge gone.
            edge->SetConfusedEdge(nullptr);
            confused->Isolate();
            KyrSubdOccurence* gone = confused;
            Collect(gone);
          }
        }
        unlinkCutting(edge);
        garbage->GetOccurences().Add(edge);
        continue;
      }
      KyrVqVertex* start = ModelVertexOf(edge->GetStart());
      KyrVqVertex* end = ModelVertexOf(edge->GetEnd());
      if (!start || !end) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdEdge* first = nullptr;
      KyrSubdEdge* second = nullptr;
      CreateTwinEdges(edge, first, second);
      if (!first || !second) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdBar* a = NewCuttingBar(second, -1);
      KyrSubdBar* b = NewCuttingBar(first, 1);
      KyrSubdConnector* startConnector = ConnectorAt(start, open);
      KyrSubdConnector* endConnector = ConnectorAt(end, open);
      RegisterCuttingBars(a, b, startConnector, endConnector);
    }
    // 4. The redundant edges die now, but in full-loop mode, where they wait for the end.
    if (!fullLoop) garbage->ReleaseAll();

    // 5. One closed curve strictly inside the face: every connector met joins two bars and no
    // loop edge, and the concatenation leaves one connector between the two sides of the curve.
    KyrSubdConnector* candidate = nullptr;
    bool closed = open.GetCount() > 0;
    for (int i = 0; closed && i < open.GetCount();) {
      KyrSubdConnector* connector = open[i];
      if (connector->_Bars.GetCount() != 2) {
        closed = false;
        break;
      }
      KyrSubdArrayBoundingEdgeP incident(4);
      connector->_Vertex->RetrieveIncidentEdgesInFace(this, &incident);
      if (incident.GetCount() > 0) {
        closed = false;
        break;
      }
      const int joined = connector->MergeBarsThrough();
      if (joined == 2) {
        open.RemoveByIndex(i);
        DestroyConnector(connector);
      } else if (joined == 1) {
        if (candidate) closed = false;
        candidate = connector;
        ++i;
      } else {
        KyrSubdBlockThrowInternalError(kImpasse);
      }
    }
    if (closed && candidate) {
      KyrSubdBar* bar = candidate->_Bars[0];
      if (bar->_Opposite == candidate->_Bars[1] && bar->_StartConnector == candidate &&
          bar->_EndConnector == candidate) {
        result = 1;
        ListInGraph(graph, candidate);
        open.Remove(candidate);
      }
    }
    // 6. One closed curve: the isolated vertices wait in the preset list.
    if (result == 1) presetIsolated();

    if (result == -1) {
      // 7. The loops lay their bars, connectors and paths, then the connectors are sorted.
      for (int i = 0; i < _FaceDomains.Size(); ++i) {
        KyrVqLoop* loop = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
        if (!loop) continue;
        if (loop->GetLocation() != KyrLocationFull) {
          loop->CreateGraphObjects(graph);
        } else if (!fullLoop && !heldFullLoops && kind != 9 && kind != 13) {
          // A full loop laid its bars in step 2; outside full-loop mode only the operations
          // 9 and 13 tolerate one, which lays nothing.
          KyrSubdBlockThrowInternalError();
        }
      }
      // What leaves the open list: 1 a connector listed in the graph, 2 one without bar (it
      // dies), 3 a dangling end, 4 one between two bars (joined through); the others stay.
      GraphListing listedFirst(graph);
      SiftConnectors(
          open,
          [&](KyrSubdConnector* connector) {
            const int bars = connector->_Bars.GetCount();
            if (listedFirst.Holds(connector)) return 1;
            return bars == 0 ? 2 : bars == 1 ? 3 : bars == 2 ? 4 : 0;
          },
          [&](KyrSubdConnector* connector, int leaving) {
            if (leaving == 2) {
              DestroyConnector(connector);
            } else if (leaving == 3) {
              dangling.Add(connector);
            } else if (leaving == 4) {
              if (JoinThrough(graph, connector)) listedFirst.Listed(connector);
            }
          });

      // 8. A dangling end may be closed onto the missing intersections of its vertex.
      for (int i = 0; i < dangling.GetCount(); ++i) {
        KyrSubdConnector* connector = dangling[i];
        treating = connector;
        if (connector->_Bars.GetCount() == 1) {
          KyrSubdBar* bar = connector->_Bars[0];
          if (!connector->_Vertex) KyrSubdBlockThrowInternalError(kAbort);
          bool tryClosing = true;
          if ((level >= KyrOrxVersionLevel_Compatible_NoCloseScarForFull || heldFullLoops) &&
              bar->_Edge && bar->_Edge->IsEC() == KyrSubdBooleanTrue) {
            KyrVqLoop* loop = bar->_Edge->ReturnLoop();
            if (loop && loop->GetLocation() == KyrLocationFull) tryClosing = false;
          }
          if (tryClosing) {
            KyrSubdEdge* closingEdge = nullptr;
            KyrSubdBar* toSplit = nullptr;
            KyrVqVertex* reached = nullptr;
            const int closedScar =
                CloseScarAtConnector(connector, bar, closingEdge, toSplit, reached);
            if (closedScar == 1) {
              if (!reached) KyrSubdBlockThrowInternalError(kAbort);
              ContinueClosedScar(graph, connector, bar, closingEdge, toSplit, reached, level,
                                 configuration, dangling, treated);
            } else if (closedScar != -1) {
              KyrSubdBlockThrowInternalError(kAbort);
            }
          }
        }
        if (connector->_Bars.GetCount() > 0) {
          open.Add(connector);
        } else {
          graph._Connectors.Remove(connector);
          treated.Remove(connector);
          DestroyConnector(connector);
        }
        treating = nullptr;
      }
      dangling.RemoveAllFrom(0);

      // 9. Dead ends: destroyed when the face allows it, else the face cannot be cut.
      if (!fullLoop) garbage->ReleaseAll();
      // What leaves the open list: 1 a connector listed in the graph, 2 a dead end (deferred),
      // 3 one between two bars (joined through); the others stay.
      GraphListing listedSecond(graph);
      SiftConnectors(
          open,
          [&](KyrSubdConnector* connector) {
            const int bars = connector->_Bars.GetCount();
            if (bars < 1) KyrSubdBlockThrowInternalError(kImpasse);
            if (listedSecond.Holds(connector)) return 1;
            return bars == 1 ? 2 : bars == 2 ? 3 : 0;
          },
          [&](KyrSubdConnector* connector, int leaving) {
            if (leaving == 2) {
              deferred.Add(connector);
            } else if (leaving == 3) {
              if (JoinThrough(graph, connector)) listedSecond.Listed(connector);
            }
          });
      bool progress = true;
      while (progress && deferred.GetCount() > 0) {
        progress = false;
        for (int i = 0; i < deferred.GetCount(); ++i) open.Add(deferred[i]);
        deferred.RemoveAllFrom(0);
        for (int i = 0; i < open.GetCount();) {
          KyrSubdConnector* connector = open[i];
          const int bars = connector->_Bars.GetCount();
          if (graph._Connectors.Find(connector) >= 0) {
            open.RemoveByIndex(i);
          } else if (bars == 0) {
            open.RemoveByIndex(i);
            DestroyConnector(connector);
          } else if (bars == 2) {
            open.RemoveByIndex(i);
            const int joined = connector->MergeBarsThrough();
            if (joined == 1) {
              ListInGraph(graph, connector);
            } else if (joined != 2) {
              KyrSubdBlockThrowInternalError(kImpasse);
            } else if ((fullLoop || keepTouchingEnds || heldFullLoops) &&
                       EndsAPresetBar(graph, connector)) {
              // The single bar of a kept full-loop end still ends here: the connector stays,
              // listed in the graph so that its clean-up frees it.
              connector->_Bars.RemoveAllFrom(0);
              ListInGraph(graph, connector);
            } else {
              DestroyConnector(connector);
            }
          } else if (bars == 1) {
            // A face surface asks its bar whether the dead end may go, a confused face its
            // container; any other face has no dead end to destroy outside kind 11.
            KyrSubdBar* bar = connector->_Bars[0];
            if (!bar) KyrSubdBlockThrowInternalError(kAbort);
            int destroyable = -1;
            if (faceSurface) {
              destroyable = bar->IsDestroyableImpasse();
            } else if (IsCF() == KyrSubdBooleanTrue) {
              destroyable = GetContainer() ? -1 : 1;
            } else if (kind != 11) {
              KyrSubdBlockThrowInternalError();
            }
            open.RemoveByIndex(i);
            if (kind != 11 &&
                (keepFullLoopEnds || (heldFullLoops && EndsAFullLoop(bar)) ||
                 (keepTouchingEnds && faceSurface && destroyable == 1 &&
                  TouchesAlongChain(this, bar, kind == 2)))) {
              // The dead end stays as the open end of a full loop: its bar's opposite leaves a
              // crossing at the other end, and the face building places the chain.
              if (graph._DanglingConnectors.Find(connector) >= 0)
                KyrSubdBlockThrowInternalError(kAbort);
              KyrSubdBar* opposite = bar->_Opposite;
              if (!opposite || opposite->_StartConnector != bar->_EndConnector)
                KyrSubdBlockThrowInternalError(kAbort);
              KyrSubdConnector* other = bar->_EndConnector;
              if (other && other->_Bars.GetCount() > 1) {
                other->RemoveBar(opposite);
                graph._DetachedBars.Add(opposite);
              }
              graph._DanglingConnectors.Add(connector);
              progress = true;
              continue;
            }
            if (kind != 11 && destroyable != 1) {
              // Kept for a later round: another dead end may free it.
              deferred.Add(connector);
              continue;
            }
            // The edges of the dead end lie in the face: an active contact check of the session
            // records them as contacts (with the journal, which maps them to the input cells)
            // before they go; a face surface whose dead end goes is recorded as touched when
            // the session keeps touched faces.
            KyrVoBContactCheck* contacts = parameters->_VoBContactCheck;
            if (contacts && contacts->IsContactCheckActive() && parameters->_Journal) {
              for (int e = 0; e < bar->GetEdgeCount(); ++e)
                if (KyrSubdEdge* edge = bar->GetEdge(e))
                  RecordEdgeContactForVoB(contacts, this, edge, parameters->_Journal);
            }
            if (faceSurface) parameters->AddTouchedFace(this);
            // The dead end's model vertex may lose its last use with the dead end's edges: it is
            // held until its connector has let it go.
            KyrVqVertex* end = connector->_Vertex;
            // So may the model vertex at the bar's far end (a cutting that ends nowhere at
            // both ends): when no bar leaves its connector any more, that connector goes at
            // once, while the vertex is held.
            KyrSubdConnector* farEnd = bar->_Opposite ? bar->_Opposite->_StartConnector : nullptr;
            if (farEnd == connector) farEnd = nullptr;
            KyrVqVertex* farVertex = farEnd ? farEnd->_Vertex : nullptr;
            if (end) end->AddRef();
            if (farVertex) farVertex->AddRef();
            auto release = [&]() {
              if (farVertex) farVertex->Release();
              if (end) end->Release();
            };
            try {
              bar->DestroyImpasse(fullLoop ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
              delete bar;
              DestroyConnector(connector);
              if (farEnd && farEnd->_Bars.GetCount() == 0 && graph._Connectors.Find(farEnd) < 0 &&
                  graph._DanglingConnectors.Find(farEnd) < 0 && dangling.Find(farEnd) < 0 &&
                  isolated.Find(farEnd) < 0 && treated.Find(farEnd) < 0 && farEnd != treating) {
                const int at = open.Find(farEnd);
                if (at >= 0) {
                  open.RemoveByIndex(at);
                  if (at < i) --i;
                }
                deferred.Remove(farEnd);
                DestroyConnector(farEnd);
              }
            } catch (...) {
              release();
              throw;
            }
            release();
            if (destroyable == 1) progress = true;
          } else {
            ++i;
          }
        }
      }
      for (int i = 0; i < open.GetCount(); ++i) ListInGraph(graph, open[i]);
      open.RemoveAllFrom(0);
      presetIsolated();
      if (deferred.GetCount() > 0) {
        // The face cannot be cut: its cutting edges are copied into a body for the diagnosis,
        // its remaining dead ends are written out.
        KyrVqFace* input = RetrieveInputFace();
        KyrSubdImportGraphIntError impasse(kImpasse, input);
        impasse.SetCuttingEdges(CuttingEdgesBody({&graph._Connectors, &deferred}, configuration));
        for (int i = 0; i < deferred.GetCount(); ++i) ListInGraph(graph, deferred[i]);
        deferred.RemoveAllFrom(0);
        while (graph._Paths.GetCount() > 0) {
          KyrSubdPath* path = graph._Paths[graph._Paths.GetCount() - 1];
          graph._Paths.RemoveByIndex(graph._Paths.GetCount() - 1);
          delete path;
        }
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        const char* rule =
            "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
        out << rule << KyrOrxEndl;
        out << "@@ Face[" << (_Class ? _Class->GetTag() : 0) << "] issue de : ["
            << (input ? input->GetTag() : 0) << "] Non Disconnectable. " << KyrOrxEndl;
        out << rule << KyrOrxEndl;
        throw *impasse.Setup(__FILE__, __LINE__);
      }
    }
  } catch (...) {
    // The dangling end being closed may be half moved: its bars forget it and it dies rather
    // than being cleaned by the graph.
    if (treating) {
      graph._Connectors.Remove(treating);
      for (int i = 0; i < treating->_Bars.GetCount(); ++i) {
        KyrSubdBar* bar = treating->_Bars[i];
        if (!bar) continue;
        if (bar->_StartConnector == treating) bar->_StartConnector = nullptr;
        if (bar->_EndConnector == treating) bar->_EndConnector = nullptr;
        if (bar->_Opposite && bar->_Opposite->_StartConnector == treating)
          bar->_Opposite->_StartConnector = nullptr;
      }
      treated.Remove(treating);
      dangling.Remove(treating);
      DestroyConnector(treating);
      treating = nullptr;
    }
    for (int i = 0; i < open.GetCount(); ++i) ListInGraph(graph, open[i]);
    for (int i = 0; i < dangling.GetCount(); ++i) ListInGraph(graph, dangling[i]);
    for (int i = 0; i < deferred.GetCount(); ++i) ListInGraph(graph, deferred[i]);
    for (int i = 0; i < isolated.GetCount(); ++i) ListInGraph(graph, isolated[i]);
    unlinkCuttings();
    if (fullLoop) {
      // The error that stopped the fill is the one that goes on.
      try {
        releaseWaiting();
      } catch (KyrError& cleanup) {
        cleanup.Flush();
      }
    }
    throw;
  }
  // 10. The face keeps no cutting edge; in full-loop mode the redundant edges and the vertices
  // in face that earlier faces left pending die now.
  unlinkCuttings();
  if (fullLoop) releaseWaiting();
  return result;
}

void KyrSubdFace::ContinueClosedScar(KyrSubdGraph& graph, KyrSubdConnector* connector,
                                     KyrSubdBar* bar, KyrSubdEdge* closing, KyrSubdBar* split,
                                     KyrVqVertex* reached, int level,
                                     KyrSoftwareConfiguration* configuration,
                                     KyrSubdArrayConnectorP& dangling,
                                     KyrSubdArrayConnectorP& treated) {
  KyrVqVertex* vertex = connector ? connector->_Vertex : nullptr;
  if (!vertex || !bar || !reached) KyrSubdBlockThrowInternalError(kAbort);
  // The pieces of `split` at `at`: the bar dies when it gave both; false when it gave none.
  auto splitAt = [&](KyrSubdConnector* at) {
    KyrSubdBar* first = nullptr;
    KyrSubdBar* second = nullptr;
    split->SplitAtConnector(&graph, at, 1, first, second);
    if (!first || !second) return false;
    delete split;
    return true;
  };
  if (!closing) {
    // Closed onto an existing vertex.
    KyrSubdConnector* reachedConnector = ConnectorOf(reached);
    if (!reachedConnector && reached->GetGraphObject()) KyrSubdBlockThrowInternalError(kAbort);
    if (!reachedConnector && !split) {
      // The reached vertex is a dangling end of its own, treated later in the same walk.
      auto* fresh = new KyrSubdConnector;
      reached->LinkGraphObject(fresh, 0);
      dangling.Add(fresh);
    } else if (!reachedConnector) {
      // The reached vertex lies on a bar of the graph: it becomes this connector's vertex, which
      // cuts that bar in two. The connector is listed once in the graph.
      vertex->Merge(reached, configuration);
      ListInGraph(graph, connector);
      treated.FindOrAdd(connector);
      splitAt(connector);
    } else {
      // The reached vertex has its connector: the dangling bar moves there.
      connector->RemoveBar(bar);
      bar->SetConnector(reachedConnector);
      if (bar->_Opposite) bar->_Opposite->_EndConnector = reachedConnector;
      vertex->UnlinkGraphObject(nullptr);
      if (reached != vertex) reached->Merge(vertex, configuration);
    }
    return;
  }
  // Closed with a new edge from the dangling end to the reached vertex.
  KyrVqEdge* model = closing->GetVqEdge();
  KyrVqVertex* start = ModelVertexOf(closing->GetStart());
  KyrVqVertex* end = ModelVertexOf(closing->GetEnd());
  if (!model || !start || !end || (start != reached && end != reached))
    KyrSubdBlockThrowInternalError(kAbort);
  if (model->GetGraphObject()) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdConnector* reachedConnector = ConnectorOf(reached);
  if (!reachedConnector && reached->GetGraphObject()) KyrSubdBlockThrowInternalError(kAbort);
  bool refused = !reachedConnector && !split &&
                 reached->IsConnectedToOther(model) == KyrSubdBooleanTrue;
  if (!refused && !reachedConnector && split &&
      level >= KyrOrxVersionLevel_CannotSplitBarByUnknownConnector) {
    refused = split->IsEndVertex(reached) != KyrSubdBooleanTrue ||
              (level >= KyrOrxVersionLevel_CannotSplitInternalBar &&
               split->_Position == KyrSubdPositionOut);
  }
  if (refused) {
    // The closing edge and its partner die; the dangling bar's edge curves are left unknown
    // against the 3D disconnector.
    KyrSubdIntersectionEdge* partner = closing->GetInter();
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError(kAbort);
    partner->Destroy(nullptr);
    closing->Destroy(nullptr);
    Collect(closing);
    bar->SetUnknownVs3DDisconnector();
    return;
  }
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  CreateTwinEdges(closing, first, second);
  if (!first || !second) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBar* a = NewCuttingBar(second, -1);
  KyrSubdBar* b = NewCuttingBar(first, 1);
  if (!reachedConnector) {
    reachedConnector = new KyrSubdConnector;
    reached->LinkGraphObject(reachedConnector, 0);
    ListInGraph(graph, reachedConnector);
    treated.FindOrAdd(reachedConnector);
    if (split) {
      if (!splitAt(reachedConnector)) {
        // The bar could not be cut there: the closing bars go, the connector stays as it is.
        for (KyrSubdBar* made : {a, b}) {
          made->Remove(-1);
          delete made;
        }
        return;
      }
    } else {
      dangling.Add(reachedConnector);
    }
  }
  KyrSubdConnector* startConnector = ConnectorOf(start);
  KyrSubdConnector* endConnector = ConnectorOf(end);
  if (!startConnector || !endConnector) KyrSubdBlockThrowInternalError(kAbort);
  RegisterCuttingBars(a, b, startConnector, endConnector);
}
