#include "KyrGMHEdgeUtilities.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"

KYR_DEFINE_POOL(KyrGMHEdgeUtilities, kyrorxPoolTEMP, 4)

KyrGMHEdgeUtilities::KyrGMHEdgeUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrGMHEdgeUtilities::~KyrGMHEdgeUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientationOnFace(KyrEdge* edge, KyrFace* face,
                                                        KyrBody* body) {
  short inShell = 0;
  short a = 2;
  if (body && face && KyrTopTools::GetShell(body, face, &inShell)) {
    if (inShell == 1) a = 1;
    if (inShell == -1) a = -1;
  }
  short b = 2;
  if (edge && face) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    const short side = vq ? vq->GetSideOnFace(face) : 0;
    if (side == 1) b = 1;
    if (side == -1) b = -1;
  }
  return static_cast<short>(a * b);
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientation(KyrEdge*, KyrBody*, const KyrListPtrKyrFace[2]) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::ComputeEdgeOrientation");
}

int KyrGMHEdgeUtilities::ChainEdges(const KyrListPtrKyrEdge&, const KyrListPtrKyrFace[2], KyrBody*,
                                    KyrListPtrKyrEdge*&, KyrRawCollint*&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::ChainEdges");
}

bool KyrGMHEdgeUtilities::GetHEdgeEdgeChains(KyrHEdge*, KyrBody*, int&, KyrListPtrKyrEdge*&,
                                             KyrRawCollint*&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::GetHEdgeEdgeChains");
}

bool KyrGMHEdgeUtilities::SolveOnEdgeChains(double, int, KyrListPtrKyrEdge*, KyrRawCollint*,
                                            KyrCell*, double, short, int, double, KyrCell*&,
                                            double&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::SolveOnEdgeChains");
}

void KyrGMHEdgeUtilities::SortEdgesByDistanceToVertices(KyrListPtrKyrEdge&,
                                                        const KyrListPtrKyrVertex&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::SortEdgesByDistanceToVertices");
}
