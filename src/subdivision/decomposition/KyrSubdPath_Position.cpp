#include <memory>
#include <unordered_map>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"
#include "KyrSubdPathIntError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdWrappedLoop.h"
#include "KyrSurParam.h"
#include "KyrVqLoop.h"
#include "KyrWithinResolution.h"

KyrSubdPath::PositionCaches::PositionCaches(int room)
    : edges(new KyrSubdArrayBoundingEdgeP(room)), params(new KyrSubdArrayCrvParam(room)) {}

KyrSubdPath::PositionCaches::~PositionCaches() {
  delete wrapped;
  delete edges;
  delete params;
  delete[] pcurvesCache;
  delete[] paramsCache;
}

namespace {
// What a placing scope keeps: the start and end points of the bars asked, and the working
// arrays of each path whose loop was asked about (their loop readings and p-curve caches stay
// valid while the scope lives; the boundary hits they gather are emptied at each path query).
struct Placing {
  std::unordered_map<const KyrSubdBar*, KyrSurParam> starts;
  std::unordered_map<const KyrSubdBar*, KyrSurParam> ends;
  // Of each loop on a plane asked about: its box on the plane and the resolution its query
  // compares with (null box: a loop on another surface, or whose query is left to answer all).
  struct PlaneBox {
    KyrSubdBoundingBoxUV* box = nullptr;
    double resolution = 0.0;
  };
  std::unordered_map<KyrVqLoop*, PlaneBox> planeBoxes;
  // Of each path asked about another: its working arrays, and its loop's entry in planeBoxes
  // once its queries have asked for it; of each path asked about: the start of its first bar
  // once asked. A path finds its record through itself (KyrSubdPath::PlacingRecord).
  struct PathState {
    std::unique_ptr<KyrSubdPath::PositionCaches> caches;
    KyrVqLoop* planeOf = nullptr;
    const PlaneBox* plane = nullptr;
    const KyrSubdBar* firstBar = nullptr;
    KyrSurParam firstStart;
  };
  std::unordered_map<const KyrSubdPath*, PathState> paths;
  // The number of the scope, never that of another scope of the process.
  uint64_t number = 0;
  // A graph places one contour against all the others in turn: the bar whose start is asked
  // repeats from one query to the next, and is kept beside the tables.
  const KyrSubdBar* lastStartBar = nullptr;
  KyrSurParam lastStart;
};
Placing* gPlacing = nullptr;
uint64_t gPlacingScopes = 0;

// The start (or end) point of `bar`, from the placing scope when one lives.
void EndParam(const KyrSubdBar* bar, bool start, KyrSurParam& point) {
  if (!gPlacing) {
    if (start)
      bar->GetStartParam(point);
    else
      bar->GetEndParam(point);
    return;
  }
  if (start && bar == gPlacing->lastStartBar) {
    point = gPlacing->lastStart;
    return;
  }
  auto& known = start ? gPlacing->starts : gPlacing->ends;
  const auto found = known.find(bar);
  if (found != known.end()) {
    point = found->second;
  } else {
    if (start)
      bar->GetStartParam(point);
    else
      bar->GetEndParam(point);
    known.emplace(bar, point);
  }
  if (start) {
    gPlacing->lastStartBar = bar;
    gPlacing->lastStart = point;
  }
}

bool Conclusive(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

bool Undecided(KyrSubdPosition position) {
  return position == KyrSubdPositionUnknown || position == KyrSubdPositionBoundary;
}

// The position of a surface point against `loop`, at half the engine resolution. A loop once
// round a closed surface is read as the boundary of the band beyond it (KyrSubdWrappedLoop):
// the loop's own query would close its polygon across the whole period.
// The loop's box on its plane, as its point query reads it first (null when the loop lies on
// another surface or on none): the query answers OUT for a point outside it, on a plane with
// the resolution of the loop's factory as tolerance.
const Placing::PlaneBox& PlaneBoxOf(KyrVqLoop* loop) {
  const auto found = gPlacing->planeBoxes.find(loop);
  if (found != gPlacing->planeBoxes.end()) return found->second;
  Placing::PlaneBox known;
  KyrSurface* surface = loop->RetrieveSurface();
  if (surface && dynamic_cast<KyrPlane*>(surface)) {
    const double resolution = loop->PositioningFactory()->GetResolution();
    KyrSubdBoundingBox* box = loop->CalculateBoxOnSupport();
    if (KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr) {
      known.box = boxUV;
      known.resolution = resolution;
    }
  }
  return gPlacing->planeBoxes.emplace(loop, known).first->second;
}

KyrSubdPosition PointPosition(KyrVqLoop* loop, const KyrSurParam& point,
                              KyrSubdPath::PositionCaches& caches) {
  if (caches.wrappedOf != loop) {
    delete caches.wrapped;
    caches.wrapped = nullptr;
    caches.wrappedOf = loop;
    auto* wrapped = new KyrSubdWrappedLoop;
    if (wrapped->Read(loop))
      caches.wrapped = wrapped;
    else
      delete wrapped;
  }
  if (caches.wrapped) return caches.wrapped->Position(point, 0.5 * GetFactoryResolution());
  // While contours are placed, most points lie far from most loops: on a plane the loop's box
  // answers them without the query's setting up.
  if (gPlacing) {
    const Placing::PlaneBox& plane = PlaneBoxOf(loop);
    if (plane.box && plane.box->IsContaining(point, KyrWithinResolution::Reach(plane.resolution)) ==
                         KyrSubdBooleanFalse)
      return KyrSubdPositionOut;
  }
  return loop->MathematicalCalculatePosition(
      point, KyrSubdBooleanFalse, 0.5 * GetFactoryResolution(), caches.edges, caches.params,
      &caches.pcurvesCache, &caches.paramsCache, nullptr);
}

void Keep(KyrVqLoop** slot, KyrVqLoop* loop) {
  if (slot && !*slot) *slot = loop;
}

// Whether the first step of `path`'s query on `other` in mode 0 answers OUT from the box of
// the path's loop, answered without the steps around it. It asks what that step asks, in the
// same order (the start of `other`'s first bar, then the loop's box), and is taken only once an
// earlier query has made the path's loop and found that loop running round no closed surface:
// the query's loop is then that loop, the first bar's start connector is unset (the query has
// just reset it), and the point is tried against the box before anything else.
bool StartOutsideBox(const KyrSubdPath* path, Placing::PathState& state,
                     const KyrSubdPath* other, Placing::PathState& otherState) {
  KyrVqLoop* loop = path->_Loop;
  const KyrSubdPath::PositionCaches* caches = state.caches.get();
  if (!loop || !caches || caches->wrappedOf != loop || caches->wrapped) return false;
  if (other->_Bars.GetCount() == 0) return false;
  const KyrSubdBar* bar = other->_Bars[0];
  if (!bar || !bar->_StartConnector) return false;
  if (otherState.firstBar != bar) {
    EndParam(bar, true, otherState.firstStart);
    otherState.firstBar = bar;
  }
  const KyrSurParam& point = otherState.firstStart;
  if (state.planeOf != loop) {
    state.plane = &PlaneBoxOf(loop);
    state.planeOf = loop;
  }
  return state.plane->box &&
         state.plane->box->IsContaining(
             point, KyrWithinResolution::Reach(state.plane->resolution)) == KyrSubdBooleanFalse;
}
}  // namespace

KyrSubdPath::PlacingScope::PlacingScope() : outer_(gPlacing) {
  gPlacing = new Placing;
  gPlacing->number = ++gPlacingScopes;
}

// Inline: it is used in this file alone, at every position asked while contours are placed.
inline void* KyrSubdPath::PlacingRecord() {
  if (placingScope_ != gPlacing->number) {
    placing_ = &gPlacing->paths[this];
    placingScope_ = gPlacing->number;
  }
  return placing_;
}

KyrSubdPath::PlacingScope::~PlacingScope() {
  delete gPlacing;
  gPlacing = static_cast<Placing*>(outer_);
}

KyrSubdPosition KyrSubdPath::ComputeBarPosition(KyrSubdBar* bar, PositionCaches& caches, int mode,
                                                KyrVqLoop** loopSlot) {
  if (_Closed != KyrSubdBooleanTrue) throw *KyrSubdPathIntError(0x20001).Setup(__FILE__, __LINE__);
  if (!bar) KyrSubdBlockThrowInternalError();
  KyrVqLoop* loop = (loopSlot && *loopSlot) ? *loopSlot : GetLoop();
  KyrSubdPosition answer = KyrSubdPositionUnknown;
  if (mode == 0) {
    KyrSurParam point;
    if (bar->_StartConnector && bar->_StartConnector->_Position == KyrSubdPositionUnset) {
      EndParam(bar, true, point);
      answer = PointPosition(loop, point, caches);
    }
    if (bar->_EndConnector && bar->_EndConnector->_Position == KyrSubdPositionUnset &&
        Undecided(answer)) {
      EndParam(bar, false, point);
      answer = PointPosition(loop, point, caches);
    }
    if (!Undecided(answer)) {
      Keep(loopSlot, loop);
      return answer;
    }
  }
  KyrSurParam middle;
  bar->GetMiddleParam(middle);
  answer = PointPosition(loop, middle, caches);
  if (Undecided(answer)) {
    if ((bar->_Edge != nullptr) == (bar->_Edges != nullptr)) KyrSubdBlockThrowInternalError();
    if (bar->_Edge) {
      answer = ComputeEdgePosition(bar->_Edge, caches, &loop);
    } else {
      for (int i = 0; i < bar->_Edges->GetCount(); ++i) {
        KyrSubdEdge* edge = (*bar->_Edges)[i];
        if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
        answer = ComputeEdgePosition(edge, caches, &loop);
        if (Conclusive(answer)) break;
      }
    }
  }
  Keep(loopSlot, loop);
  return answer;
}

KyrSubdPosition KyrSubdPath::ComputeEdgePosition(KyrSubdEdge* edge, PositionCaches& caches,
                                                 KyrVqLoop** loopSlot) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrVqLoop* loop = (loopSlot && *loopSlot) ? *loopSlot : GetLoop();
  KyrSubdPosition answer = KyrSubdPositionUnknown;
  for (int i = 0; i < 10; ++i) {
    KyrSurParam sample;
    edge->EvaluateGeometricalMiddle(0.1 * i + 0.05, sample);
    answer = PointPosition(loop, sample, caches);
    if (Conclusive(answer)) break;
  }
  Keep(loopSlot, loop);
  return answer;
}

