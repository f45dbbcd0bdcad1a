#include "KyrGMLiveLogoUtilities.h"

#include "KyrLogoData.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"

KYR_DEFINE_POOL(KyrGMLiveLogoUtilities, kyrorxPoolTEMP, 2)

KyrGMLiveLogoUtilities::KyrGMLiveLogoUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveLogoUtilities::KyrGMLiveLogoUtilities(const KyrGMLiveLogoUtilities& other)
    : configuration_(other.configuration_) {
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveLogoUtilities::~KyrGMLiveLogoUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

bool KyrGMLiveLogoUtilities::GetCandidateBorderEdges(KyrBody*, const KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  if (faces.Size() == 0) return true;
  KYR_NOT_YET_BUILT(
      "KyrGMLiveLogoUtilities::GetCandidateBorderEdges (the connected groups of the "
      "border edges, KyrGMTessformUtilities::GetGroupsOfConnexEdges)");
}

bool KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(KyrBody*, const KyrListPtrKyrFace&,
                                                               KyrListPtrKyrEdge& edges,
                                                               KyrOrxHashTableWithAssoc*&) {
  edges.RemoveAll();
  KYR_NOT_YET_BUILT("KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces");
}

bool KyrGMLiveLogoUtilities::GetCandidateData(KyrBody*, const KyrListPtrKyrFace&,
                                              const KyrListPtrKyrFace&, KyrListPtrKyrEdge& edges,
                                              KyrOrxHashTableWithAssoc*& table, KyrMathLine&) {
  edges.RemoveAll();
  table = nullptr;
  KYR_NOT_YET_BUILT("KyrGMLiveLogoUtilities::GetCandidateData");
}

bool KyrGMLiveLogoUtilities::GetCandidateSizeAndHeight(KyrBody*, const KyrListPtrKyrFace&,
                                                       const KyrListPtrKyrFace&, double& size,
                                                       double& height) {
  size = 0.0;
  height = 0.0;
  KYR_NOT_YET_BUILT("KyrGMLiveLogoUtilities::GetCandidateSizeAndHeight");
}

bool KyrGMLiveLogoUtilities::HasConsistentConvexity(KyrBody*, const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLiveLogoUtilities::HasConsistentConvexity");
}

KyrGMLiveLogoCandidateFilter::KyrGMLiveLogoCandidateFilter(KyrSoftwareConfiguration* configuration,
                                                           KyrGeoFactory* factory, KyrBody* body,
                                                           const KyrListPtrKyrDRepSeed& seeds,
                                                           double maximumHeight, double maximumSize,
                                                           KyrLiveBody* liveBody)
    : configuration_(configuration),
      factory_(factory),
      body_(body),
      liveBody_(liveBody),
      candidates_(seeds),
      maximumHeight_(maximumHeight),
      maximumSize_(maximumSize) {}

KyrGMLiveLogoCandidateFilter::~KyrGMLiveLogoCandidateFilter() {
  for (KyrLogoData* data : logoData_) delete data;
  logoData_.RemoveAll();
}

long KyrGMLiveLogoCandidateFilter::Run() {
  KYR_NOT_YET_BUILT("KyrGMLiveLogoCandidateFilter::Run (the logo candidates of the seeds)");
}

void KyrGMLiveLogoCandidateFilter::GetCandidateCellManifolds(int, KyrListPtrKyrCellManifold& logo,
                                                             KyrListPtrKyrCellManifold& support) {
  logo.RemoveAll();
  support.RemoveAll();
  KYR_NOT_YET_BUILT("KyrGMLiveLogoCandidateFilter::GetCandidateCellManifolds");
}
