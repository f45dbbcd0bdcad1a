// Construction, settings and draft deletion of the skin operator's extension.

#include "KyrSkinOperatorExt.h"

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectBoxWithPlane.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMode.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrSurfaceClosure.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

// Gathers what the skin will be built from, namely a surface, its limits and outer p-curves, and
// takes the unfinished body down again if it did not become the result. Each constructor runs
// Init0 first, then one of the TakePCurves, TakeSurface or TakePlaneAndBox steps, which fill the
// same fields. ComputeFlags compares the limits with the surface's largest ones to tell an open
// skin from a closed one. An open skin needs boundary p-curves, made at once or put off through
// boundaryDeferred_. The surface is reference-counted and its explicit or implicit mode is put
// back before it is let go.
KYR_DEFINE_POOL(KyrSkinOperatorExt, kyrorxPoolTEMP, 16)

namespace {

// The largest limits of `surface`: a plane's maximal limits, the limits of any other surface.
KyrSurLimits MaxLimitsOf(KyrSurface* surface) {
  KyrSurLimits limits;
  if (auto* plane = dynamic_cast<KyrPlane*>(surface))
    plane->GetMaxLimits(limits);
  else
    surface->GetLimits(limits);
  return limits;
}

// The doubles are compared exactly, so limits count as equal only when they carry the very same
// values. Limits that differ by a rounding error leave the skin open in that direction.
bool IsEqualUForSurLimits(const KyrSurLimits& a, const KyrSurLimits& b) {
  return a.GetLow().GetU() == b.GetLow().GetU() && a.GetHigh().GetU() == b.GetHigh().GetU();
}

bool IsEqualVForSurLimits(const KyrSurLimits& a, const KyrSurLimits& b) {
  return a.GetLow().GetV() == b.GetLow().GetV() && a.GetHigh().GetV() == b.GetHigh().GetV();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Constructors.

void KyrSkinOperatorExt::Deprecated(bool internalLoop) const {
  // The escape codes give each line a red background on a terminal and reset it at the line's end.
  // The method only prints: the caller goes on with the old form.
  const char* red = "\033[41m";
  const char* reset = "\033[0m";
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << red << "******************* WARNING *******************" << reset << "\n";
  err << red
      << (internalLoop ? "KyrSkinOperator : use AddInternalLoop with KyrCrvLimits"
                       : "KyrSkinOperator : use constructor with KyrCrvLimits")
      << reset << "\n";
  err << red
      << (internalLoop ? "                  and iOrientations. JUN-99"
                       : "                  and iOrientations. MAY-99")
      << reset << "\n";
  err << red << "***********************************************" << reset << "\n";
}

// Runs before the Take methods because it empties limits_, which they then fill. A body is created
// only when the base constructor has left none and there is a factory to make it.
void KyrSkinOperatorExt::Init0(KyrGeoFactory* factory) {
  limits_.SetToEmpty();
  if (!GetBuiltBody() && factory) SetBuiltBody(factory->CreateBody(1, "SkinOperator"));
  check_ = 1;
  idle_ = 1;
  useLimits_ = 1;
}

void KyrSkinOperatorExt::TakePCurves(int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                                     short* orientations) {
  // Two separate facts: builtFromPCurves_ lets TestLoopOrientation keep the given directions,
  // while pcurvesAreInputs_ stops DropOuterPCurves from removing the caller's curves from the
  // factory.
  builtFromPCurves_ = 1;
  pcurvesAreInputs_ = 1;
  // The first p-curve alone supplies the surface and limits_. The closure flags are not computed
  // here, so they keep their initial 0 until SetLimits is given different limits.
  if (count > 0 && pcurves && pcurves[0]) {
    if (KyrSurface* surface = pcurves[0]->GetSurface()) {
      HoldSurface(surface);
      surface->GetLimits(limits_);
    }
  }
  for (int i = 0; pcurves && i < count; ++i) outerPCurves_.push_back(pcurves[i]);
  // The limits, like the orientations below, are copied, so the caller may free its arrays
  // afterwards. Each array given must hold at least `count` entries.
  if (limits) {
    hasCurveLimits_ = true;
    curveLimits_.assign(limits, limits + count);
  }
  if (orientations) {
    hasOrientations_ = true;
    orientations_.assign(orientations, orientations + count);
  }
}

void KyrSkinOperatorExt::TakeSurface(KyrSurface* surface) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // limits_ and surface_ must both be set before ComputeFlags, which reads them. For a surface
  // other than a plane, limits_ and maxLimits come from the same GetLimits call, so its closure
  // alone decides the flags here.
  surface->GetLimits(limits_);
  const KyrSurLimits maxLimits = MaxLimitsOf(surface);
  HoldSurface(surface);
  ComputeFlags(maxLimits);
  // A closed skin gets no outer p-curves here: MakeFaces sends it to MakeMultiFaces rather than to
  // the single face and its outer loop.
  if (closedU_ || closedV_) return;
  // Older levels compute the boundary at construction. From this level on it is only marked as
  // due, so limits set in the meantime do not cost a boundary that would be dropped again.
  if (Level("") < KyrOrxVersionLevel_TopSkin_GetSurfaceBoundaries_NotAtConstruction)
    GetSurfaceBoundaries(surface_, outerPCurves_);
  else
    boundaryDeferred_ = 1;
}

void KyrSkinOperatorExt::TakePlaneAndBox(KyrPlane* plane, const KyrMathBox* box) {
  KyrGeoFactory* factory = GetFactory();
  if (plane) HoldSurface(plane);
  KyrIntersectBoxWithPlane* section = nullptr;
  try {
    section = new KyrIntersectBoxWithPlane(factory, nullptr, plane, box);
    section->Run();
    // A result that is not a p-curve is stored as a null entry, which is why the cleanup below
    // tests each pointer.
    for (int i = 0; i < section->GetNbResults(); ++i)
      outerPCurves_.push_back(dynamic_cast<KyrPCurve*>(section->GetResult(i)));
    section->Release();
    // Cleared so that the handler does not release the section a second time if an error comes
    // later.
    section = nullptr;
  } catch (KyrError& error) {
    // Only a not-yet-built error goes on to the caller. Any other is flushed, and construction
    // ends with an empty list of outer p-curves.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    if (section) section->Release();
    // The lines already taken are ours: they leave the factory, the plane kept explicit while
    // they go.
    const bool implicit = plane && !KyrOrxIsExplicit(*plane);
    if (implicit) plane->SetMode(KyrOrxModeDefault);
    for (KyrPCurve* pcurve : outerPCurves_)
      if (pcurve && factory) factory->Remove(pcurve);
    if (implicit) plane->SetMode(KyrOrxModeImplicit);
    outerPCurves_.clear();
  }
  // Taken whether or not the section succeeded, so the limits are those of the plane and not those
  // of the box.
  if (plane) plane->GetLimits(limits_);
}

// Old forms.
KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                       short* orientations, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Deprecated(false);
  Init0(factory);
  TakePCurves(count, pcurves, nullptr, orientations);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                       KyrBody* body, KyrBodyFreezeMode freezeMode,
                                       KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Deprecated(false);
  Init0(factory);
  TakePCurves(count, pcurves, nullptr, nullptr);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                       KyrCrvLimits* limits, short* orientations, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Init0(factory);
  // Asks TestLoopOrientation to turn the face rather than the outer loop when the given directions
  // run the wrong way round. Call it after Init0 and before the faces are made; SetUseLims(0)
  // cancels it.
  keepCurveDirections_ = 1;
  TakePCurves(count, pcurves, limits, orientations);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                       KyrCrvLimits* limits, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Deprecated(false);
  Init0(factory);
  TakePCurves(count, pcurves, limits, nullptr);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, KyrPlane* plane,
                                       const KyrMathBox* box, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Init0(factory);
  // The flag has no effect on the outer loop's orientation here, since TestLoopOrientation also
  // asks for builtFromPCurves_, which stays 0 for a plane and a box.
  keepCurveDirections_ = 1;
  TakePlaneAndBox(plane, box);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, KyrSurface* surface, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Init0(factory);
  keepCurveDirections_ = 1;
  TakeSurface(surface);
}

