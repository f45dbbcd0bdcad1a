/*
 * Tries to replace a surface by a cylinder or sphere of its own, made in the factory. A run walks
 * the requested kinds and gives each to a surface recognizer of its own, stopping at the first
 * that yields a surface. That surface stays in result_, which the operator owns until GetResult
 * passes it on. Changing the limits or the kinds calls ResetRun, so Run comes after the setters
 * and before GetResult.
 */
#include "KyrSurfaceToCanonic.h"

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathAxis.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"

namespace {
constexpr const char* kCreator = "KyrCreateSurfaceToCanonic";
}  // namespace

KyrSurfaceToCanonic::KyrSurfaceToCanonic(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSurface* surface, double tolerance, int skill)
    : KyrGeoOperator(factory, configuration, "KyrSurfaceToCanonic", skill),
      surface_(surface),
      tolerance_(tolerance) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
}

KyrSurfaceToCanonic::~KyrSurfaceToCanonic() {
  // A non-null result_ was never taken, since GetResult clears it; a surface the caller holds is
  // therefore not touched here.
  if (result_ && GetFactory()) GetFactory()->Remove(result_);
}

KyrSurfaceToCanonic* KyrCreateSurfaceToCanonic(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrSurface* surface, double tolerance, int skill) {
  return KyrGeoOperator::RunWhenBasic(
      new KyrSurfaceToCanonic(factory, configuration, surface, tolerance, skill), skill);
}

void KyrSurfaceToCanonic::SetLimits(const KyrSurLimits& limits) {
  limits_ = limits;
  limitsSet_ = true;
  ResetRun();
}

void KyrSurfaceToCanonic::SetSearchedKinds(const std::vector<Kind>& kinds) {
  kinds_ = kinds;
  ResetRun();
}

// The recognizer's canonical detection restricted to the kind's surface type; cones and tori are
// not asked of it.
KyrSurface* KyrSurfaceToCanonic::Recognize(Kind kind) const {
  // Type 0 marks a kind with no detection here: for the kinds kTorus, kIsoSphere the first pass
  // returns null before any recognizer is made and the second does the search.
  int type = 0;
  if (kind == kCylinder) type = KyrSurfaceRecognizer::kCylinder;
  if (kind == kIsoSphere) type = KyrSurfaceRecognizer::kSphere;
  if (type == 0) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  const double length = tolerance_ > 0.0 ? tolerance_ : factory->GetResolution();
  KyrSurLimits limits = limits_;
  if (!limitsSet_) surface_->GetLimits(limits);
  KyrSurfaceRecognizer* recognizer =
      CreateSurfaceRecognizer(factory, GetSoftwareConfiguration(), surface_, 0, nullptr, nullptr,
                              limits, length, factory->GetTolerance().GetAngleTolerance());
  if (!recognizer) return nullptr;
  KyrSurface* found = nullptr;
  // The recognizer must be removed on both ways out, as its run or the creation of the surface may
  // throw.
  try {
    recognizer->SetCanonicDetection();
    recognizer->SetCanonicType(type);
    recognizer->Run();
    // The recognizer's type differs from the one asked when nothing matched, and its axis and
    // radius are then not read.
    if (recognizer->GetSurfaceType() == type) {
      KyrMathAxis axis;
      recognizer->GetAxis(axis);
      const double radius = recognizer->GetRadius();
      if (type == KyrSurfaceRecognizer::kCylinder)
        found = factory->CreateCylinder(axis, radius);
      else
        found = factory->CreateSphere(axis, radius);
    }
  } catch (...) {
    recognizer->Remove();
    throw;
  }
  recognizer->Remove();
  return found;
}

int KyrSurfaceToCanonic::RunOperator() {
  // Cleared before the search, so that an exception from Recognize can't leave result_ pointing at
  // a removed surface.
  if (result_) GetFactory()->Remove(result_);
  result_ = nullptr;
  const std::vector<Kind> all = {kCylinder, kIsoCone, kTorus, kIsoSphere};
  for (Kind kind : kinds_.empty() ? all : kinds_)
    if ((result_ = Recognize(kind)) != nullptr) break;
  return 0;
}

KyrSurface* KyrSurfaceToCanonic::GetResult() {
  RequireRun("KyrSurfaceToCanonic::GetResult");
  KyrSurface* result = result_;
  result_ = nullptr;
  return result;
}
