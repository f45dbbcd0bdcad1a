// The map of volumes that answer in place of others during a run.

#include "KyrSubdVolumeSubstitutionMap.h"

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

namespace {

// Keeps a table from one model volume to another and makes it reachable through the session
// parameters for as long as the map lives. The constructor stores the map there and the destructor
// withdraws it; each looks the parameters up again, because the session may have ended in between.
KyrSubdParameters* CurrentParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

}  // namespace

KyrSubdVolumeSubstitutionMap::KyrSubdVolumeSubstitutionMap()
    : table_(new KyrOrxHashTableWithAssoc()) {
  KyrSubdParameters* parameters = CurrentParameters();
  if (!parameters) {
    // A destructor does not run for an object whose constructor throws, so the table is freed
    // here.
    delete table_;
    table_ = nullptr;
    KyrSubdBlockThrowInternalError();
  }
  parameters->_VolumeSubstitutionMap = this;
}

KyrSubdVolumeSubstitutionMap::~KyrSubdVolumeSubstitutionMap() {
  if (KyrSubdParameters* parameters = CurrentParameters())
    if (parameters->_VolumeSubstitutionMap == this) parameters->_VolumeSubstitutionMap = nullptr;
  if (table_) table_->RemoveAll();
  delete table_;
}

int KyrSubdVolumeSubstitutionMap::Substitute(KyrVqVolume* replaced, KyrVqVolume* substitute) {
  return table_->Insert(replaced, substitute);
}

KyrSubdVolume* KyrSubdVolumeSubstitutionMap::GetSubstitute(KyrSubdVolume* volume) const {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
  KyrVqVolume* cell = volume->GetVqVolume();
  // Locate tells a volume that was never recorded, which raises, from one recorded with a null
  // substitute, which answers null.
  if (!cell || !table_->Locate(cell)) KyrSubdBlockThrowInternalError();
  auto* substitute = static_cast<KyrVqVolume*>(table_->LocateAssoc(cell));
  return substitute ? substitute->GetSubdVolume() : nullptr;
}
