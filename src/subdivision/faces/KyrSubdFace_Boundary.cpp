// Queries and services of the boundary.

#include <algorithm>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";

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
void AppendBoundariesOf(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& result,
                        int dimension, KyrSubdArrayBoolean* flags) {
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
      if (!firstClass) firstClass = cell;
      else if (cell != firstClass) return true;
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

KyrSubdBoolean KyrSubdFace::IsNeighbourEdgeOnShell(KyrSubdEdge*, KyrSubdFace*, KyrSubdEdge*,
                                                   KyrSubdBoundingEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsNeighbourEdgeOnShell");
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

void KyrSubdFace::RemoveBackAndForthEdges(KyrSubdArrayVqEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RemoveBackAndForthEdges");
}

void KyrSubdFace::DepositVertexOnEdges(KyrSubdVertex*, double, KyrSubdArrayEdgeP*,
                                       KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DepositVertexOnEdges");
}

double KyrSubdFace::ComputeMaxBoundaryGap(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrMathBox*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputeMaxBoundaryGap");
}

void KyrSubdFace::Report(KyrSubdArrayIntersectionVertexP*, KyrSubdArrayOccurenceP*,
                         KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::Report");
}
