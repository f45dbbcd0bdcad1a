// The platform's incremental save of a container and its check after a run.
//
// A save writes the closure of its roots as a whole stream marked incremental, so that the
// writers of the model may lay their records out against the objects of an earlier save (a shell
// as blocks of its old shell's faces). The objects a save holds are marked as belonging to it:
// their dynamic objects track differences, which makes the model mark them modified when a run
// changes them. The check after a run trusts that mark: an object of the last save that is not
// marked modified must still write the record it wrote then, for an incremental save would not
// write it again.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxIncrementalStreamLocalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxRecordsByTag.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"

namespace {

constexpr unsigned kBodyType = 0x8000004u;

std::vector<std::string>& Differences() {
  static std::vector<std::string> differences;
  return differences;
}
int sIncrementalChecks = 0;

int StreamLevelOf(int level) {
  if (level == KyrOrxDebug::kIncrementalSavedPartLevel || level <= 0 ||
      level > kKyrOrxCurrentVersionLevel)
    return KyrOrxStreamVersionOfKyrPartSaved();
  return level;
}

std::vector<KyrOrxObject*> BodiesOf(const KyrOrxContainer& container) {
  std::vector<KyrOrxObject*> bodies;
  for (KyrOrxObject* object = container.First(); object; object = container.Next(object))
    if (object->IsATypeOf(kBodyType) && !object->IsBeingRemoved()) bodies.push_back(object);
  return bodies;
}

// Writes the closure of `roots` into `stream` as an incremental save holding `global`.
std::vector<uint8_t> WriteIncremental(KyrOrxStream& stream, const std::vector<KyrOrxObject*>& roots,
                                      int level, KyrOrxIncrementalStreamGlobalData* global) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  stream.BeginWrite(level, 0);
  impl->SetIncrementalSave(true, global);
  try {
    stream.WriteObjects(roots);
  } catch (...) {
    impl->SetIncrementalSave(false, nullptr);
    throw;
  }
  impl->SetIncrementalSave(false, nullptr);
  return stream.EndWrite();
}

// Reads `bytes` into `scratch`; false when the read fails or its readers told a loss.
bool ReadBack(const std::vector<uint8_t>& bytes, KyrGeoFactory& scratch) {
  const long nullsBefore = KyrOrxnullHooks::Count();
  try {
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.ReadObjects(scratch);
    if (in.GetImpl()->GetDroppedLinkCount() != 0) return false;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
  return KyrOrxnullHooks::Count() == nullsBefore;
}

// Marks `object` as held by the last save: its dynamic object tracks differences and it is not
// modified since.
void MarkSaved(KyrOrxObject* object) {
  if (!object->GetDynObject()) object->CreateDynObject();
  if (KyrOrxDynObject* dyn = object->GetDynObject())
    dyn->SetFlags(dyn->GetFlags() | KyrOrxDynObject::kDifferenceTracking);
  object->ClearStateBits(KyrOrxObject::kModified);
}

// The objects of `saved` (read back from the last save) that `live` still holds under their tags,
// of the same class, not being removed and not marked modified.
std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>> UnmodifiedCounterparts(
    const KyrGeoFactory& saved, const KyrOrxContainer& live) {
  std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>> pairs;
  for (KyrOrxObject* old = saved.First(); old; old = saved.Next(old)) {
    KyrOrxObject* now = live.FindObjectFromTag(old->GetTag());
    if (!now || now->IsBeingRemoved() || now->HasStateBits(KyrOrxObject::kModified)) continue;
    if (now->GetType() != old->GetType()) continue;
    pairs.emplace_back(old, now);
  }
  return pairs;
}

}  // namespace

int KyrOrxDebug::OrxIncrementalSaveContainer(KyrOrxContainer* container, KyrOrxStream* stream,
                                             int level) {
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Of(container);
  if (!container || !stream || !global) return kIncrementalNotStarted;
  std::vector<KyrOrxObject*> roots;
  if (const KyrOrxIncrementalStreamLocalData* local =
          KyrOrxIncrementalStreamLocalData::Of(stream->GetImpl()))
    roots = local->GetIncrementalFederators();
  if (roots.empty()) roots = BodiesOf(*container);
  if (roots.empty()) return kIncrementalNothingToSave;
  std::vector<uint8_t> bytes;
  try {
    bytes = WriteIncremental(*stream, roots, StreamLevelOf(level), global);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kIncrementalStreamFailed;
  }
  KyrGeoFactory scratch;
  const bool read = ReadBack(bytes, scratch);
  std::vector<int> tags;
  for (KyrOrxObject* object = scratch.First(); object; object = scratch.Next(object))
    tags.push_back(object->GetTag());
  scratch.Close();
  if (!read) return kIncrementalStreamFailed;
  for (int tag : tags)
    if (KyrOrxObject* object = container->FindObjectFromTag(tag)) MarkSaved(object);
  global->SetLastSave(std::move(bytes));
  global->SetNumberOfIncrementalSave(global->GetNumberOfIncrementalSave() + 1);
  return kIncrementalDone;
}

int KyrOrxDebug::CheckIncrementalStream(KyrGeoFactory* factory, const char*) {
  ++sIncrementalChecks;
  Differences().clear();
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Of(factory);
  if (!factory || !global || global->GetLastSave().empty()) return kIncrementalNotStarted;
  const int level = KyrOrxStreamVersionOfKyrPartSaved();
  KyrGeoFactory scratch;
  int status = kIncrementalDone;
  try {
    if (!ReadBack(global->GetLastSave(), scratch)) {
      status = kIncrementalStreamFailed;
    } else {
      const auto pairs = UnmodifiedCounterparts(scratch, *factory);
      std::vector<KyrOrxObject*> olds;
      std::vector<KyrOrxObject*> nows;
      for (const auto& [old, now] : pairs) {
        olds.push_back(old);
        nows.push_back(now);
      }
      const auto oldRecords = KyrOrxRecordsByTag(olds, level);
      const auto newRecords = KyrOrxRecordsByTag(nows, level);
      for (KyrOrxObject* old : olds) {
        const auto a = oldRecords.find(old->GetTag());
        const auto b = newRecords.find(old->GetTag());
        const bool same = (a == oldRecords.end()) == (b == newRecords.end()) &&
                          (a == oldRecords.end() || a->second == b->second);
        if (!same) Differences().emplace_back(old->IsA() ? old->IsA() : "");
      }
      if (!Differences().empty()) status = kIncrementalUnrecordedChange;
    }
    if (status == kIncrementalDone) {
      std::vector<KyrOrxObject*> roots;
      for (int tag : global->GetFederatorTags()) {
        KyrOrxObject* object = factory->FindObjectFromTag(tag);
        if (object && !object->IsBeingRemoved()) roots.push_back(object);
      }
      if (!roots.empty()) {
        KyrOrxStream out;
        const std::vector<uint8_t> run = WriteIncremental(out, roots, level, global);
        if (!ReadBack(run, scratch)) status = kIncrementalStreamFailed;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      scratch.Close();
      throw;
    }
    error.Flush();
    status = kIncrementalStreamFailed;
  }
  scratch.Close();
  return status;
}

const std::vector<std::string>& KyrOrxDebug::GetIncrementalCheckDifferences() {
  return Differences();
}

int KyrOrxDebug::GetIncrementalCheckCount() { return sIncrementalChecks; }
