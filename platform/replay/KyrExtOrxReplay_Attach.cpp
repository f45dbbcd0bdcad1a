/*
 * Makes replays, finds them again from the objects they serve, and turns a stream or a live
 * operator into a replay. Three process-wide tables map the address of a container, stream or
 * operator to its replay, and one mutex guards them all. Loading reads a record into a newly
 * created replay; duplicating writes an operator to bytes in memory and then loads those bytes the
 * same way. Both give null on failure, and otherwise a replay whose reference passes to the
 * caller.
 */
#include <exception>
#include <map>
#include <mutex>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrICreateInstance.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"

namespace {
// Attachments of replays to containers and to streams, keyed by the address of the holder.
// They are not counted: a replay removes its own when it closes.
struct Attachments {
  std::mutex mutex;
  std::map<const void*, KyrExtOrxReplay*> containers;
  std::map<const void*, KyrExtOrxReplay*> streams;
  std::map<const void*, KyrExtOrxReplay*> operators;
};
Attachments& TheAttachments() {
  // The object is never deleted, so a replay that closes during static destruction at exit still
  // finds the mutex and the tables.
  static auto* attachments = new Attachments;  // lives until the process ends
  return *attachments;
}

// `table` must be one of the three in TheAttachments, since those are what the mutex guards. The
// lock ends with the lookup, and the pointer comes back with no reference added.
KyrExtOrxReplay* FindIn(std::map<const void*, KyrExtOrxReplay*>& table, const void* key) {
  std::lock_guard<std::mutex> lock(TheAttachments().mutex);
  auto it = table.find(key);
  return it == table.end() ? nullptr : it->second;
}

void SetIn(std::map<const void*, KyrExtOrxReplay*>& table, const void* key,
           KyrExtOrxReplay* replay) {
  std::lock_guard<std::mutex> lock(TheAttachments().mutex);
  // A null replay removes the entry instead of storing null. A scope that saved a null previous
  // replay can therefore restore it with the same call and leave no entry behind.
  if (replay)
    table[key] = replay;
  else
    table.erase(key);
}

// Whether `implementation` is the companion of a class of replay extensions: the binding of a
// class to KyrICreateInstance whose extended class derives from KyrExtOrxReplay.
bool CreatesReplays(const KyrMetaClass* implementation) {
  if (!implementation) return false;
  const KyrMetaClass* extended = KyrMetaClassFind(implementation->GetExtendedName());
  return extended && extended->IsAKindOf("KyrExtOrxReplay");
}

void ReportUnreadable(const char* what, const char* reason) {
  KyrOrxOutput::GetErr() << "OrxReplay: " << what << ": " << reason << "\n";
}
}  // namespace

KyrExtOrxReplay* KyrExtOrxReplay::GetExtOrxReplay(const KyrOrxContainer* container) {
  return container ? FindIn(TheAttachments().containers, container) : nullptr;
}

void KyrExtOrxReplay::SetExtOrxReplay(KyrOrxContainer* container, KyrExtOrxReplay* replay) {
  if (container) SetIn(TheAttachments().containers, container, replay);
}

KyrExtOrxReplay* KyrExtOrxReplay::GetStreamReplay(const KyrOrxStream& stream) {
  return FindIn(TheAttachments().streams, &stream);
}

void KyrExtOrxReplay::SetStreamReplay(KyrOrxStream& stream, KyrExtOrxReplay* replay) {
  SetIn(TheAttachments().streams, &stream, replay);
}

KyrExtOrxReplay* KyrExtOrxReplay::GetReplayOfOperator(const KyrOrxOperator* op) {
  return op ? FindIn(TheAttachments().operators, op) : nullptr;
}

void KyrExtOrxReplay::AttachOperator(const KyrOrxOperator* op, KyrExtOrxReplay* replay) {
  if (op) SetIn(TheAttachments().operators, op, replay);
}

void KyrExtOrxReplay::DetachEverywhere(const KyrExtOrxReplay* replay) {
  Attachments& attachments = TheAttachments();
  std::lock_guard<std::mutex> lock(attachments.mutex);
  // The tables are keyed by holder, so finding a replay means walking them: one attached to a
  // container and two streams loses three entries here. The loop erases directly because SetIn
  // would lock the same non-recursive mutex again.
  for (auto* table : {&attachments.containers, &attachments.streams, &attachments.operators}) {
    for (auto it = table->begin(); it != table->end();) {
      if (it->second == replay)
        it = table->erase(it);
      else
        ++it;
    }
  }
}