// Forms on topological data.
KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count,
                                       KyrPCurve** pcurves, KyrCrvLimits* limits)
    : KyrGeoToTopOperatorExt(factory, data) {
  Deprecated(false);
  Init0(factory);
  TakePCurves(count, pcurves, limits, nullptr);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count,
                                       KyrPCurve** pcurves, KyrCrvLimits* limits,
                                       short* orientations)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init0(factory);
  constructorType_ = 2;
  keepCurveDirections_ = 1;
  TakePCurves(count, pcurves, limits, orientations);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrPlane* plane, const KyrMathBox* box)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init0(factory);
  keepCurveDirections_ = 1;
  TakePlaneAndBox(plane, box);
}

KyrSkinOperatorExt::KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrSurface* surface)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init0(factory);
  constructorType_ = 1;
  keepCurveDirections_ = 1;
  TakeSurface(surface);
}

// Clearing the vectors drops pointers only; the p-curves themselves belong to the factory. The
// reference on the surface is given up inside DraftDeletion.
KyrSkinOperatorExt::~KyrSkinOperatorExt() {
  // The draft goes first: it protects the input p-curves, inner loops included.
  DraftDeletion();
  curveLimits_.clear();
  hasCurveLimits_ = false;
  FreeOrientations();
  innerLoops_.clear();
  outerPCurves_.clear();
}

