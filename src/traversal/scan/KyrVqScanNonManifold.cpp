/*
 * Gathers the non-manifold records of a walk in one reference-counted set.
 */
#include "KyrVqScanNonManifold.h"

#include "KyrVqTopology.h"
#include "KyrechAttribute.h"
#include "KyrechSet.h"

KYR_DEFINE_POOL(KyrVqScanNonManifold, kyrorxPoolTEMP, 3)

KyrVqScanNonManifold::KyrVqScanNonManifold() = default;

KyrVqScanNonManifold::~KyrVqScanNonManifold() {
  // A caller that wants the set beyond the scanner's life needs its own reference before this
  // release.
  if (set_) set_->Release();
  set_ = nullptr;
}

const char* KyrVqScanNonManifold::IsA() const { return "KyrVqScanNonManifold"; }

void KyrVqScanNonManifold::AddNonManiFold(KyrVqTopology* topology, KyrechAttribute* record) {
  if (!topology || !record || !topology->GetInterface()) return;
  if (!set_) set_ = new KyrechSet("NonManiFoldSet");
  set_->Add(record);
}
