/*
 * Keeps a run of engine edges, either a single edge or an ordered chain, as one directed piece of
 * a graph between two connectors. The direction is not stored in the bar: it is recorded on each
 * model edge together with the bar, and the queries for parameters and end vertices compute it
 * back from there. A bar and its opposite share that record, the opposite reading it with the sign
 * reversed. Joining two bars moves the edges over and deletes the second bar. The destructor
 * undoes no links, so a linked bar has to go through Remove before it is deleted.
 */
#include "KyrSubdBar.h"

#include "KyrReadOnce.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurParam.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMarkingPhase.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqExactOrDynamicCast.h"
#include "KyrVqVertex.h"

KYR_DEFINE_POOL(KyrSubdBar, kyrorxPoolTEMP, 20)

namespace {
// Gives the next bar its number. ResetNumbering sets it back to zero while existing bars keep
// theirs, so numbers are unique only between two resets; gBarLive is not affected.
int32_t gBarCounter = 0;
bool gBarMarking = false;
long gBarLive = 0;

// The model edge that records a bar for `edge`: its own class, else, for a confusion limit
// edge (which takes no class of its own once it follows a limit), its limit's model edge.
KyrVqEdge* RecordingModelEdge(KyrSubdEdge* edge) {
  KyrVqCell* cell = edge->GetClass();
  if (!cell && edge->IsCLE() == KyrSubdBooleanTrue) cell = edge->RetrieveClass();
  return KyrVqExactOrDynamicCast<KyrVqEdge>(cell);
}

// The model edge of a live engine edge; a dead edge or a class that is no model edge raises
// 0x2000a.
KyrVqEdge* ModelEdgeOf(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000a);
  KyrVqEdge* vqEdge = RecordingModelEdge(edge);
  if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000a);
  return vqEdge;
}

// 2 is an orientation without a single direction, so it has no sign to turn and stays 2; 1 and -1
// change places.
int Negated(int orientation) { return orientation == 2 ? 2 : -orientation; }

// The vertex an edge reaches first (atStart) or last in bar direction.
KyrSubdVertex* VertexInBarDirection(KyrSubdEdge* edge, int orientation, bool first) {
  // An orientation of 2 has neither a first nor a last vertex and ends in the error below.
  if (orientation == 1) return first ? edge->GetStart() : edge->GetEnd();
  if (orientation == -1) return first ? edge->GetEnd() : edge->GetStart();
  KyrSubdBlockThrowInternalError(0x20006);
}
}  // namespace

KyrSubdBar::KyrSubdBar() : _Number(gBarCounter++) { ++gBarLive; }

// Frees the chain array but not the edges in it. Model edges, neighbours, connectors and the
// opposite are not told.
KyrSubdBar::~KyrSubdBar() {
  delete _Edges;
  _Edges = nullptr;
  _Edge = nullptr;
  _StartConnector = nullptr;
  _EndConnector = nullptr;
  _Opposite = nullptr;
  _Previous = nullptr;
  _Next = nullptr;
  --gBarLive;
}

// ---- Edges ---------------------------------------------------------------------------------

void KyrSubdBar::RecordEdge(KyrSubdEdge* edge, int orientation) {
  KyrVqEdge* vqEdge = ModelEdgeOf(edge);
  int recorded = 2;
  // What is recorded is the bar's direction against the model edge. An edge running against its
  // model edge (-1) and forward in the bar (1) is recorded as -1, and GetEdgeOrientation
  // multiplies back 1 * -1 * -1 = 1. A 2 on either side makes the record 2.
  if (orientation != 2) {
    const int vsClass = edge->GetOriVsClass();
    recorded = vsClass == 2 ? 2 : vsClass * orientation;
  }
  vqEdge->LinkGraphObject(this, recorded);
}

void KyrSubdBar::SetEdge(KyrSubdEdge* edge, int orientation) {
  RecordEdge(edge, orientation);
  _Edge = edge;
}

// Appends at the end of the chain. The array must exist already; Concat and CreateReversedCopy
// create it before they call this.
void KyrSubdBar::AddEdge(KyrSubdEdge* edge, int orientation) {
  RecordEdge(edge, orientation);
  if (!_Edges) KyrSubdBlockThrowInternalError();
  _Edges->Add(edge);
}

