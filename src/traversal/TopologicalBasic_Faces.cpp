// Groups of faces joined through smooth edges, and faces that are rectangles of the parameter
// plane of their surface.

#include <memory>

#include "TopologicalBasic.h"

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

// Splits a list of faces into smooth groups and, separately, tests whether a face is bounded by a
// rectangle in u and v. GetSmoothSkins takes the first remaining face as a seed, lets a
// propagation operator spread from it over the faces not yet grouped, and removes the resulting
// skin before the next pass. IsRectangularShape walks the face's single loop, requires each edge
// to be a line of constant u or constant v, and accepts the loop when it turns between the two
// kinds exactly four times.
void TopologicalBasic::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                      KyrGeoFactory* factory, KyrListPtrKyrFace& faces,
                                      KyrBody* body, KyrListPtrListPOfKyrFace& skins) {
  skins.RemoveAll();
  if (faces.Size() == 0) return;
  KyrTopData data(configuration);
  KyrListPtrKyrFace remaining(faces);
  remaining.RemoveDuplicates();
  KyrListPtrKyrFace result;
  while (remaining.Size() > 0) {
    KyrFace* seed = remaining[1];
    KyrListPtrKyrFace start;
    start.Append(seed);
    std::unique_ptr<KyrTopPropagationFace> propagation(
        KyrCreatePropagationFace(factory, &data, body, &start));
    if (propagation) {
      propagation->SetAllowedFaces(remaining);
      // A failed run leaves the skin with whatever the operator found.
      try {
        propagation->Run();
        propagation->GetPropagatedFaces(result);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
      }
    }
    propagation.reset();
    auto* skin = new KyrListPtrKyrFace(result);
    // When Run throws, GetPropagatedFaces is skipped and result is still empty, so the skin comes
    // down to the seed alone. The same holds when no operator could be created.
    skin->Append(seed);
    skins.Append(skin);
    // The seed is in its skin, so every pass takes at least one face away.
    for (int i = 1; i <= skin->Size(); ++i) remaining.RemoveValue((*skin)[i]);
    // The list is shared by all passes; left filled, it would put this skin's faces into the next
    // one if that run failed.
    result.RemoveAll();
  }
}

namespace {
// The iso kind of a line of the parameter plane: 1 when its u is constant, 2 when its v is, 0
// otherwise (a point-like line is neither).
short IsoKind(const KyrPLine& line) {
  const KyrSurParam& start = line.GetStartParam();
  const KyrSurParam& end = line.GetEndParam();
  // The comparison is exact, with no tolerance: a line from (2, 0) to (2, 5) is of kind 1, but one
  // ending at u = 2.0001 is of kind 0.
  const bool sameU = start.GetU() == end.GetU();
  const bool sameV = start.GetV() == end.GetV();
  if (sameU && !sameV) return 1;
  if (sameV && !sameU) return 2;
  return 0;
}
}  // namespace

bool TopologicalBasic::IsRectangularShape(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                          KyrSurLimits& limits) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  // Exactly one domain is accepted, so a face with a further loop, such as a hole, is refused.
  if (!domains || domains->Size() != 1 || !(*domains)[0]) return false;
  KyrVqLoop* loop = (*domains)[0]->CastToLoop();
  if (!loop) return false;

  // The loop's uses in order, each with its p-line on the face (null when it has none).
  struct Use {
    KyrCell* cell;
    KyrPLine* line;
  };
  std::vector<Use> uses;
  {
    std::unique_ptr<KyrVqDomainBrdrIter> walk(loop->CreateBrdrIter());
    short orientation = 2;
    while (KyrCell* cell = walk ? walk->Next(&orientation) : nullptr) {
      KyrPLine* line = nullptr;
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
        line = dynamic_cast<KyrPLine*>(edge->GetGeometryOnFace(face, orientation));
      }
      uses.push_back({cell, line});
    }
  }
  const int n = static_cast<int>(uses.size());
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // Below this level only loops of four uses pass; from it on, a side may be split into several
  // edges. Without a configuration the level counts as 0.
  if (n != 4 && level < KyrOrxVersionLevel_Fillet_FastSplitEdge) return false;
  if (n == 0) return false;

  KyrSurLimits box;
  bool hasU = false;
  bool hasV = false;
  double u = 0.0;
  double v = 0.0;
  short firstKind = 0;
  short previous = 0;
  int changes = 0;
  // The extra position n + 1 compares the last line with the first, closing the loop. Kinds 1, 2,
  // 1, 2 change three times on the way and once at the close; a split side, as in 1, 1, 2, 1, 2,
  // also gives four.
  for (int position = 1; position <= n + 1; ++position) {
    short kind = firstKind;
    if (position <= n) {
      const Use& use = uses[position - 1];
      if (!use.line) return false;
      kind = IsoKind(*use.line);
      if (kind == 0) return false;
      const KyrSurParam start = use.line->GetStartParam();
      if (kind == 1) {
        u = start.GetU();
        hasU = true;
        // Each line supplies one coordinate and is paired with the latest value of the other.
        // Lines u=0, v=3, u=2, v=0 add (0, 3), (2, 3) and (2, 0), which is enough to span the box.
        if (hasV) box.AddInside(KyrSurParam(u, v));
      } else {
        v = start.GetV();
        hasV = true;
        if (hasU) box.AddInside(KyrSurParam(u, v));
      }
      if (position == 1) firstKind = kind;
    }
    if (position >= 2 && kind != previous) ++changes;
    previous = kind;
  }
  if (changes != 4 || box.IsEmpty()) return false;

  double lowU = 0.0;
  double lowV = 0.0;
  double highU = 0.0;
  double highV = 0.0;
  box.GetExtremities(lowU, lowV, highU, highV);
  KyrSurface* surface = face->GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const KyrTolerance& tolerance = surface->GetTolerance();
  KyrToleranceError(tolerance);
  // The margin scales with the surface's resolution: 0.001 gives 1e-9 on each side. The corners
  // are added to limits without clearing it first.
  const double e = 1e-6 * tolerance.GetResolution();
  limits.AddInside(KyrSurParam(lowU - e, lowV - e));
  limits.AddInside(KyrSurParam(highU + e, highV + e));
  return true;
}
