// Queries and services of the boundary.

#include <algorithm>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";
constexpr const char* kVolumesConnectedByFullName =
    "Orx_Versionning_Compatible_VolumesConnectedByFull";

// The level of the iso-dimension autocheck switch, one below its constant without a session
// configuration.
int NoIsoDimLevel() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(kNoIsoDimLevelName)
                       : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
}

KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

// The first engine occurrence of the vertex of a vertex-in-face domain, null when none.
KyrSubdVertex* FirstOccurrenceOf(KyrVqDomain* domain) {
  KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
  KyrVqVertex* vertex = vertexInFace ? vertexInFace->GetVertex() : nullptr;
  if (!vertex || vertex->GetSubdVerticesCount() <= 0) return nullptr;
  return vertex->GetSubdVertices()[0];
}

// Calls `visit` on each bounding edge of `loop` in walking order.
template <class Visit>
void WalkLoop(KyrVqLoop* loop, Visit visit) {
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    visit(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

// Appends the boundaries of `occurrence` (dimension and orientations as asked, recursively).
void AppendBoundariesOf(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& result, int dimension,
                        KyrSubdArrayBoolean* flags) {
  KyrSubdArrayOccurenceP found;
  KyrSubdArrayBoolean foundFlags;
  occurrence->GetBoundaries(found, dimension, KyrSubdBooleanTrue, flags ? &foundFlags : nullptr);
  for (int i = 0; i < found.GetCount(); ++i) {
    result.Add(found[i]);
    if (flags) flags->Add(i < foundFlags.GetCount() ? foundFlags[i] : KyrSubdBooleanUnset);
  }
}

}  // namespace

void KyrSubdFace::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  if (dimension > 1) return;
  const int level = NoIsoDimLevel();
  const bool deep = recursive == KyrSubdBooleanTrue && (dimension == 0 || dimension == -1);
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    const int loopSense =
        loop->GetLocation() == KyrLocationFull ? 0 : (loop->IsReversedInFace() ? -1 : 1);
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      if (dimension == 1 || dimension == -1) {
        result.Add(edge);
        if (flags) {
          const KyrSubdBoolean own = edge->GetOriVsEdgeDomain();
          flags->Add(own == KyrSubdBooleanUnset ? own
                                                : static_cast<KyrSubdBoolean>(own * loopSense));
        }
      }
      if (deep) AppendBoundariesOf(edge, result, dimension, flags);
    });
  }
  if (dimension == 0 || dimension == -1) {
    for (int i = 0; i < _FaceDomains.Size(); ++i)
      if (KyrSubdVertex* vertex = FirstOccurrenceOf(_FaceDomains[i])) {
        result.Add(vertex);
        if (flags) flags->Add(KyrSubdBooleanTrue);
      }
  }
  if (level >= KyrOrxVersionLevel_AutoCheck_NoCutting) return;
  // Below the switch the cuttings and the vertices in face count as boundaries too.
  const int cuttings = GetLowerDimContentsCount();
  KyrSubdArrayOccurenceP* contents = cuttings > 0 ? GetLowerDimContents() : nullptr;
  for (int i = 0; i < cuttings; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (dimension == -1 || content->GetDimension() == dimension) {
      result.Add(content);
      if (flags) flags->Add(KyrSubdBooleanTrue);
    }
    if (recursive == KyrSubdBooleanTrue && dimension <= 0)
      AppendBoundariesOf(content, result, dimension, flags);
  }
  if (dimension <= 0 && _Lower2DimContents) {
    for (int i = 0; i < _Lower2DimContents->GetCount(); ++i) {
      KyrSubdOccurence* content = (*_Lower2DimContents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (dimension == -1 || content->GetDimension() == dimension) {
        result.Add(content);
        if (flags) flags->Add(KyrSubdBooleanTrue);
      }
    }
  }
}

void KyrSubdFace::CollectTouchedBoundaryCells(KyrSubdArrayVqCellP& cells) {
  auto take = [&](KyrVqCell* cell) {
    if (cell && cell->IsTouched()) cells.FindOrAdd(cell);
  };
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      take(edge->GetClass());
      if (edge->GetStart()) take(edge->GetStart()->GetClass());
      if (edge->GetEnd()) take(edge->GetEnd()->GetClass());
    });
  }
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrSubdVertex* vertex = FirstOccurrenceOf(_FaceDomains[i])) take(vertex->GetClass());
}

bool KyrSubdFace::HasSeveralBoundaryEdges() {
  KyrVqCell* firstClass = nullptr;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!IsLive(first)) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      KyrVqCell* cell = edge->GetClass();
      if (!cell) KyrSubdBlockThrowInternalError();
      if (!firstClass)
        firstClass = cell;
      else if (cell != firstClass)
        return true;
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return false;
}

