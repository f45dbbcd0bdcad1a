// The work of the edge-to-canonic operator.

#include "KyrEdgeToCanonicExt.h"

#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrOrxContainer.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// Keeps the state of one canonic recognition: the edge, the client's tolerance and requested type,
// and the curve found with its limits. Changing the edge drops the former result and sets the
// status back to not run. An owned flag tells whether that curve must be removed from its
// container when dropped or now belongs to the caller. The checks and dumps only read this state.
constexpr uint32_t kLineType = 0x3500003;
constexpr uint32_t kPLineType = 0x3740004;
constexpr uint32_t kCircleType = 0x3310004;
constexpr uint32_t kPCircleType = 0x3710004;
}  // namespace

KyrEdgeToCanonicExt::KyrEdgeToCanonicExt(KyrSoftwareConfiguration* configuration, KyrEdge* edge)
    : configuration_(configuration), edge_(edge) {
  // The reference taken here is given back in the destructor; the edge is kept as a plain pointer
  // and is not counted.
  if (configuration_) configuration_->AddRef();
}

KyrEdgeToCanonicExt::~KyrEdgeToCanonicExt() {
  DropResult();
  delete scaleManager_;
  if (configuration_) configuration_->Release();
}

void KyrEdgeToCanonicExt::DropResult() {
  // A curve already handed over by GetResult has its owned flag at 0, so it stays in its container
  // and only the pointer is forgotten.
  if (result_ && resultOwned_) {
    if (KyrOrxContainer* container = result_->GetContainer()) container->Remove(result_);
  }
  result_ = nullptr;
  resultOwned_ = 0;
  resultLimits_ = KyrCrvLimits();
  status_ = kNotRun;
}

void KyrEdgeToCanonicExt::SetEdge(KyrEdge* edge) {
  DropResult();
  edge_ = edge;
}

void KyrEdgeToCanonicExt::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  toleranceGiven_ = 1;
}

// The extension owns the manager it is given; a new one replaces (and deletes) the former one.
void KyrEdgeToCanonicExt::SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager) {
  // Without this test, setting the same manager again would delete it and keep a dangling pointer.
  if (manager == scaleManager_) return;
  delete scaleManager_;
  scaleManager_ = manager;
}

KyrCurve* KyrEdgeToCanonicExt::GetResult() {
  // From here on neither SetEdge nor the destructor removes the curve; a second call still returns
  // the same pointer.
  resultOwned_ = 0;
  return result_;
}

KyrCurve* KyrEdgeToCanonicExt::GetResult(KyrCrvLimits& limits) {
  if (result_) limits = resultLimits_;
  return GetResult();
}

bool KyrEdgeToCanonicExt::IsLinear() const {
  // Status 0 alone is not enough, since a run can succeed without finding a curve.
  return status_ == 0 && result_ && result_->IsATypeOf(kLineType);
}

bool KyrEdgeToCanonicExt::IsCircular() const {
  return status_ == 0 && result_ && result_->IsATypeOf(kCircleType);
}

int KyrEdgeToCanonicExt::CheckInputExt(KyrOrxOutput& out) const {
  if (edge_) return 0;
  out << "ERROR: Unknown input edge."
      << "\n";
  return 2;
}

void KyrEdgeToCanonicExt::DumpExt(KyrOrxOutput& out) const {
  if (configuration_) out << "OrxLevel\t\t: " << configuration_->GetOrxLevel(" ") << "\n";
  // An edge without an implementation object is dumped like a missing one.
  const KyrOrxObject* edge = edge_ ? edge_->GetImpl() : nullptr;
  if (edge)
    out << " _Edge = " << edge->IsA() << "_" << edge->GetPersistentTag() << "\n";
  else
    out << " No input Edge"
        << "\n";
  switch (requestedType_) {
    case kAnyType:
      out << "No specific Requested Type";
      break;
    case kLineType:
      out << "Requested Type : KyrLine";
      break;
    case kPLineType:
      out << "Requested Type : KyrPLine";
      break;
    case kCircleType:
      out << "Requested Type : KyrCircle";
      break;
    case kPCircleType:
      out << "Requested Type : KyrPCircle";
      break;
    default:
      out << "Specific Type is required = " << requestedType_;
  }
  out << "\n";
  if (toleranceGiven_)
    out << "Tolerance value has been specified = " << tolerance_ << "\n";
  else
    out << "No tolerance value has been specified."
        << "\n";
}
