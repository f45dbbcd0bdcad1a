#include "KyrGMLiveLogoUtilities.h"

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTopoUtilities.h"
#include "KyrLogoData.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSoftwareConfiguration.h"
#include "TopologicalBasic.h"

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

namespace {
// Deletes the face lists of `table` and the table, and forgets it.
void DeleteTable(KyrOrxHashTableWithAssoc*& table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i)
    delete static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
  delete table;
  table = nullptr;
}
}  // namespace

// The border is read with the topology utilities: the border rule over the candidate faces, and
// one group of edges joined through their vertices.
bool KyrGMLiveLogoUtilities::GetCandidateBorderEdges(KyrBody*, const KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  if (faces.Size() == 0) return true;
  KyrFaceHashTable candidate(faces);
  KyrEdgeHashTable borders;
  KyrGMTopoUtilities::GetBorderEdges(candidate, borders);
  KyrListPtrKyrCell cells;
  for (int i = 0; i < borders.Size(); ++i) cells.Append(borders.Get(i));
  KyrListPtrListPOfKyrCell groups;
  KyrGMTopoUtilities::GetGroupsOfMultiDimConnexCells(cells, groups);
  const bool one = groups.Size() == 1 && groups[1]->Size() > 0;
  if (one)
    for (KyrCell* cell : *groups[1]) edges.Append(dynamic_cast<KyrEdge*>(cell));
  for (KyrListPtrKyrCell* group : groups) delete group;
  return one;
}

bool KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(KyrBody* body,
                                                               const KyrListPtrKyrFace& faces,
                                                               KyrListPtrKyrEdge& edges,
                                                               KyrOrxHashTableWithAssoc*& table) {
  edges.RemoveAll();
  if (!table) table = new KyrOrxHashTableWithAssoc;
  KyrFaceHashTable candidate(faces);
  KyrEdgeHashTable borders;
  KyrGMTopoUtilities::GetBorderEdges(candidate, borders);
  for (int i = 0; i < borders.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(borders.Get(i));
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    bounded.RemoveDuplicates();
    if (bounded.Size() != 2) {
      edges.RemoveAll();
      DeleteTable(table);
      return false;
    }
    table->Insert(edge, new KyrListPtrKyrFace(bounded));
    edges.Append(edge);
  }
  return true;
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