void KyrSubdFace::PairBoundaryEdgesWith(KyrSubdFace* other, KyrSubdArrayBoundingEdgeP& edges,
                                        KyrSubdArrayOccurenceP& occurrences) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
      if (!model) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* onOther = nullptr;
      const KyrSubdBoolean found = other->RetrieveEdgeOnVertex(model, onOther);
      if (found == KyrSubdBooleanTrue) {
        edges.Add(edge);
        occurrences.Add(onOther);
      } else if (found != KyrSubdBooleanFalse) {
        KyrSubdBlockThrowInternalError();
      }
    });
  }
}

void KyrSubdFace::RetrieveAdjacentFacesInShell(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                                               KyrSubdArrayBoundingEdgeP* edges,
                                               KyrSubdArrayBoundingEdgeP* adjacentEdges) {
  if (!shell || !faces || !edges || !adjacentEdges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(static_cast<KyrVqTopology*>(shell), 1);
      if (!adjacent) return;
      auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(adjacent);
      KyrSubdFace* face = bounding ? dynamic_cast<KyrSubdFace*>(bounding->RetrieveFace()) : nullptr;
      if (!IsLive(face)) KyrSubdBlockThrowInternalError();
      faces->Add(face);
      edges->Add(edge);
      adjacentEdges->Add(bounding);
    });
  }
}

KyrSubdBoolean KyrSubdFace::IsNeighbourEdgeOnShell(KyrSubdEdge* first, KyrSubdFace* other,
                                                   KyrSubdEdge* second, KyrSubdBoundingEdge* edge) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (other == this) return KyrSubdBooleanTrue;
  KyrSubdBoundingFace* bounding = CastToBoundingFace();
  if (!IsLive(bounding)) return KyrSubdBooleanFalse;
  KyrVqShell* shell = bounding->SelectOperandShell();
  // A wall between two volumes of one operand has a shell on each side and no operand shell
  // to choose between them: its neighbours along either are its neighbours.
  KyrVqShell* sides[2] = {shell, nullptr};
  if (!shell && bounding->GetLeftShell() && bounding->GetRightShell() &&
      bounding->GetLeftShell() != bounding->GetRightShell()) {
    sides[0] = bounding->GetLeftShell();
    sides[1] = bounding->GetRightShell();
  }
  if (!sides[0] || !IsLive(edge) || !IsLive(first) || !IsLive(second))
    KyrSubdBlockThrowInternalError();
  KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* before = domain->GetPreviousEdgeInDomain(edge);
  KyrSubdBoundingEdge* after = domain->GetNextEdgeInDomain(edge);
  if (!IsLive(before) || !IsLive(after)) KyrSubdBlockThrowInternalError();
  for (KyrVqShell* side : sides) {
    if (!side) continue;
    for (KyrSubdBoundingEdge* neighbour : {before, after}) {
      KyrSubdEdge* adjacent = neighbour->GetAdjacentEdge(static_cast<KyrVqTopology*>(side), 1);
      if (adjacent && (adjacent == first || adjacent == second)) return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdFace::IsConfusedWith(KyrSubdFace* a, KyrSubdFace* b) {
  if (!a || !b) return KyrSubdBooleanFalse;
  return a->_ConfusedFace == b || b->_ConfusedFace == a ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

int KyrSubdFace::IsFlattenedWith(KyrSubdFace* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (_FlattenedFace == other || other->_FlattenedFace == this) return 1;
  // A confused face lying on one face and flattened into a confused face of the other.
  auto flattenedOnto = [](KyrSubdFace* face, KyrSubdFace* target) {
    const int count = face->GetIsoDimContentsCount();
    KyrSubdArrayOccurenceP* contents = count > 0 ? face->GetIsoDimContents() : nullptr;
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (content->IsCF() != KyrSubdBooleanTrue) continue;
      KyrSubdFace* flattened = static_cast<KyrSubdFace*>(content)->_FlattenedFace;
      if (IsLive(flattened) && flattened->IsCF() == KyrSubdBooleanTrue &&
          flattened->GetContainer() == target)
        return true;
    }
    return false;
  };
  return flattenedOnto(this, other) || flattenedOnto(other, this) ? 1 : 0;
}

// Two consecutive edges of one model edge go out and back along it. They are taken away when
// the edges around them meet at a vertex: their removal then leaves the loop closed.
void KyrSubdFace::RemoveBackAndForthEdges(KyrSubdArrayVqEdgeP* edges) {
  auto live = [](KyrSubdBoundingEdge* edge) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    return edge;
  };
  auto shareAVertex = [](KyrVqEdge* a, KyrVqEdge* b) {
    KyrVqVertex *aStart = nullptr, *aEnd = nullptr, *bStart = nullptr, *bEnd = nullptr;
    a->GetVerticesImpl(&aStart, &aEnd);
    b->GetVerticesImpl(&bStart, &bEnd);
    return (aStart && (aStart == bStart || aStart == bEnd)) ||
           (aEnd && (aEnd == bStart || aEnd == bEnd));
  };
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    bool again = true;
    while (again) {
      again = false;
      if (loop->GetNbEdges() < 3) break;
      KyrSubdBoundingEdge* next = live(loop->GetFirstEdge());
      KyrSubdBoundingEdge* current = live(loop->GetPreviousEdgeInDomain(next));
      KyrSubdBoundingEdge* previous = live(loop->GetPreviousEdgeInDomain(current));
      KyrSubdBoundingEdge* afterNext = live(loop->GetNextEdgeInDomain(next));
      KyrSubdBoundingEdge* const start = current;
      std::vector<KyrSubdBoundingEdge*> removed;
      while (true) {
        KyrVqEdge* currentClass = dynamic_cast<KyrVqEdge*>(current->GetClass());
        KyrVqEdge* previousClass = dynamic_cast<KyrVqEdge*>(previous->GetClass());
        KyrVqEdge* afterClass = dynamic_cast<KyrVqEdge*>(afterNext->GetClass());
        if (currentClass && currentClass == next->GetClass() && previousClass && afterClass) {
          if (previousClass == afterClass) again = true;
          if (shareAVertex(previousClass, afterClass) &&
              std::find(removed.begin(), removed.end(), current) == removed.end() &&
              std::find(removed.begin(), removed.end(), next) == removed.end()) {
            removed.push_back(current);
            removed.push_back(next);
            if (edges) edges->Add(currentClass);
          }
        }
        // Every window is looked at, the last ones beyond the starting edge too: a pair that
        // straddles the loop's first edge is found as well.
        if (next == start) break;
        previous = current;
        current = next;
        next = afterNext;
        afterNext = live(loop->GetNextEdgeInDomain(afterNext));
      }
      for (KyrSubdBoundingEdge* edge : removed) {
        if (!edge) KyrSubdBlockThrowInternalError();
        loop->RemoveEdge(edge);
        edge->IsolateAndDelete();
      }
      if (removed.empty()) break;
    }
  }
}