int KyrSubdBar::GetEdgeOrientation(KyrSubdEdge* edge) const {
  KyrVqEdge* vqEdge = ModelEdgeOf(edge);
  KyrSubdGraphObject* holder = vqEdge->GetGraphObject();
  const int o = vqEdge->GetOriVsGraphObject();
  int sign = 0;
  // The sign tells from which side the record is read: 1 for the bar recorded, -1 for its
  // opposite. A model edge held by another object, or by none, is an error, so a bar needs its
  // opposite link to read edges recorded under the opposite.
  if (holder == this)
    sign = 1;
  else if (holder && holder == _Opposite)
    sign = -1;
  else
    KyrSubdBlockThrowInternalError();
  const int c = edge->GetOriVsClass();
  if (o == 2 || c == 2) return 2;
  return sign * o * c;
}

// Exchanges the pointer only: the new edge's model edge is not told of this bar. If `oldEdge` is
// not in the bar, nothing happens.
void KyrSubdBar::ReplaceEdge(KyrSubdEdge* oldEdge, KyrSubdEdge* newEdge) {
  if (!KyrSubdOccurence::IsLive(oldEdge) || !KyrSubdOccurence::IsLive(newEdge))
    KyrSubdBlockThrowInternalError();
  if (_Edge == oldEdge) {
    _Edge = newEdge;
  } else if (_Edges) {
    const int k = _Edges->Find(oldEdge);
    if (k >= 0) (*_Edges)[k] = newEdge;
  }
}

// Exactly one of the two holders may be set. An empty chain counts 0, but a bar with neither edge
// nor chain raises, and so does AppendEdges on it.
int KyrSubdBar::GetEdgeCount() const {
  if (_Edge && !_Edges) return 1;
  if (_Edges && !_Edge) return _Edges->GetCount();
  KyrSubdBlockThrowInternalError();
}

KyrSubdEdge* KyrSubdBar::GetEdge(int i) const {
  if (_Edge && !_Edges && i == 0) return _Edge;
  if (_Edges && !_Edge && i >= 0 && i < _Edges->GetCount()) return (*_Edges)[i];
  KyrSubdBlockThrowInternalError();
}

void KyrSubdBar::AppendEdges(KyrSubdArrayEdgeP& edges) const {
  const int n = GetEdgeCount();
  for (int i = 0; i < n; ++i) edges.Add(GetEdge(i));
}

// ---- Links ---------------------------------------------------------------------------------

void KyrSubdBar::SetConnector(KyrSubdConnector* connector) {
  // The bar enters itself in the list of its start connector only. Concat and Remove rely on this
  // and take a bar out of that one list.
  if (!connector) KyrSubdBlockThrowInternalError();
  _StartConnector = connector;
  connector->_Bars.Add(this);
}

// The former opposite loses its link back first, so it does not go on pointing here. A null
// `other` just separates the pair.
void KyrSubdBar::LinkOpposite(KyrSubdBar* other) {
  if (_Opposite) _Opposite->_Opposite = nullptr;
  _Opposite = other;
  if (other) other->_Opposite = this;
}

// For a bar that starts and ends at the same connector, the answer is that connector itself. Null
// or a connector of another bar raises.
KyrSubdConnector* KyrSubdBar::GetOtherConnector(KyrSubdConnector* connector) const {
  if (connector && connector == _StartConnector) return _EndConnector;
  if (connector && connector == _EndConnector) return _StartConnector;
  KyrSubdBlockThrowInternalError();
}

KyrSubdGraphObject* KyrSubdBar::GetPairedObject() const { return _Opposite; }

// ---- Flags and numbers ---------------------------------------------------------------------

void KyrSubdBar::SetPosition(KyrSubdBoolean exterior) {
  // The bar set needs both the old and the new value to correct its count, so it is told before
  // the field is overwritten.
  if (_BarSet) _BarSet->UpdateInternalCount(_IsExterior, exterior);
  _IsExterior = exterior;
}