bool KyrSubdPath::IsOutsideAtFirstPoint(KyrSubdPath* other) {
  if (!gPlacing || !other || _Closed != KyrSubdBooleanTrue) return false;
  return StartOutsideBox(this, *static_cast<Placing::PathState*>(PlacingRecord()), other,
                         *static_cast<Placing::PathState*>(other->PlacingRecord()));
}

bool KyrSubdPath::GetPlacingOutsideBox(KyrSurLimits& box, double& tolerance) {
  if (!gPlacing || _Closed != KyrSubdBooleanTrue) return false;
  const Placing::PathState& state = *static_cast<Placing::PathState*>(PlacingRecord());
  const PositionCaches* caches = state.caches.get();
  if (!_Loop || !caches || caches->wrappedOf != _Loop || caches->wrapped) return false;
  // The query that made the caches asked for the loop's box on its plane first.
  const auto found = gPlacing->planeBoxes.find(_Loop);
  if (found == gPlacing->planeBoxes.end() || !found->second.box) return false;
  box = found->second.box->GetLimits();
  tolerance = found->second.resolution;
  return true;
}

bool KyrSubdPath::GetPlacingFirstPoint(KyrSurParam& point) {
  if (!gPlacing || _Bars.GetCount() == 0) return false;
  const KyrSubdBar* bar = _Bars[0];
  if (!bar || !bar->_StartConnector) return false;
  Placing::PathState& state = *static_cast<Placing::PathState*>(PlacingRecord());
  if (state.firstBar != bar) {
    EndParam(bar, true, state.firstStart);
    state.firstBar = bar;
  }
  point = state.firstStart;
  return true;
}