void KyrSubdFace::DepositVertexOnEdges(KyrSubdVertex* vertex, double tolerance,
                                       KyrSubdArrayEdgeP* edges, KyrSubdArrayOccurenceP* results) {
  if (!IsLive(vertex) || !edges || !results) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = vertex->GetClass();
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  // A vertex on an edge has no plain point: its point on the edge curve is deposited.
  KyrPoint* point = vertex->GetPoint();
  if (!point) point = vertex->GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  // Each edge in order takes the point until one deposit lands.
  for (int i = 0; i < edges->GetCount() && results->GetCount() == 0; ++i) {
    KyrSubdEdge* edge = (*edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    edge->Deposit(point, model, KyrSubdBooleanFalse, tolerance, KyrSubdBooleanTrue, *results);
    if (results->GetCount() != 1) continue;
    // The vertex found is an occurrence of the deposited vertex's model vertex, linked on the
    // edge that took it.
    KyrSubdIntersectionVertex* made =
        (*results)[0] ? (*results)[0]->CastToIntersectionVertex() : nullptr;
    if (!made) KyrSubdBlockThrowInternalError();
    made->LinkOnEdgeByKind(edge);
    model->LinkOccurence(made);
  }
  if (results->GetCount() > 1) KyrSubdBlockThrowInternalError();
}

double KyrSubdFace::ComputeMaxBoundaryGap(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrMathBox* box) {
  if (!factory) KyrSubdBlockThrowInternalError();
  double largest = factory->GetResolution();
  auto gapOf = [](KyrVqEdge* model) { return model->ComputeGap(0); };
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
      if (!model) return;
      if (box && !model->GetBoundingBox().Intersects(*box)) return;
      double gap = 0.0;
      if (configuration) {
        // The gap is measured in a session of its own that works with the given configuration.
        KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
          parameters->SetConfiguration(configuration);
          gap = gapOf(model);
        });
      } else {
        gap = gapOf(model);
      }
      largest = std::max(largest, gap);
    });
  }
  return largest;
}