// The object model holds the companion class that creates the library's replay objects (its
// stream factory); the platform alone makes plain replays.
KyrExtOrxReplay* KyrExtOrxReplay::CreateReplay() {
  const KyrMetaClass* createInstance = KyrOrxPlatformMetaObject("KyrICreateInstance");
  std::vector<KyrObjectModel::Binding> bindings = KyrObjectModel::Bindings();
  for (const KyrObjectModel::Binding& binding : bindings) {
    if (binding.itf != createInstance || !binding.creation) continue;
    if (!CreatesReplays(binding.implementation)) continue;
    KyrBaseUnknown* tie = binding.creation(nullptr, nullptr);
    if (!tie) continue;
    void* itf = nullptr;
    KyrExtOrxReplay* replay = nullptr;
    if (tie->QueryInterface(KyrICreateInstance::ClassIID(), &itf) == KYR_S_OK && itf) {
      auto* creator = static_cast<KyrICreateInstance*>(itf);
      void* made = nullptr;
      creator->CreateInstance(&made);
      replay = static_cast<KyrExtOrxReplay*>(made);
      // Two references are given back, the interface's here and the tie's below, whether or not a
      // replay was made.
      creator->Release();
    }
    tie->Release();
    // A companion that yields nothing does not end the search. The first replay made wins, so the
    // order of the bindings decides between several companions.
    if (replay) return replay;
  }
  return new (std::nothrow) KyrExtOrxReplay();
}

KyrIOrxStreamFactory* KyrExtOrxReplay::GetStreamFactoryInterface(KyrExtOrxReplay* replay) {
  if (!replay) return nullptr;
  KyrTieCreationFunction creation = KyrObjectModel::FindCreation(
      replay->GetMetaObject(), KyrOrxPlatformMetaObject("KyrIOrxStreamFactory"));
  if (!creation) return nullptr;
  KyrBaseUnknown* tie = creation(replay, nullptr);
  if (!tie) return nullptr;
  void* itf = nullptr;
  const long status = tie->QueryInterface(KyrIOrxStreamFactory::ClassIID(), &itf);
  // Released before the status is tested, so both outcomes let the tie go. On success the
  // interface keeps the reference QueryInterface took, which the caller must release.
  tie->Release();
  return status == KYR_S_OK ? static_cast<KyrIOrxStreamFactory*>(itf) : nullptr;
}

// A record is outside input: whatever it holds, its reading ends in a replay or in null with
// the reason on the error output, never in an error that leaves this function.
KyrExtOrxReplay* KyrExtOrxReplay::KyrLoadOrxReplay(KyrOrxStream& stream, KyrechAttribute*) {
  KyrExtOrxReplay* replay = CreateReplay();
  if (!replay) return nullptr;
  long status = KYR_E_FAIL;
  try {
    status = replay->ReadOperator(stream);
  } catch (const KyrError& error) {
    ReportUnreadable("the record cannot be read", error.GetText().c_str());
    status = KYR_E_FAIL;
  } catch (const std::exception& error) {
    ReportUnreadable("the record cannot be read", error.what());
    status = KYR_E_FAIL;
  }
  if (Failed(status)) {
    if (status == KYR_E_FAIL && !replay->GetOperator()) {
      const char* id = replay->GetOperatorString();
      ReportUnreadable("no operator loaded from the record", id ? id : "(no identifier)");
    }
    // The attachment tables hold uncounted pointers, so the replay is closed before the release
    // that may destroy it.
    replay->Close();
    replay->Release();
    return nullptr;
  }
  return replay;
}

KyrExtOrxReplay* KyrExtOrxReplay::DuplicateOrxOperator(KyrOrxOperator* op) {
  if (!op) return nullptr;
  // This replay serves only to reach WriteOperator; each path below releases it before the bytes
  // are read back.
  KyrExtOrxReplay* writer = CreateReplay();
  if (!writer) return nullptr;
  std::vector<uint8_t> bytes;
  long status = KYR_E_FAIL;
  try {
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    // Writes the question half only, with no HasOutput flag after it. ReadRecord then finds no
    // bytes left and the copy has no recorded output, even if `op` has already run.
    status = writer->WriteOperator(out, op);
    if (!Failed(status)) bytes = out.EndWrite();
  } catch (const KyrError& error) {
    writer->Release();
    ReportUnreadable("the operator cannot be recorded", error.GetText().c_str());
    return nullptr;
  }
  writer->Release();
  if (Failed(status)) {
    const char* id = op->GetOperatorId();
    ReportUnreadable("the operator cannot be recorded", id ? id : "(no identifier)");
    return nullptr;
  }
  KyrOrxStream in;
  try {
    in.BeginRead(bytes);
  } catch (const KyrError& error) {
    ReportUnreadable("the record cannot be read", error.GetText().c_str());
    return nullptr;
  }
  KyrExtOrxReplay* copy = KyrLoadOrxReplay(in, nullptr);
  // ReadRecord has already tried the factory of the loaded operator, so the source's factory is
  // used only when that gave none.
  if (copy && !copy->GetFactory()) copy->SetFactory(op->GetFactory());
  return copy;
}
