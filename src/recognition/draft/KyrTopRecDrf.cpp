/*
 * Decides once whether a face is a draft and hands out its signed angle and unit pulling
 * direction. IsDraft calls Recognize on first use, which builds a surface recognizer, runs it and
 * stores the verdict; GetDraftData reads that same recognizer and caches what it gets. verdict_ is
 * -1 before the run, 0 for no draft and 1 for a draft. IsDraft has to come first, because
 * GetDraftData throws for a verdict other than 1.
 */
#include "KyrTopRecDrf.h"

#include <cmath>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMathAxis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrVqSwitch.h"

KYR_DEFINE_POOL(KyrTopRecDrf, kyrorxPoolTEMP, 4)

KyrTopRecDrf::KyrTopRecDrf(KyrTopRecFac* face) : face_(face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  faceTag_ = face->GetFaceTag();
  level_ = face->GetLevel();
  configuration_ = face->GetConfiguration();
  factory_ = face->GetGeoFactory();
  const char* text = KyrVqSwitch::DebugText("KyrRecog_Dbg_Draft");
  trace_ = text && text[0] == '1' && text[1] == '\0';
}

KyrTopRecDrf::~KyrTopRecDrf() {
  delete direction_;
  // The recognizer is released through Remove, here as in Recognize, and not with delete.
  if (recognizer_) recognizer_->Remove();
}

bool KyrTopRecDrf::IsDraft() {
  if (verdict_ == -1) Recognize();
  return verdict_ == 1;
}

// Computed once: the recognizer's draft data along its draft iso-parameter direction; the angle
// carries the face's orientation on its surface.
void KyrTopRecDrf::GetDraftData(double& angle, KyrMathVector& direction) {
  if (verdict_ != 1) KyrTopRecObj::ThrowInvalidInput();
  if (!direction_) {
    if (!recognizer_) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrTopRecObj::ThrowInvalidInput();
    }
    KyrMathAxis axis;
    double raw = 0.0;
    recognizer_->GetDraftData(recognizer_->GetDraftIsoparDir(), axis, raw);
    short orientation = 1;
    // This call is made for the orientation it writes; the returned surface is ignored. A raw
    // angle of 0.05 with orientation -1 is stored as -0.05.
    face_->GetSurface(&orientation);
    angle_ = raw * orientation;
    KyrMathVector pulling = axis.GetThirdDirection().GetVector();
    // A null vector has no direction to normalize, so the first axis stands in and the result is a
    // unit vector in both cases.
    if (pulling.Norm() == 0.0)
      pulling = KyrMathVector(1.0, 0.0, 0.0);
    else
      pulling.Normalize();
    direction_ = new KyrMathVector(pulling);
  }
  angle = angle_;
  direction = *direction_;
}

void KyrTopRecDrf::Recognize() {
  // Set before anything can fail: a missing recognizer, a non-zero status or a thrown error then
  // leaves 0, and later IsDraft calls do not run the recognition again.
  verdict_ = 0;
  CreateSurfaceRecognizer();
  if (!recognizer_) return;
  recognizer_->SetDraftDetection();
  int status = 1;
  try {
    status = recognizer_->Run();
  } catch (KyrError&) {
    // The recognizer is released before the error goes on.
    recognizer_->Remove();
    recognizer_ = nullptr;
    throw;
  }
  if (status != 0) return;
  surfaceType_ = recognizer_->GetSurfaceType();
  if (surfaceType_ != KyrSurfaceRecognizer::kDraft) return;
  // GetDraftData throws unless the verdict is 1, so it is set before the call and may be taken
  // back below.
  verdict_ = 1;
  double angle = 0.0;
  KyrMathVector direction;
  GetDraftData(angle, direction);
  // From this level on, an angle below a tenth of the face's angular tolerance is no draft: with a
  // tolerance of 0.01 the limit is 0.001, so 0.0005 is refused and -0.002 is kept.
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_DrfGeo &&
      std::fabs(angle) < face_->GetAngularTol() / 10.0)
    verdict_ = 0;
  if (trace_)
    KyrOrxOutput::GetOut() << "\n"
                           << "\n  Draft reconnu: "
                           << "  tag KyrFace : " << faceTag_ << "\n  Angle: " << angle
                           << " PullingDirection : " << direction.GetX() << " " << direction.GetY()
                           << " " << direction.GetZ();
}

// The recognizer of the face's surface on its limits; without set limits, the curves of the
// edges of the outer loop on the face bound it.
void KyrTopRecDrf::CreateSurfaceRecognizer() {
  if (!face_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  double t = face_->GetResolution();
  double a = face_->GetAngularTol();
  // The context's tolerances serve the recognizer only; the small-angle test in Recognize keeps
  // using the face's own angular tolerance.
  if (face_->HasRecognizerContext()) {
    t = face_->GetRecognizerLinearTol();
    a = face_->GetRecognizerAngularTol();
  }
  KyrSurface* surface = face_->GetSurface();
  const KyrSurLimits* limits = face_->GetSurLimits();
  if (!surface || !limits) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!limits->IsEmpty()) {
    recognizer_ = ::CreateSurfaceRecognizer(factory_, configuration_, surface, 0, nullptr, nullptr,
                                            *limits, t, a);
  } else {
    KyrListPtrOf<KyrTopRecEdg> edges;
    face_->GetEdges(edges, 1);
    std::vector<KyrPCurve*> pcurves;
    std::vector<KyrCrvLimits> curveLimits;
    // The two vectors grow together: entry i of curveLimits bounds entry i of pcurves.
    for (KyrTopRecEdg* edge : edges) {
      double start = 0.0, end = 0.0;
      KyrPCurve* pcurve = edge->GetPCurveOnFace(face_, nullptr, &start, &end);
      pcurves.push_back(pcurve);
      curveLimits.emplace_back(KyrCrvParam(start), KyrCrvParam(end));
    }
    recognizer_ = ::CreateSurfaceRecognizer(factory_, configuration_, surface,
                                            static_cast<int>(pcurves.size()), pcurves.data(),
                                            curveLimits.data(), *limits, t, a);
  }
  if (!recognizer_) KyrOrxnull(__FILE__, __LINE__);
}