// ---------------------------------------------------------------------------------------------
// Surface held by the extension.

void KyrSkinOperatorExt::HoldSurface(KyrSurface* surface) {
  // Returning early for the same surface matters: after MakeExplicit a second pass would record it
  // as explicit, and RestoreSurfaceMode would no longer make it implicit again.
  if (surface == surface_) return;
  if (surface_) ReleaseSurface();
  surface_ = surface;
  if (!surface_) return;
  // The mode is recorded before anything changes it. The reference taken next is matched by the
  // Release in ReleaseSurface.
  surfaceWasExplicit_ = KyrOrxIsExplicit(*surface_);
  surface_->AddRef();
}

void KyrSkinOperatorExt::ReleaseSurface() {
  if (!surface_) return;
  // The mode goes back first, while the reference still holds the surface. The field is cleared
  // before Release, so the extension keeps no pointer to a surface that may be gone.
  RestoreSurfaceMode();
  KyrSurface* surface = surface_;
  surface_ = nullptr;
  surface->Release();
}

void KyrSkinOperatorExt::MakeExplicit() {
  if (surface_ && !KyrOrxIsExplicit(*surface_)) surface_->SetMode(KyrOrxModeDefault);
}

// Undoes MakeExplicit, and only for a surface that was implicit when HoldSurface took it. One that
// was explicit from the start is left alone.
void KyrSkinOperatorExt::RestoreSurfaceMode() {
  if (surface_ && !surfaceWasExplicit_ && KyrOrxIsExplicit(*surface_))
    surface_->SetMode(KyrOrxModeImplicit);
}

