/*
 * Carries the tolerances and bounds of recognition in one parameter object, which is copied in by
 * the constructor and can then be adjusted from a declarative context or overwritten from a stream
 * record. The static functions work without an instance and fall back to the factory's tolerance
 * or to temporary default parameters. Write and Load must stay in step, field by field.
 */
#include "KyrRecognizerContext.h"

#include "KyrDeclarativeContext.h"
#include "KyrGeoFactory.h"
#include "KyrMathStream.h"
#include "KyrOrxOutput.h"
#include "KyrTolerance.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

KyrRecognizerContext::KyrRecognizerContext(KyrSoftwareConfiguration* /*configuration*/,
                                           const KyrRecognizerParams& params)
    : params_(params) {}

KyrRecognizerContext::~KyrRecognizerContext() = default;

void KyrRecognizerContext::GetParms(KyrRecognizerParams& params) const { params = params_; }

// Merge and radius tolerances keep their earlier values and are not derived again from the new
// linear tolerance. Where both sides set a bound, the one from the declarative context wins.
void KyrRecognizerContext::InitWithDeclarativeContext(const KyrDeclarativeContext* context) {
  if (context == nullptr) return;
  params_.SetAngularTol(context->GetAngle());
  params_.SetLinearTol(context->GetDistance());
  params_.GetBounds().Merge(context->GetBounds());
}

void KyrRecognizerContext::GetChamferAngles(double& minimum, double& maximum) const {
  // The getters leave their argument alone for an absent bound, so these starting values survive.
  // With only a maximum of 1.0 set, the result is pi and 1.0, a minimum above the maximum, which
  // callers must expect.
  minimum = kPi;
  maximum = 0.0;
  GetChamferAngMin(minimum);
  GetChamferAngMax(maximum);
}

double KyrRecognizerContext::GetLinearTol(KyrSoftwareConfiguration* /*configuration*/,
                                          KyrGeoFactory* factory,
                                          const KyrRecognizerContext* context) {
  if (context != nullptr) return context->GetLinearTol();
  return (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
}

double KyrRecognizerContext::GetMergeTol(KyrSoftwareConfiguration* configuration,
                                         KyrGeoFactory* factory,
                                         const KyrRecognizerContext* context) {
  if (context != nullptr) return context->GetMergeTol();
  return KyrRecognizerParams(configuration, factory).GetMergeTol();
}

void KyrRecognizerContext::GetInitTolerances(KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory, double& linear,
                                             double& angular, double& merge, double& radius) {
  const KyrRecognizerParams params(configuration, factory);
  linear = params.GetLinearTol();
  angular = params.GetAngularTol();
  merge = params.GetMergeTol();
  radius = params.GetRadiusTol();
}

void KyrRecognizerContext::Write(KyrMathStream& stream) const {
  stream.WriteShort(1, "RecognizerContextVersion");
  stream.WriteDouble(params_.GetLinearTol(), "LinearTol");
  stream.WriteDouble(params_.GetAngularTol(), "AngularTol");
  stream.WriteDouble(params_.GetMergeTol(), "MergeTol");
  stream.WriteDouble(params_.GetRadiusTol(), "RadiusTol");
  params_.GetBounds().Write(stream);
}

bool KyrRecognizerContext::Load(KyrMathStream& stream) {
  short version = 0;
  stream.ReadShort(version, "RecognizerContextVersion");
  // Leaves before the tolerances are read, so the stream stays just behind the version number.
  if (version != 1) return false;
  double linear = 0.0, angular = 0.0, merge = 0.0, radius = 0.0;
  stream.ReadDouble(linear, "LinearTol");
  stream.ReadDouble(angular, "AngularTol");
  stream.ReadDouble(merge, "MergeTol");
  stream.ReadDouble(radius, "RadiusTol");
  // The record is read into locals first, and the members change only after the last read. The
  // bounds are then replaced as a whole, unlike the merge in InitWithDeclarativeContext, so bounds
  // set earlier but absent from the record are lost.
  KyrRecognitionBounds bounds;
  bounds.Read(stream);
  params_.SetLinearTol(linear);
  params_.SetAngularTol(angular);
  params_.SetMergeTol(merge);
  params_.SetRadiusTol(radius);
  params_.GetBounds() = bounds;
  return true;
}

void KyrRecognizerContext::Dump(KyrOrxOutput& out) const {
  out << "KyrRecognizerContext :\n";
  out << "  LinearTol = " << params_.GetLinearTol() << "\n";
  out << "  AngularTol = " << params_.GetAngularTol() << "\n";
  out << "  MergeTol = " << params_.GetMergeTol() << "\n";
  out << "  RadiusTol = " << params_.GetRadiusTol() << "\n";
  params_.GetBounds().Dump(out);
}
