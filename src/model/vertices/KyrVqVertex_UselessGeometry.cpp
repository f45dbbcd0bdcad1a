// The removal of the points that nothing uses any more from the vertex's macro point, asked
// by the freeze, by the stream hooks of the topology model and on request.

#include "KyrCartesianPoint.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"
#include "KyrTrace.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {
constexpr unsigned kMacroPointType = 0x4200003u;
constexpr unsigned kCartesianPointType = 0x4100003u;
constexpr unsigned kPointOnSurfaceType = 0x4400003u;
constexpr unsigned kPointOnCurveType = 0x4300003u;
constexpr unsigned kPlaneType = 0x6090004u;

constexpr int kEventFreeze = 2;
constexpr int kEventKeepBest = 256;
constexpr int kEventNoFreezeCheck = 512;
constexpr int kEventRemoval = 8192;
constexpr int kEventOnRequest = static_cast<int>(0x80000000u);

// A flag of a point's object word that a removal from a macro point must not see: it is taken
// off while the point leaves and given back after, also when the removal fails.
constexpr uint32_t kHiddenDuringRemoval = 0x100000u;
constexpr uint32_t kTemporaryChange =
    KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;

// Whether something else than the one holder we know of (the macro point for its points, the
// point for its support) links to `object`: the platform counts every reference but the
// container's as a link.
bool IsLinkedBeyond(const KyrOrxObject& object) { return object.GetCountOfAllTopoLinks() > 1; }

// Whether the point of a macro point has to stay for `event`.
bool IsKept(const KyrPoint& point, const KyrPoint* best, int event) {
  if (IsLinkedBeyond(point)) return true;
  if (point.IsATypeOf(kPointOnSurfaceType)) {
    const auto* onSurface = dynamic_cast<const KyrPointOnSurface*>(&point);
    const KyrSurface* surface = onSurface ? onSurface->GetSurface() : nullptr;
    if (surface && (IsLinkedBeyond(*surface) || surface->IsATypeOf(kPlaneType))) return true;
  } else if (point.IsATypeOf(kPointOnCurveType)) {
    const auto* onCurve = dynamic_cast<const KyrPointOnCurve*>(&point);
    const KyrCurve* curve = onCurve ? onCurve->GetCurve() : nullptr;
    if (curve && IsLinkedBeyond(*curve)) return true;
  }
  const uint32_t keepFlags = event == kEventKeepBest ? 0x20000u | 0x400u : 0x200000u | 0x400000u;
  if (point.GetStateWord() & keepFlags) return true;
  return &point == best &&
         (event == kEventKeepBest || event == kEventNoFreezeCheck || event == kEventFreeze);
}
}  // namespace

KyrTrace& KyrVqVertex::UselessPOECTrace() {
  static KyrTrace trace("KyrUselessPOEC", "Avoid to remove useless POEC at Stream/Freeze.", 0,
                        "STDOUT", 0);
  return trace;
}

void KyrVqVertex::FindUselessPoints(KyrMacroPoint* macroPoint, int event,
                                    KyrListPtrKyrPoint& useless, int& count,
                                    unsigned char& bestFound) {
  count = 0;
  bestFound = 0;
  if (!macroPoint) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrPoint* best = macroPoint->GetBestPoint();
  for (KyrPoint* point : macroPoint->GetPoints()) {
    ++count;
    if (!point) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (IsKept(*point, best, event)) continue;
    useless.Append(point);
    if (point == best) bestFound = 1;
  }
}

void KyrVqVertex::UnlinkUselessGeometry(KyrPoint* point, unsigned char remove, int event) {
  KyrPoint* own = GetPoint();
  if (!own || !own->IsATypeOf(kMacroPointType)) return;
  auto* macroPoint = static_cast<KyrMacroPoint*>(own);
  if (event != kEventNoFreezeCheck && event != kEventRemoval) {
    if (IsFrozen() && event != kEventFreeze) KyrVq_FREEZE::Error(this, "UnlinkUselessGeometry");
    if (KyrVq_FREEZE::IsRefused(macroPoint)) return;
  }
  if (event != kEventOnRequest && event != kEventRemoval && UselessPOECTrace().IsActive()) return;
  // A check filter that keeps useless geometry keeps it for the events it names.
  if (const KyrOrxCheckBehavior* filter = KyrOrxCheckBehavior::GetCurrentFilter())
    if ((filter->GetFlags() & 0x4000u) && (filter->GetFlags() & static_cast<unsigned>(event)))
      return;

  // Takes `useless` out of the macro point and, asked to, out of its container: at once for a
  // given point; for the points found only when nothing uses it but the reference held here
  // (the platform's use count has no kinds: every reference but the container's is a use). The
  // point's hidden flag is off while it leaves and comes back, also when the removal throws.
  auto drop = [&](KyrPoint* useless, bool onlyUnused) {
    useless->AddRef();
    const uint32_t hidden = useless->GetStateWord() & kHiddenDuringRemoval;
    useless->ClearStateBits(hidden);
    struct Restore {
      KyrPoint* point;
      uint32_t hidden;
      ~Restore() {
        point->SetStateBits(hidden);
        point->Release();
      }
    } restore{useless, hidden};
    macroPoint->RemovePoint(useless);
    if (remove == 1 && (!onlyUnused || useless->GetUseCount() == 1))
      if (KyrOrxContainer* container = useless->GetContainer()) container->Remove(useless);
  };

  if (point) {
    if (!macroPoint->Locate(point) || IsLinkedBeyond(*point)) return;
    drop(point, false);
    return;
  }
  KyrListPtrKyrPoint useless;
  int count = 0;
  unsigned char bestFound = 0;
  FindUselessPoints(macroPoint, event, useless, count, bestFound);
  if (useless.Size() == 0) return;
  const bool all = useless.Size() == count || bestFound;
  if (useless.Size() == 1 && all && useless[1]->IsATypeOf(kCartesianPointType)) return;
  KyrGeoFactory* factory = macroPoint->GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Event 512 lifts the freeze guard of the macro point while it changes (both temporary-change
  // bits) and leaves the bits as it found them, also when a removal throws.
  struct GuardLift {
    KyrMacroPoint* point;
    uint32_t lifted;
    ~GuardLift() { point->ClearStateBits(lifted); }
  } lift{macroPoint, 0};
  if (event == kEventNoFreezeCheck) {
    lift.lifted = kTemporaryChange & ~macroPoint->GetStateWord();
    macroPoint->SetStateBits(lift.lifted);
  }
  if (all) macroPoint->AddPoint(factory->CreateCartesianPoint(macroPoint->GetMathPoint()));
  for (KyrPoint* one : useless) drop(one, true);
}
