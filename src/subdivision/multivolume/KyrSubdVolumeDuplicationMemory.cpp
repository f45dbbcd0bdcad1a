// The volume duplication memory of a boolean run: the table from every model volume of the run
// to the operand's original volume, its life in the session parameters, and its lookups.

#include "KyrSubdVolumeDuplicationMemory.h"

#include <new>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"

namespace {

// Maps model volumes to their originals in a table that stays flat: each value is the original
// itself, never an intermediate duplicate, so GetOriginalVolume needs no chain of lookups. Create
// puts the memory in the session parameters, and Fill must run once before RecordDuplication,
// Transfer or GetOriginalVolume, which raise the internal error without a table. RecordDuplication
// and Transfer then add keys while copying existing values. Delete ends the memory and frees its
// slot for another Create.
KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

KyrVqVolume* RequiredVolumeOf(KyrCell* cell) {
  // A null cell and a cell with no model volume end alike in the error, so Transfer never handles
  // a null key.
  KyrVqVolume* volume = cell ? KyrOrxTopologyImpl::GetImplementVqVolume(cell) : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume;
}

}  // namespace

KyrSubdVolumeDuplicationMemory::~KyrSubdVolumeDuplicationMemory() {
  if (table_) table_->RemoveAll();
  delete table_;
}

KyrSubdVolumeDuplicationMemory* KyrSubdVolumeDuplicationMemory::Create() {
  KyrSubdParameters* parameters = RequiredParameters();
  // Overwriting a filled slot would lose the pointer through which Delete reaches the earlier
  // memory, so a second Create without a Delete raises.
  if (parameters->_VolumeDuplicationMemory) KyrSubdBlockThrowInternalError();
  auto* memory = new (std::nothrow) KyrSubdVolumeDuplicationMemory();
  parameters->_VolumeDuplicationMemory = memory;
  return memory;
}

void KyrSubdVolumeDuplicationMemory::Delete() {
  KyrSubdParameters* parameters = RequiredParameters();
  KyrSubdVolumeDuplicationMemory* memory = parameters->_VolumeDuplicationMemory;
  if (!memory) return;
  // Cleared before the delete, so GetCurrent cannot answer a memory under destruction.
  parameters->_VolumeDuplicationMemory = nullptr;
  delete memory;
}

KyrSubdVolumeDuplicationMemory* KyrSubdVolumeDuplicationMemory::GetCurrent() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_VolumeDuplicationMemory : nullptr;
}

void KyrSubdVolumeDuplicationMemory::Fill(const KyrListPtrKyrBody& bodies) {
  if (table_) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqVolume*> volumes;
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    if (!body) continue;
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 3);
    for (int j = 1; j <= cells.Size(); ++j) {
      KyrCell* cell = cells[j];
      if (!cell) continue;
      if (KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(cell))
        volumes.push_back(volume);
    }
  }
  // The volumes are gathered first because the size given to the table comes from their number: 12
  // volumes give 60.
  table_ = new KyrOrxHashTableWithAssoc(5 * static_cast<int>(volumes.size()));
  for (KyrVqVolume* volume : volumes) table_->Insert(volume, volume);
}

void KyrSubdVolumeDuplicationMemory::RecordDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  if (!table_ || !duplicator) KyrSubdBlockThrowInternalError();
  // Noted first, inserted after the walk: the table never changes under its own walk.
  std::vector<std::pair<void*, void*>> noted;
  for (int i = 0; i < table_->Size(); ++i) {
    auto* key = static_cast<KyrVqVolume*>(table_->GetKey(i));
    void* original = table_->GetAssoc(i);
    if (!key || !original) KyrSubdBlockThrowInternalError();
    KyrVqTopology* image = duplicator->FindNext(key);
    if (!image) KyrSubdBlockThrowInternalError();
    // An image equal to its key is already in the table with its original.
    if (image != key) noted.emplace_back(image, original);
  }
  // If the original has a duplicate as image, and a later duplicator maps that duplicate to a
  // second one, the second is stored with the original too, because the value noted is the
  // original and not the key.
  for (const auto& [image, original] : noted) table_->Insert(image, original);
}

void KyrSubdVolumeDuplicationMemory::Transfer(KyrCell* oldCell, KyrCell* newCell) {
  if (!oldCell || !newCell) KyrSubdBlockThrowInternalError();
  KyrVqVolume* oldVolume = RequiredVolumeOf(oldCell);
  KyrVqVolume* newVolume = RequiredVolumeOf(newCell);
  if (!table_ || !table_->Locate(oldVolume)) KyrSubdBlockThrowInternalError();
  // The old key keeps its entry next to the new one.
  table_->Insert(newVolume, table_->LocateAssoc(oldVolume));
}

KyrSubdVolume* KyrSubdVolumeDuplicationMemory::GetOriginalVolume(KyrSubdVolume* volume) const {
  if (!KyrSubdOccurence::IsLive(volume) || !table_) KyrSubdBlockThrowInternalError();
  KyrVqVolume* model = volume->GetVqVolume();
  if (!model || !table_->Locate(model)) KyrSubdBlockThrowInternalError();
  auto* original = static_cast<KyrVqVolume*>(table_->LocateAssoc(model));
  return original ? original->GetSubdVolume() : nullptr;
}