void KyrSubdFace::Report(KyrSubdArrayIntersectionVertexP* vertices,
                         KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayEdgeP* edges) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel(kVolumesConnectedByFullName)
                                  : KyrOrxVersionLevel_Compatible_VolumesConnectedByFull - 1;
  const int operation = static_cast<int>(parameters->_OperationType);
  if (_FaceDomains.Size() <= 0 || !_SupportSurface) KyrSubdBlockThrowInternalError();
  // The surface stays locked while the loops report onto it, also when a report fails.
  struct SurfaceLock {
    KyrSurface* surface;
    ~SurfaceLock() { surface->Unlock(); }
  };
  _SupportSurface->Lock();
  SurfaceLock lock{_SupportSurface};
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i]))
      loop->VerticesCoupling(vertices, occurrences, edges);
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqVertexInFace* vertexInFace =
        _FaceDomains[i] ? _FaceDomains[i]->CastToVertexInFace() : nullptr;
    if (!vertexInFace) continue;
    KyrSubdVertexInFace* engineVertex = vertexInFace->RetrieveSubdVIF();
    if (!engineVertex) KyrSubdBlockThrowInternalError();
    if (engineVertex->IsTouched() == KyrSubdBooleanTrue) vertexInFace->SetTouched(true);
  }
  const bool spread =
      level >= KyrOrxVersionLevel_SubdFaceReport_PropagateTouchedTo2Shells ||
      (operation == 11 && level >= KyrOrxVersionLevel_Compatible_VolumesConnectedByFull);
  if (!spread || IsTouched() != KyrSubdBooleanTrue) return;
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  RetrieveShells(first, second);
  if (first) first->SetTouched(true);
  if (second) second->SetTouched(true);
}

// A result lies in the face it is contained in; an intersection edge that runs along the face's
// boundary is held by the bounding edge it is confused with, not by the face, and belongs to the
// face of that edge.
namespace {
bool HoldsCutting(KyrSubdFace* face, KyrSubdOccurence* result) {
  if (result->GetContainer() == face) return true;
  if (result->GetContainer()) return false;
  KyrSubdIntersectionEdge* edge = result->CastToIntersectionEdge();
  if (!edge || edge->GetIsoDimContainer() != KyrSubdBooleanTrue) return false;
  return edge->RetrieveContainerFace(nullptr) == face;
}
}  // namespace

void KyrSubdFace::ReportCuttings(KyrSubdArrayOccurenceP* pending, KyrSubdArrayOccurenceP* taken,
                                 KyrSubdArrayEdgeP* edges) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!pending || !taken || !parameters) KyrSubdBlockThrowInternalError();
  // The face reports inside its own shell, as its shell's report would: the uses of a boundary
  // edge pair across that shell, so that the face beside it takes the same cuttings.
  KyrSubdBoundingFace* bounding = CastToBoundingFace();
  KyrVqShell* shell = bounding ? bounding->SelectOperandShell() : nullptr;
  // The vertices couple by the session's criterion, the intersection vertex's own when none is
  // set.
  const KyrSubdCouplingCriterion criterion = parameters->_CouplingCriterion;
  if (!criterion)
    parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
  KyrVqShell* former = parameters->_CurrentShell;
  if (shell) parameters->_CurrentShell = shell;
  const auto restore = [&] {
    parameters->_CurrentShell = former;
    parameters->_CouplingCriterion = criterion;
  };
  KyrSubdArrayIntersectionVertexP vertices(10);
  try {
    // The results that the face holds are its cuttings: they leave the pending ones, in order.
    int kept = 0;
    for (int i = 0; i < pending->GetCount(); ++i) {
      KyrSubdOccurence* result = (*pending)[i];
      if (!result) KyrSubdBlockThrowInternalError();
      if (HoldsCutting(this, result))
        taken->Add(result);
      else
        (*pending)[kept++] = result;
    }
    pending->RemoveAllFrom(kept);
    Report(&vertices, taken, edges);
    // What the coupling hands back found no partner on the other uses of its edge: a shell
    // would look for the missing intersection there; a face cut alone carries the vertex over,
    // so that every use of the model edge is cut at the same place.
    for (int i = 0; i < vertices.GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = vertices[i];
      if (!IsLive(vertex)) continue;
      KyrSubdEdge* carrier = vertex->GetCarrier();
      KyrVqEdge* model = IsLive(carrier) ? carrier->GetVqEdge() : nullptr;
      if (!model) continue;
      KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
      for (int u = 0; u < uses.GetCount(); ++u) {
        KyrSubdEdge* use = uses[u];
        if (!use) KyrSubdBlockThrowInternalError();
        if (use == carrier || !IsLive(use) || vertex->FindReportOnEdge(use)) continue;
        vertex->ReportOnEdge(carrier, use);
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// The boundary's own gaps decide; the line a point came from does not change them.
double KyrSubdFace::ComputeGapTolerance(KyrSubdFace* face, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrMathLine*) {
  if (!face) KyrSubdBlockThrowInternalError();
  return face->ComputeMaxBoundaryGap(factory, configuration, nullptr);
}