KyrSubdBoolean KyrSubdBar::GetOppositeExterior() const {
  if (_IsExterior == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  if (_IsExterior == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
  // A value that is neither True nor False has no opposite and is answered as it is.
  return _IsExterior;
}

KyrSubdBoolean KyrSubdBar::IsFreeOutsidePaths() const {
  return (_IsUsed == KyrSubdBooleanFalse && _PathNumber == -1) ? KyrSubdBooleanTrue
                                                               : KyrSubdBooleanFalse;
}

void KyrSubdBar::ResetNumbering() { gBarCounter = 0; }

void KyrSubdBar::BeginMarking() { KyrSubdOpenMarkingPhase(gBarMarking); }

void KyrSubdBar::EndMarking() { KyrSubdCloseMarkingPhase(gBarMarking); }

bool KyrSubdBar::IsMarking() { return gBarMarking; }

long KyrSubdBar::LiveCount() { return gBarLive; }

// ---- Points and vertices -------------------------------------------------------------------

// The first (atStart) or last edge of the bar; an empty chain is the bar's own error.
KyrSubdEdge* KyrSubdBar::ExtremityEdge(bool atStart) const {
  if (_Edge) return _Edge;
  if (!_Edges || _Edges->GetCount() == 0) throw *KyrSubdBarIntError(0x20002).Setup(__FILE__, __LINE__);
  KyrSubdEdge* edge = atStart ? (*_Edges)[0] : (*_Edges)[_Edges->GetCount() - 1];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

void KyrSubdBar::ParamAtVertex(KyrSubdEdge* edge, bool first, KyrSurParam& param) const {
  KyrSubdVertex* vertex = VertexInBarDirection(edge, GetEdgeOrientation(edge), first);
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  vertex->ComputeSurParam(param);
}

void KyrSubdBar::GetStartParam(KyrSurParam& param) const {
  ParamAtVertex(ExtremityEdge(true), true, param);
}

void KyrSubdBar::GetEndParam(KyrSurParam& param) const {
  ParamAtVertex(ExtremityEdge(false), false, param);
}

// A chain of odd length has its middle inside edge n/2; of even length, where that edge starts.
void KyrSubdBar::GetMiddleParam(KyrSurParam& param) const {
  if (_Edge) {
    _Edge->EvaluateGeometricalMiddle(0.5, param);
    return;
  }
  if (!_Edges || _Edges->GetCount() == 0) throw *KyrSubdBarIntError(0x20002).Setup(__FILE__, __LINE__);
  const int n = _Edges->GetCount();
  // With 3 edges this is index 1, the edge in the middle. With 4 it is index 2, and the middle is
  // the vertex where that edge starts in bar direction.
  KyrSubdEdge* edge = (*_Edges)[n / 2];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  if (n % 2 == 1)
    edge->EvaluateGeometricalMiddle(0.5, param);
  else
    ParamAtVertex(edge, true, param);
}

KyrSubdVertex* KyrSubdBar::GetExtremityVertex(KyrSubdBoolean atStart) const {
  const bool first = atStart == KyrSubdBooleanTrue;
  KyrSubdEdge* edge = nullptr;
  if (_Edge) {
    edge = _Edge;
  } else if (_Edges) {
    // An empty chain answers null here, whereas ExtremityEdge raises for it.
    if (_Edges->GetCount() == 0) return nullptr;
    edge = first ? (*_Edges)[0] : (*_Edges)[_Edges->GetCount() - 1];
  } else {
    return nullptr;
  }
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  const int orientation = GetEdgeOrientation(edge);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* vertex = VertexInBarDirection(edge, orientation, first);
  KyrSubdConnector* connector = first ? _StartConnector : _EndConnector;
  // The vertex found must belong to the model vertex of the connector at that end. The test is
  // left out when the connector, its model vertex or the found vertex is missing.
  if (connector && connector->_Vertex && vertex &&
      vertex->GetClass() != static_cast<KyrVqCell*>(connector->_Vertex))
    KyrSubdBlockThrowInternalError();
  return vertex;
}

KyrSubdBoolean KyrSubdBar::IsEndVertex(KyrVqVertex* vertex) const {
  if (!_Edge && !_Edges) return KyrSubdBooleanFalse;
  const int n = GetEdgeCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = GetEdge(i);
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    // The end of each edge in the chain is tested, so a joint inside the bar answers True as well,
    // while the bar's start does so only if some edge ends there again.
    KyrSubdVertex* end = VertexInBarDirection(edge, GetEdgeOrientation(edge), false);
    if (end && end->GetClass() == static_cast<KyrVqCell*>(vertex)) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// ---- Structure changes ---------------------------------------------------------------------

void KyrSubdBar::Concat(KyrSubdBar* next) {
  if (!next) KyrSubdBlockThrowInternalError();
  static KyrReadOnce<int> threshold;
  const int level = KyrSubdGraphGeneralLevel();
  if (_Edge) {
    if (_Edges) KyrSubdBlockThrowInternalError();
    // A single edge becomes a chain of one before anything is added, since the two holders may not
    // both be set.
    const int orientation = GetEdgeOrientation(_Edge);
    _Edges = new KyrSubdArrayEdgeP(4);
    AddEdge(_Edge, orientation);
    _Edge = nullptr;
  } else if (!_Edges) {
    _Edges = new KyrSubdArrayEdgeP(4);
  }
  if (next->_Edge) {
    if (next->_Edges) KyrSubdBlockThrowInternalError();
    // The orientation is computed before AddEdge links the model edge to this bar; afterwards
    // `next` could no longer read it.
    AddEdge(next->_Edge, next->GetEdgeOrientation(next->_Edge));
    next->_Edge = nullptr;
  }
  if (next->_Edges) {
    for (int i = 0; i < next->_Edges->GetCount(); ++i) {
      KyrSubdEdge* edge = (*next->_Edges)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      AddEdge(edge, next->GetEdgeOrientation(edge));
    }
  }
  // The bars have to meet, this one ending at the connector where the other starts; two null
  // connectors also pass.
  if (_EndConnector != next->_StartConnector) KyrSubdBlockThrowInternalError();
  _EndConnector = next->_EndConnector;
  // The moved model edges now name this bar, so the opposite of `next` can read them only if it
  // points here. If this bar has an opposite already, that link stays and only the other side is
  // redirected; if not, the level decides between linking the two and cutting the other loose.
  if (KyrSubdBar* p = next->_Opposite) {
    if (_Opposite) {
      p->_Opposite = this;
    } else if (level >= threshold.Get([] {
                 return KyrSubdGraphReadThreshold("SubdGraph_ConcatLinkTwinIfNull");
               })) {
      LinkOpposite(p);
    } else {
      p->_Opposite = nullptr;
    }
  }
  if (next->_StartConnector) {
    if (next->_StartConnector->_Bars.Remove(next) < 0) KyrSubdBlockThrowInternalError();
  }
  next->_Opposite = nullptr;
  delete next;
}

// The opposite must still be empty. A chain a, b, c is copied as c, b, a, and nothing is recorded
// on the model edges: they go on naming this bar, and the opposite reads them with the sign
// turned.
void KyrSubdBar::CopyEdgesToOpposite() {
  if (!_Opposite || _Opposite->_Edge || _Opposite->_Edges) KyrSubdBlockThrowInternalError();
  if (_Edge) {
    _Opposite->_Edge = _Edge;
  } else if (_Edges) {
    const int n = _Edges->GetCount();
    _Opposite->_Edges = new KyrSubdArrayEdgeP(n);
    for (int i = n - 1; i >= 0; --i) _Opposite->_Edges->Add((*_Edges)[i]);
  }
}

// Unlike CopyEdgesToOpposite, this links the model edges to the copy, with the orientations
// negated. The copy is not made the opposite of this bar; that is left to the caller.
KyrSubdBar* KyrSubdBar::CreateReversedCopy() {
  KyrSubdBar* copy = new KyrSubdBar;
  if (!copy) KyrSubdBlockThrowInternalError();
  copy->SetPosition(_IsExterior);
  copy->_IsUsed = KyrSubdBooleanFalse;
  if (_Edges) {
    const int n = _Edges->GetCount();
    copy->_Edges = new KyrSubdArrayEdgeP(n);
    for (int i = n - 1; i >= 0; --i) {
      KyrSubdEdge* edge = (*_Edges)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      // Read before AddEdge links the model edge to the copy, while this bar can still find its
      // own record.
      const int orientation = Negated(GetEdgeOrientation(edge));
      copy->AddEdge(edge, orientation);
    }
  } else if (_Edge) {
    copy->SetEdge(_Edge, Negated(GetEdgeOrientation(_Edge)));
  }
  return copy;
}

// Undoes the links of the bar but does not delete it; that remains with the caller. Mode 1 also
// closes the gap in the path, and mode -1 lets an owned twin destroy its free edge curve.
void KyrSubdBar::Remove(int mode) {
  // 1. The model edges forget the bar.
  if (KyrSubdOccurence::IsLive(_Edge)) {
    if (_Edges) KyrSubdBlockThrowInternalError();
    KyrVqEdge* vqEdge = RecordingModelEdge(_Edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    // A model edge that names another object, such as the opposite, keeps its record.
    if (vqEdge->GetGraphObject() == this) vqEdge->UnlinkGraphObject(nullptr);
  } else if (_Edges) {
    for (int i = 0; i < _Edges->GetCount(); ++i) {
      KyrSubdEdge* edge = (*_Edges)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(edge)) continue;
      KyrVqEdge* vqEdge = RecordingModelEdge(edge);
      if (!vqEdge) KyrSubdBlockThrowInternalError();
      if (vqEdge->GetGraphObject() == this) vqEdge->UnlinkGraphObject(nullptr);
    }
  }
  // 2. The path neighbours are linked to each other.
  if (mode == 1) {
    // Removing B from A, B, C makes C follow A and A precede C. A neighbour that no longer points
    // at this bar is left as it is.
    if (_Previous && _Previous->_Next == this) _Previous->_Next = _Next;
    if (_Next && _Next->_Previous == this) _Next->_Previous = _Previous;
    _Previous = nullptr;
    _Next = nullptr;
  }
  // 3. The opposite; an owned twin goes with the bar.
  if (KyrSubdBar* opposite = _Opposite) {
    // Both links are cut before the twin is removed, so its own Remove finds no opposite and does
    // not come back to this bar.
    opposite->_Opposite = nullptr;
    _Opposite = nullptr;
    if (opposite->_IsOwnedTwin == KyrSubdBooleanTrue) {
      if (opposite != this) {
        opposite->Remove(mode);
        delete opposite;
      }
    } else if (opposite->_IsOwnedTwin != KyrSubdBooleanFalse) {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
  _Opposite = nullptr;
  // 4. The start connector.
  if (_StartConnector) _StartConnector->_Bars.Remove(this);
  _StartConnector = nullptr;
  _EndConnector = nullptr;
  // 5. The free edge curve of an owned twin.
  if (mode == -1 && _IsOwnedTwin == KyrSubdBooleanTrue && KyrSubdOccurence::IsLive(_Edge) &&
      _Edge->IsEC() == KyrSubdBooleanTrue && !_Edge->RetrieveEdgeDomain()) {
    // The bar lets go of the curve before it is destroyed, so `_Edge` never points at a destroyed
    // curve here.
    KyrSubdOccurence* curve = _Edge;
    _Edge = nullptr;
    curve->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(curve);
  }
}

void KyrSubdBar::PropagatePosition(KyrSubdConnectedBarSet* barSet) {
  const KyrSubdPosition p = _Position;
  if (_Opposite && _Opposite->_BarSet == barSet) {
    const KyrSubdPosition q = _Opposite->_Position;
    // In against Out is a contradiction and raises; any other position of the opposite is
    // overwritten with this bar's.
    if ((q == KyrSubdPositionIn && p == KyrSubdPositionOut) ||
        (q == KyrSubdPositionOut && p == KyrSubdPositionIn))
      KyrSubdBlockThrowInternalError(0x20003);
    _Opposite->_Position = p;
  }
  for (KyrSubdConnector* connector : {_StartConnector, _EndConnector}) {
    if (connector && connector->_Position == KyrSubdPositionUnset &&
        connector->_BarSet == barSet) {
      // The position is set before the connector passes it on. As only unset connectors are
      // entered, each is visited once and the mutual recursion ends, even around a closed circuit.
      connector->_Position = p;
      connector->PropagatePosition(barSet);
    }
  }
}

// The argument is ignored: a bar reaches its model edges through its engine edges and keeps no
// cell from this call.
void KyrSubdBar::SetCell(KyrVqCell*) {}