uint64_t KyrSubdPath::GetPlacingScopeNumber() { return gPlacing ? gPlacing->number : 0; }

KyrSubdPosition KyrSubdPath::ComputePathPosition(KyrSubdPath* other, int mode) {
  if (_Closed != KyrSubdBooleanTrue) throw *KyrSubdPathIntError(0x20001).Setup(__FILE__, __LINE__);
  if (!other) KyrSubdBlockThrowInternalError();
  other->ResetPositions();
  std::unique_ptr<PositionCaches> own;
  PositionCaches* caches = nullptr;
  if (gPlacing) {
    Placing::PathState& state = *static_cast<Placing::PathState*>(PlacingRecord());
    // Most contours lie far from most others: their first point answers the query.
    if (mode == 0 &&
        StartOutsideBox(this, state, other,
                        *static_cast<Placing::PathState*>(other->PlacingRecord())))
      return KyrSubdPositionOut;
    if (!state.caches) state.caches = std::make_unique<PositionCaches>(20);
    caches = state.caches.get();
    caches->edges->RemoveAllFrom(0);
    caches->params->RemoveAllFrom(0);
  } else {
    own = std::make_unique<PositionCaches>(20);
    caches = own.get();
  }
  KyrSubdPosition answer = KyrSubdPositionUnknown;
  KyrVqLoop* loop = nullptr;
  for (int i = 0; i < other->_Bars.GetCount(); ++i) {
    answer = ComputeBarPosition(other->GetBar(i), *caches, mode, &loop);
    if (Conclusive(answer)) break;
  }
  return answer;
}