int KyrSkinOperatorExt::Level(const char* name) const {
  // Without a software configuration in the operator's data, the current level applies and `name`
  // plays no part.
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// ---------------------------------------------------------------------------------------------
// Limits, closure and boundary.

void KyrSkinOperatorExt::GetSurfaceClosureInUV(const KyrSurLimits& /*limits*/, int& closedU,
                                               int& closedV) {
  closedU = 0;
  closedV = 0;
  // Planes are answered without running the closure operators: they are open both ways. Other
  // surfaces are tested once for each direction, and closure in position (G0) is enough, with no
  // demand on tangents.
  if (!surface_ || dynamic_cast<KyrPlane*>(surface_)) return;
  KyrSurfaceClosure alongU(GetFactory(), surface_, 1);
  alongU.Run();
  KyrSurfaceClosure alongV(GetFactory(), surface_, 2);
  alongV.Run();
  closedU = alongU.IsClosedG0() ? 1 : 0;
  closedV = alongV.IsClosedG0() ? 1 : 0;
}

// Needs surface_ and limits_ up to date, and rewrites all three flags. It must therefore run again
// after either of them changes.
void KyrSkinOperatorExt::ComputeFlags(const KyrSurLimits& maxLimits) {
  infinitePlane_ = 0;
  closedU_ = 0;
  closedV_ = 0;
  if (!surface_) return;
  if (dynamic_cast<KyrPlane*>(surface_)) {
    // Only a plane whose limits are its maximal ones counts as infinite; Init passes that on to
    // the face.
    infinitePlane_ = limits_ == maxLimits ? 1 : 0;
    return;
  }
  int closedU = 0;
  int closedV = 0;
  GetSurfaceClosureInUV(maxLimits, closedU, closedV);
  // A closed surface gives a closed skin only when the limits span the whole direction. With
  // maximal u limits 0 to 6 and limits_ 0 to 3, closedU is 1 but closedU_ becomes 0, and the skin
  // is open in u.
  closedU_ = closedU && IsEqualUForSurLimits(limits_, maxLimits) ? 1 : 0;
  closedV_ = closedV && IsEqualVForSurLimits(limits_, maxLimits) ? 1 : 0;
}

int KyrSkinOperatorExt::GetSurfaceBoundaries(KyrSurface* surface,
                                             std::vector<KyrPCurve*>& pcurves) {
  // The list is emptied before the checks, so a missing factory or surface leaves it empty with a
  // count of 0. Any p-curves of ours must have gone through DropOuterPCurves before, or they would
  // stay in the factory.
  pcurves.clear();
  if (!GetFactory() || !surface) return 0;
  MakeSideLines(surface, limits_, pcurves);
  return static_cast<int>(pcurves.size());
}

void KyrSkinOperatorExt::DropOuterPCurves() {
  KyrGeoFactory* factory = GetFactory();
  if (!pcurvesAreInputs_) {
    for (KyrPCurve* pcurve : outerPCurves_) {
      if (!pcurve) continue;
      // The report comes before Remove because it is given the p-curve, which must still exist.
      Report(26, surface_, pcurve);
      if (factory) factory->Remove(pcurve);
    }
  }
  outerPCurves_.clear();
  // The caller's curves are merely forgotten. From here on, whatever fills the list is made by the
  // extension and may be removed by it.
  pcurvesAreInputs_ = 0;
}

// Drops the outer p-curves and computes the boundary of the current limits in their place.
void KyrSkinOperatorExt::RecomputeBoundary() {
  DropOuterPCurves();
  // An empty boundary is reported as null but does not throw, so the caller goes on with no outer
  // p-curves.
  if (GetSurfaceBoundaries(surface_, outerPCurves_) == 0) KyrOrxnull(__FILE__, __LINE__);
}

void KyrSkinOperatorExt::SetLimits(const KyrSurLimits& limits) {
  // Equal limits leave everything as it is, including the p-curves already held. New limits on an
  // open skin replace them, even when they were given by the caller.
  if (limits == limits_) return;
  limits_ = limits;
  if (!surface_) return;
  // The flags come first, since they decide whether a boundary is wanted at all.
  ComputeFlags(MaxLimitsOf(surface_));
  if (closedU_ || closedV_) return;
  if (Level("") < KyrOrxVersionLevel_TopSkin_GetSurfaceBoundaries_NotAtConstruction)
    RecomputeBoundary();
  else
    boundaryDeferred_ = 1;
}

void KyrSkinOperatorExt::SetUseLims(int use) {
  useLimits_ = use;
  // One-way: a later call with 1 does not bring the flag back.
  if (use == 0) keepCurveDirections_ = 0;
}

void KyrSkinOperatorExt::SetResultInTargetBody(KyrBody* body) {
  if (!GetResult()) SetResult(body);
}

void KyrSkinOperatorExt::RDOIAOO(KyrTopOperator* /*op*/) {
  if (surface_) AddInputObject(surface_->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
  // Outer p-curves made by the extension are not declared, since they are not inputs of the
  // operation. Those of inner loops come from the caller in each case.
  if (pcurvesAreInputs_)
    for (KyrPCurve* pcurve : outerPCurves_)
      if (pcurve) AddInputObject(pcurve->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
  for (const InnerLoop& loop : innerLoops_)
    for (KyrPCurve* pcurve : loop.pcurves)
      if (pcurve) AddInputObject(pcurve->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
}

void KyrSkinOperatorExt::RequireDefinitionOfInputAndOutputObjects() {
  RDOIAOO(GetTopOperator());
  KyrGeoToTopOperatorExt::RequireDefinitionOfInputAndOutputObjects();
}

KyrShell* KyrSkinOperatorExt::GetShell() {
  auto* shell = static_cast<KyrShell*>(GetBuiltDomain());
  KyrBody* result = GetResult();
  KyrOrxObject* vqShell = shell ? shell->GetImpl() : nullptr;
  // Completion is needed only while the shell is not frozen, so a second call after a freeze skips
  // it. With an owning operator the freeze goes through that operator; without one the body is
  // completed directly.
  if (vqShell && !vqShell->IsFrozen() && GetFreezeMode() == KyrBodyFreezeMode_On && result) {
    if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result)) {
      if (KyrTopOperator* op = GetTopOperator())
        body->CompletedFreeze(op);
      else
        body->Completed(1, "", nullptr);
    }
  }
  if (Level("KyrSkinOperatorExt::GetShell") >=
          KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator &&
      GetBodyForOverModelSizeAdvancedCheck()) {
    AdvancedCheckAndAppendWarning(1, GetBodyForOverModelSizeAdvancedCheck());
    // Cleared so that another call does not append the same warning again.
    SetBodyForOverModelSizeAdvancedCheck(nullptr);
  }
  return shell;
}

void KyrSkinOperatorExt::CreateArraysForSkinOperator(const KyrListPtrKyrPCurve& pcurves,
                                                     const std::vector<KyrCrvLimits*>& limits,
                                                     const std::vector<short>& orientations,
                                                     int& count, KyrPCurve**& pcurveArray,
                                                     KyrCrvLimits*& limitsArray,
                                                     short*& orientationArray) {
  // The outputs are reset before the checks, so each early return leaves a count of 0 and null
  // arrays that DeleteArraysForSkinOperator accepts.
  count = 0;
  pcurveArray = nullptr;
  limitsArray = nullptr;
  orientationArray = nullptr;
  const int size = pcurves.Size();
  if (static_cast<int>(limits.size()) != size || static_cast<int>(orientations.size()) != size) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Every entry is checked before the first allocation, so a refusal has nothing to free. The list
  // counts from 1 and the vectors from 0: entry 1 of the list goes with limits[0].
  for (int i = 1; i <= size; ++i) {
    if (!pcurves[i] || !limits[i - 1]) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
  // Three empty lists are not an error: the count stays 0 without a null report.
  if (size == 0) return;
  count = size;
  pcurveArray = new KyrPCurve*[size];
  limitsArray = new KyrCrvLimits[size];
  orientationArray = new short[size];
  for (int i = 0; i < size; ++i) {
    // The p-curves are shared by pointer while the limits are copied, so the arrays do not depend
    // on the caller's limit objects.
    pcurveArray[i] = pcurves[i + 1];
    limitsArray[i] = *limits[i];
    orientationArray[i] = orientations[i];
  }
}

void KyrSkinOperatorExt::DeleteArraysForSkinOperator(KyrPCurve**& pcurveArray,
                                                     KyrCrvLimits*& limitsArray,
                                                     short*& orientationArray) {
  // Deleting a null pointer does nothing, so the call also fits arrays that were not made, and the
  // nulls set below let it be repeated.
  delete[] pcurveArray;
  delete[] limitsArray;
  delete[] orientationArray;
  pcurveArray = nullptr;
  limitsArray = nullptr;
  orientationArray = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Draft deletion.

void KyrSkinOperatorExt::DraftDeletion() {
  // The surface is made explicit before the body is removed and goes back to its first mode in
  // ReleaseSurface at the end. Repeating the whole method is harmless, since the body and surface
  // fields are null by then.
  MakeExplicit();
  // Implicit input p-curves are kept from going with the working body.
  std::vector<KyrPCurve*> protectedCurves;
  auto protect = [&](KyrPCurve* pcurve) {
    // Curves that are already explicit are left out, so the loop at the end turns back only those
    // changed here.
    if (!pcurve || KyrOrxIsExplicit(*pcurve)) return;
    pcurve->SetMode(KyrOrxModeCreation);
    protectedCurves.push_back(pcurve);
  };
  if (pcurvesAreInputs_)
    for (KyrPCurve* pcurve : outerPCurves_) protect(pcurve);
  for (const InnerLoop& loop : innerLoops_)
    for (KyrPCurve* pcurve : loop.pcurves) protect(pcurve);
  KyrBody* body = GetBuiltBody();
  // A body that has become the result belongs to the caller and stays. Otherwise its domain, face
  // and loop go with it, so the pointers to them are cleared too.
  if (body && body != GetResult()) {
    KyrGeoFactory* factory = body->GetFactory();
    KyrOrxObject* impl = body->GetImpl(1);
    if (factory && impl) factory->Remove(impl);
    SetBuiltBody(nullptr);
    SetBuiltDomain(nullptr);
    face_ = nullptr;
    outerLoop_ = nullptr;
  }
  // Must follow the removal: the curves need their changed mode for as long as the body is being
  // taken away.
  for (KyrPCurve* pcurve : protectedCurves) pcurve->SetMode(KyrOrxModeImplicit);
  ReleaseSurface();
}
