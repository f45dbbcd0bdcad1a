/*
 * Finds the edges where a bone touches its supports and swaps the context of a contextual
 * manifold. Cell manifolds are first flattened into faces, then each bone face is paired with each
 * support face and their common border edges are collected. The configuration is only held, by a
 * reference taken at construction and released at destruction.
 */
#include "KyrGMLiveBoneUtilities.h"

#include "KyrBoneManifold.h"
#include "KyrCell.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"

namespace {
// Cells that are not faces are dropped by the cast, and repeated faces are kept; GetBoneTracks
// copes with them by checking each edge.
void FacesOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      if (auto* face = dynamic_cast<KyrFace*>(cells[j])) faces.Append(face);
    }
  }
}
}  // namespace

KyrGMLiveBoneUtilities::KyrGMLiveBoneUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveBoneUtilities::~KyrGMLiveBoneUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

void KyrGMLiveBoneUtilities::GetBoneTracks(KyrBoneManifold* bone, KyrListPtrKyrEdge tracks[2]) {
  if (!bone) return;
  KyrListPtrKyrCellManifold own, contexts[2];
  bone->GetCellManifolds(own);
  bone->GetContexts(contexts);
  KyrListPtrKyrFace ribbon;
  FacesOf(own, ribbon);
  for (int side = 0; side < 2; ++side) {
    KyrListPtrKyrFace supports;
    FacesOf(contexts[side], supports);
    for (int i = 1; i <= ribbon.Size(); ++i) {
      for (int j = 1; j <= supports.Size(); ++j) {
        // A face listed both in the bone and in its support has no border with itself to report.
        if (!ribbon[i] || !supports[j] || ribbon[i] == supports[j]) continue;
        KyrListPtrKyrCell cells;
        TopologicalBasic::GetCommonBorderCells(ribbon[i], supports[j], 1, cells);
        for (int k = 1; k <= cells.Size(); ++k) {
          auto* edge = dynamic_cast<KyrEdge*>(cells[k]);
          // The lookup covers whatever the caller left in `tracks`, which is not cleared here.
          if (edge && tracks[side].Locate(edge) == 0) tracks[side].Append(edge);
        }
      }
    }
  }
}

void KyrGMLiveBoneUtilities::ChangeDRepContext(KyrContextualManifold* manifold,
                                               const KyrListPtrKyrCellManifold& manifolds,
                                               const KyrRawCollint& sides) {
  if (!manifold) return;
  auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(manifold->GetImpl());
  if (impl) impl->SetContextManifolds(sides, manifolds);
}