int KyrSubdPath::IsInside(KyrSubdPath* other) {
  const KyrSubdPosition position = ComputePathPosition(other, 1);
  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return 1;
  if (position == KyrSubdPositionOut) return 0;
  KyrSubdBlockThrowInternalError(0x20003);
}

KyrSubdBoolean KyrSubdPath::HasTwiceMetBarInside(KyrSubdConnector* connector) {
  if (!connector) KyrSubdBlockThrowInternalError();
  PositionCaches caches(10);
  for (int i = 0; i < connector->_Bars.GetCount(); ++i) {
    KyrSubdBar* bar = connector->_Bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    if (bar->_IsTwiceMet != KyrSubdBooleanTrue) continue;
    if (ComputeBarPosition(bar, caches, 1, nullptr) == KyrSubdPositionIn) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdPath::ComputeOrientation(const KyrSoftwareConfiguration* configuration,
                                               int mode) {
  if (_Bars.GetCount() == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
  if (mode == 0 && _NbExt == _Bars.GetCount()) return KyrSubdBooleanTrue;
  if (mode == 0 && AreOppositesOwnedTwins()) return KyrSubdBooleanFalse;
  KyrVqLoop* loop = GetLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  // A loop once round a closed surface has no sense of its own in the surface's parameters:
  // the loop's query would close its polygon across the period.
  KyrSubdWrappedLoop wrapped;
  if (wrapped.Read(loop)) return wrapped.Orientation();
  return loop->MathematicalCalculateOrientation(configuration);
}

void KyrSubdPath::ResetPositions() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bar->_Position = KyrSubdPositionUnset;
    if (bar->_StartConnector) bar->_StartConnector->_Position = KyrSubdPositionUnset;
  }
}
