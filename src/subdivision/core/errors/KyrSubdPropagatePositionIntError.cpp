#include "KyrSubdPropagatePositionIntError.h"

#include "KyrSubdInternalErrorDefine.h"
#include "KyrVqBody.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdPropagatePositionIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdPropagatePositionIntError)

KyrSubdPropagatePositionIntError::KyrSubdPropagatePositionIntError(
    const KyrSubdPropagatePositionIntError& other)
    : KyrSubdPropagatePositionIntError(other.GetId()) {
  inAndOutEdges_ = other.inAndOutEdges_;
  singleSignatureEdges_ = other.singleSignatureEdges_;
  if (inAndOutEdges_) inAndOutEdges_->AddRef();
  if (singleSignatureEdges_) singleSignatureEdges_->AddRef();
}

KyrSubdPropagatePositionIntError& KyrSubdPropagatePositionIntError::operator=(
    const KyrSubdPropagatePositionIntError& other) {
  if (&other == this) return *this;
  KyrSubdInternalError::operator=(other);
  if (other.inAndOutEdges_) other.inAndOutEdges_->AddRef();
  if (other.singleSignatureEdges_) other.singleSignatureEdges_->AddRef();
  if (inAndOutEdges_) inAndOutEdges_->Release();
  if (singleSignatureEdges_) singleSignatureEdges_->Release();
  inAndOutEdges_ = other.inAndOutEdges_;
  singleSignatureEdges_ = other.singleSignatureEdges_;
  return *this;
}

KyrSubdPropagatePositionIntError::~KyrSubdPropagatePositionIntError() {
  if (inAndOutEdges_) inAndOutEdges_->Release();
  inAndOutEdges_ = nullptr;
  if (singleSignatureEdges_) singleSignatureEdges_->Release();
  singleSignatureEdges_ = nullptr;
}

const KyrErrDsc KyrSubdPropagatePositionIntError::errorTable[] = {
    {0x20001, "LoopError", "Loop::PropagatePosition Error",
     "Error occurs during PropagatePosition on Loop."},
    {0x20002, "ShellError", "Shell::PropagatePosition Error",
     "Error occurs during PropagatePosition on Shell."},
    {0x20003, "EdgeCurveError", "EdgeCurve::PropagatePosition Error",
     "Error occurs during PropagatePosition on EdgeCurve."},
    {0x20004, "BoundingFaceError", "BoundingFace::PropagatePosition Error",
     "Error occurs during PropagatePosition on BoundingFace."},
    {0x20005, "CLEError", "KyrSubdConfusionLimitEdge::PropagatePosition Error",
     "Error occurs during PropagatePosition on ConfusionLimitEdge."},
    {0x20006, "Incompatible", "Incompatible Positions Detected",
     "An Occurence is In and Out at the same time."},
    {0x20007, "NotClosed", "Unclosed Loop",
     "Loop shall be closed while propagating positions along it."},
    {0x20008, "PropagatePositionVsWires", "KyrSubdIntersectionSkin::RetrievePositionVsWire Error",
     "Error occurs during PropagatePosition on wires."},
};
const unsigned int KyrSubdPropagatePositionIntError::errorTableLength = 8;
