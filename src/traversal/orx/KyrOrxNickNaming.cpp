/*
 * Gives cells nicknames that tie a result back to the operator and the input cells it came from.
 * NickNameOperator names the input bodies first and the result after them, so a cell present in
 * both keeps its input nickname. NickNameBody builds the names and looks for source cells through
 * the tracker, then the journal. New nicknames pass through Unique, so equal ones share one stored
 * object in the service's table.
 */
#include "KyrOrxNickNaming.h"

#include <cstring>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNickName.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTrackData_Owed.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOperator.h"
#include "KyrVqName.h"

namespace {
KyrOrxNickNaming* gService = nullptr;
constexpr int kTableSize = 1024;
constexpr std::size_t kNameBytes = 64;

// The platform name of `object` as it fits the 64-byte name buffer of the service.
std::string CellName(const KyrOrxObject* object) {
  KyrOrxOutput out;
  KyrVqName(out, object, 7);
  std::string name = out.GetText();
  // The last byte is left for the terminator: a name of 64 or more characters is cut to 63, while
  // one of 63 stays whole.
  if (name.size() >= kNameBytes) name.resize(kNameBytes - 1);
  return name;
}

// The bodies of the operator's declared inputs, in order.
KyrListPtrKyrBody InputBodies(KyrExtTopOperator* ext) {
  KyrListPtrKyrBody bodies;
  if (KyrTopCheckJournalData* data = ext ? ext->GetTopCheckJournalData(true) : nullptr) {
    // The copy-mode bodies must come first, because NickNameBody takes the first body of this list
    // as the source body.
    bodies.Append(data->copyModeInputBodies);
    bodies.Append(data->noCopyModeInputBodies);
  }
  return bodies;
}
}  // namespace

extern "C" KyrOrxNickNaming* KyrOrxNickNaming_CREATOR() {
  if (!gService) gService = new KyrOrxNickNaming;
  return gService;
}

KyrOrxNickNaming* KyrOrxNickNaming::Get() { return KyrOrxNickNaming_CREATOR(); }

bool KyrOrxNickNaming::Exists() { return gService != nullptr; }

void DeleteNickNaming() {
  delete gService;
  // Cleared so that Exists answers false and the next request builds a new service; pointers
  // obtained earlier are no longer valid.
  gService = nullptr;
}

KyrOrxNickNaming::~KyrOrxNickNaming() { delete table_; }

KyrOrxNickNames& KyrOrxNickNaming::Table() {
  if (!table_) {
    table_ = new KyrOrxNickNames(kTableSize);
    if (!table_) KYR_THROW(KyrOrxNoMoreMemory());
  }
  return *table_;
}

// Takes over `made` and may delete it, so callers must go on with the returned pointer only.
KyrOrxNickName* KyrOrxNickNaming::Unique(KyrOrxNickName* made) {
  if (KyrOrxNickName* stored = Table().Locate(*made)) {
    delete made;
    return stored;
  }
  Table().Insert(made);
  return made;
}

KyrOrxNickName* KyrOrxNickNaming::GetNickName(KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? KyrOrxNickName::IsNickName(impl) : nullptr;
}

KyrOrxNickName* KyrOrxNickNaming::NickNameObject(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return nullptr;
  KyrOrxNickName* unique = Unique(new KyrOrxNickNameAtomic(nullptr, impl));
  KyrOrxNickName::SetNickName(impl, unique, 0);
  return unique;
}

void KyrOrxNickNaming::NickNameOperator(KyrTopOperator* op) {
  if (!op) return;
  // The input bodies and the result are read below, so an operator that has not fully defined them
  // yet is asked to do so first.
  if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
  KyrExtTopOperator* ext = op->GetTopExtensible(true);
  if (!ext) return;
  for (KyrBody* body : InputBodies(ext)) NickNameBody(op, "Input", body, nullptr);
  if (KyrBody* result = op->GetResult()) NickNameBody(op, "Result", result, op->GetJournal());
}

void KyrOrxNickNaming::NickNameBody(KyrTopOperator* op, const char* label, KyrBody* body,
                                    KyrOrxJournalList* journal) {
  if (!body || !op || !op->GetOperatorId()) return;
  Table();
  KyrOrxNickName* bodyName = GetNickName(body);
  if (!bodyName) bodyName = NickNameObject(body);
  if (!bodyName) return;
  KyrOrxNickName* operatorName = Unique(new KyrOrxNickNameAtomic(op->GetOperatorId(), nullptr));
  const bool isResult = journal || (label && std::strcmp(label, "Result") == 0);

  std::unique_ptr<KyrOrxCellTracker> tracker;
  KyrBody* sourceBody = nullptr;
  KyrExtTopOperator* ext = op->GetTopExtensible(false);
  // The tracker needs the journal too: a body labelled "Result" without one gets compound
  // nicknames but no sources.
  if (op->IsCellTrackerEnable() && isResult && journal) {
    tracker.reset(KyrOrxTrackDataOwed::CreateNickNamingTracker(
        op->GetSoftwareConfiguration(), ext && ext->IsJournalComplet(), op->GetOperatorId()));
    if (tracker) {
      tracker->AddOutputBody(body, journal);
      KyrListPtrKyrBody inputs = InputBodies(ext);
      if (inputs.Size() > 0) sourceBody = inputs[1];
    }
  }

  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
    // A cell already named is skipped, so a second pass over the same body leaves its nicknames
    // and associations as they are.
    if (!impl || KyrOrxNickName::IsNickName(impl)) continue;
    if (!isResult) {
      NickNameObject(cell);
      continue;
    }
    KyrOrxNickName* cellName = Unique(new KyrOrxNickNameAtomic(CellName(impl).c_str(), nullptr));
    KyrOrxNickName* compound =
        Unique(new KyrOrxNickNameCompound({cellName, operatorName, bodyName}));
    KyrOrxNickName::SetNickName(impl, compound, 1);
    if (tracker && sourceBody) {
      KyrListPtrKyrCell sources;
      // A negative answer or an empty list means the tracker gave no source, and the journal is
      // tried instead.
      if (tracker->GetSource(cell, sourceBody, body, sources) >= 0 && sources.Size() > 0) {
        for (KyrCell* source : sources)
          if (source && source->GetImpl() != impl) compound->AddAssociated(source->GetImpl());
        continue;
      }
    }
    if (!journal) continue;
    KyrListPtrKyrIOrxObject firsts;
    journal->FindFirsts(cell, firsts);
    // When the first entry is the cell itself, the journal gives no source: firsts {cell, X}
    // associates nothing, while {X, cell, Y} associates X and Y.
    if (firsts.Size() == 0 || (firsts[1] && firsts[1]->GetImpl() == impl)) continue;
    for (KyrIOrxObject* first : firsts) {
      KyrOrxObject* firstImpl = first ? first->GetImpl() : nullptr;
      if (firstImpl && firstImpl != impl) compound->AddAssociated(firstImpl);
    }
  }
}
