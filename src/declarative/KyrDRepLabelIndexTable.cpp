#include "KyrDRepLabelIndexTable.h"

#include <cstdint>
#include <functional>

#include "KyrCloneManager.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrListPtrOf.h"
#include "KyrManifoldParamOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

std::string TextOf(const KyrDRepName* name) {
  return name && name->GetUuid() ? name->GetNameStr() : std::string();
}

// Takes a reference on each identifier of `from` appended to `to`.
void AppendHeld(const KyrListPtrKyrManifoldParamId& from, KyrListPtrKyrManifoldParamId& to) {
  for (KyrManifoldParamId* identifier : from) {
    if (identifier) identifier->AddRef();
    to.Append(identifier);
  }
}
}  // namespace

// ---- Name tables.

int KyrDRepLabelIndexTable::NameTable::Find(const KyrDRepName* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (COMPARE_Function(entries[i].first, name) == 0) return static_cast<int>(i);
  return -1;
}

int KyrDRepLabelIndexTable::NameTable::Insert(KyrDRepName* name, KyrManifold* manifold) {
  if (!name || Find(name) >= 0) return 0;
  entries.emplace_back(name, manifold);
  return 1;
}

int KyrDRepLabelIndexTable::NameTable::Remove(const KyrDRepName* name) {
  const int at = Find(name);
  if (at < 0) return 0;
  entries.erase(entries.begin() + at);
  return 1;
}

// ---- Life.

KyrDRepLabelIndexTable::KyrDRepLabelIndexTable(KyrBody*)
    : KyrOrxStreamAttribute("KyrDRepLabelIndexTable"), published_(50) {}

KyrDRepLabelIndexTable::KyrDRepLabelIndexTable()
    : KyrOrxStreamAttribute("KyrDRepLabelIndexTable") {}

KyrDRepLabelIndexTable::KyrDRepLabelIndexTable(const KyrDRepLabelIndexTable& other)
    : KyrOrxStreamAttribute("KyrDRepLabelIndexTable") {
  CopyFrom(other);
}

KyrDRepLabelIndexTable& KyrDRepLabelIndexTable::operator=(const KyrDRepLabelIndexTable& other) {
  if (this == &other) return *this;
  ReleaseAll();
  CopyFrom(other);
  return *this;
}

KyrDRepLabelIndexTable::~KyrDRepLabelIndexTable() { ReleaseAll(); }

void KyrDRepLabelIndexTable::CopyFrom(const KyrDRepLabelIndexTable& other) {
  buffer_ = other.buffer_;
  saved_ = other.saved_;
  for (auto& entry : buffer_.entries) entry.first->AddRef();
  for (auto& entry : saved_.entries) entry.first->AddRef();
  for (int i = 0; i < other.published_.Size(); ++i) {
    auto* list = new KyrListPtrKyrManifoldParamId;
    AppendHeld(*static_cast<KyrListPtrKyrManifoldParamId*>(other.published_.GetAssoc(i)), *list);
    published_.Insert(other.published_.GetKey(i), list);
  }
}

void KyrDRepLabelIndexTable::ReleaseAll() {
  for (auto& entry : buffer_.entries) entry.first->Release();
  for (auto& entry : saved_.entries) entry.first->Release();
  buffer_.entries.clear();
  saved_.entries.clear();
  for (int i = 0; i < published_.Size(); ++i) {
    auto* list = static_cast<KyrListPtrKyrManifoldParamId*>(published_.GetAssoc(i));
    for (KyrManifoldParamId* identifier : *list)
      if (identifier) identifier->Release();
    delete list;
  }
  published_.RemoveAll();
}

// ---- Identity.

short KyrDRepLabelIndexTable::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDRepLabelIndexTable", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrDRepLabelIndexTable::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDRepLabelIndexTable::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepLabelIndexTable::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDRepLabelIndexTable::CreateAttribute() { return new KyrDRepLabelIndexTable; }

unsigned long KyrDRepLabelIndexTable::HKEY_Function(const KyrDRepName* name) {
  if (!name) return 0;
  return static_cast<unsigned long>(std::hash<std::string>{}(TextOf(name)));
}

int KyrDRepLabelIndexTable::COMPARE_Function(const KyrDRepName* a, const KyrDRepName* b) {
  if (a == b) return 0;
  if (!a || !b) return 1;
  return TextOf(a) == TextOf(b) ? 0 : 1;
}

// ---- Filing.

KyrListPtrKyrManifoldParamId* KyrDRepLabelIndexTable::ListOf(KyrManifold* manifold) const {
  return static_cast<KyrListPtrKyrManifoldParamId*>(published_.LocateAssoc(manifold));
}

int KyrDRepLabelIndexTable::AddToBuffer(KyrDRepName* name, KyrManifold* manifold) {
  if (!name || !manifold) return 0;
  if (!manifold->HasDRepName())
    KyrDRepName::PutCopyOn(*name, manifold->GetImplementation());
  const int added = buffer_.Insert(name, manifold);
  if (added) name->AddRef();
  return added;
}

int KyrDRepLabelIndexTable::AddToBuffer(const KyrDRepLabel* label, KyrManifold* manifold) {
  const KyrDRepLabelOrx* own = label ? label->GetDRepLabelOrx() : nullptr;
  return AddToBuffer(own ? own->GetName() : nullptr, manifold);
}

int KyrDRepLabelIndexTable::AddSave(KyrDRepName* name, KyrManifold* manifold,
                                    const KyrListPtrKyrManifoldParamId& identifiers) {
  if (!name || !manifold) return 0;
  const int added = saved_.Insert(name, manifold);
  if (added) name->AddRef();
  KyrListPtrKyrManifoldParamId* list = ListOf(manifold);
  const bool made = list == nullptr;
  if (made) list = new KyrListPtrKyrManifoldParamId;
  for (KyrManifoldParamId* identifier : identifiers) {
    if (!identifier) continue;
    bool add = true;
    for (int i = list->Size(); i >= 1; --i) {
      KyrManifoldParamId* entry = (*list)[i];
      if (identifier->GetAsNullManifoldParam() && entry && entry->GetAsNullManifoldParam()) {
        add = false;
        break;
      }
      if (entry && entry->GetKey() == identifier->GetKey()) {
        entry->Release();
        list->RemovePosition(i);
        break;
      }
    }
    if (add) {
      identifier->AddRef();
      list->Append(identifier);
    }
  }
  if (made) published_.Insert(manifold, list);
  AddToBuffer(name, manifold);
  return added;
}

int KyrDRepLabelIndexTable::RemoveSave(const KyrDRepName* name, const KyrRawCollint& keys) {
  if (!name) return 0;
  KyrManifold* manifold = GetManifold(name);
  if (KyrListPtrKyrManifoldParamId* list = manifold ? ListOf(manifold) : nullptr) {
    for (int i = list->Size(); i >= 1; --i) {
      KyrManifoldParamId* entry = (*list)[i];
      if (entry && !entry->GetAsNullManifoldParam() && keys.Locate(entry->GetKey()) != 0) {
        entry->Release();
        list->RemovePosition(i);
      }
    }
    if (list->Size() > 0) return 0;
    if (!published_.Remove(manifold)) return 0;
    delete list;
  }
  const int at = saved_.Find(name);
  if (at < 0) return 0;
  KyrDRepName* held = saved_.entries[static_cast<size_t>(at)].first;
  saved_.entries.erase(saved_.entries.begin() + at);
  held->Release();
  return 1;
}

void KyrDRepLabelIndexTable::ForgetManifold(KyrManifold* manifold) {
  if (!manifold) return;
  for (NameTable* table : {&buffer_, &saved_}) {
    auto& entries = table->entries;
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second != manifold) {
        ++it;
        continue;
      }
      it->first->Release();
      it = entries.erase(it);
    }
  }
  if (KyrListPtrKyrManifoldParamId* list = ListOf(manifold)) {
    for (KyrManifoldParamId* identifier : *list)
      if (identifier) identifier->Release();
    published_.Remove(manifold);
    delete list;
  }
}

// ---- Queries.

KyrManifold* KyrDRepLabelIndexTable::GetManifold(const KyrDRepName* name) const {
  const int at = buffer_.Find(name);
  return at < 0 ? nullptr : buffer_.entries[static_cast<size_t>(at)].second;
}

long KyrDRepLabelIndexTable::IsPublished(KyrManifold* manifold,
                                         KyrListPtrKyrManifoldParamId* identifiers) const {
  if (!manifold) return KYR_E_FAIL;
  if (!published_.Locate(manifold)) return 1;
  if (identifiers) identifiers->Append(*ListOf(manifold));
  return KYR_S_OK;
}

KyrManifold* KyrDRepLabelIndexTable::IsPublished(const KyrDRepName* name,
                                                 KyrListPtrKyrManifoldParamId* identifiers) const {
  const int at = saved_.Find(name);
  if (at < 0) return nullptr;
  KyrManifold* manifold = saved_.entries[static_cast<size_t>(at)].second;
  if (identifiers)
    if (KyrListPtrKyrManifoldParamId* list = ListOf(manifold)) identifiers->Append(*list);
  return manifold;
}

void KyrDRepLabelIndexTable::GetManifoldWithPersistentName(KyrOrxObjectHashTable& manifolds) const {
  for (const auto& entry : saved_.entries)
    if (entry.second) manifolds.Insert(entry.second->GetImplementation());
}

void KyrDRepLabelIndexTable::GetPublishedManifoldList(KyrOrxObjectHashTable& manifolds,
                                                      bool realParametersOnly) const {
  for (int i = 0; i < published_.Size(); ++i) {
    auto* manifold = static_cast<KyrManifold*>(published_.GetKey(i));
    auto* list = static_cast<KyrListPtrKyrManifoldParamId*>(published_.GetAssoc(i));
    bool keep = true;
    if (realParametersOnly && list) {
      keep = false;
      for (KyrManifoldParamId* identifier : *list)
        if (identifier && !identifier->GetAsNullManifoldParam()) keep = true;
    }
    if (keep) manifolds.Insert(manifold->GetImplementation());
  }
}

long KyrDRepLabelIndexTable::DuplicateTableInto(KyrCloneManager* manager,
                                                KyrDRepLabelIndexTable* target) const {
  if (!target) return KYR_E_FAIL;
  for (const auto& entry : saved_.entries) {
    if (!entry.first || !entry.second) return KYR_E_FAIL;
    KyrManifold* image = entry.second;
    if (manager) {
      auto* clone = dynamic_cast<KyrDeclarativeManifold*>(manager->ReadImage(entry.second));
      if (clone) image = clone;
    }
    KyrListPtrKyrManifoldParamId identifiers;
    if (KyrListPtrKyrManifoldParamId* list = ListOf(entry.second)) identifiers = *list;
    target->AddSave(entry.first, image, identifiers);
  }
  return KYR_S_OK;
}

// ---- Texts and records.

void KyrDRepLabelIndexTable::Dump(KyrOrxOutput& out) const {
  out << "=======================================\n";
  out << "|        KyrDRepLabelIndexTable       |\n";
  out << "=======================================\n";
  for (const auto& entry : buffer_.entries) {
    if (!entry.first || !entry.second) continue;
    out << "+ ";
    entry.first->Dump(out);
    out << " --> " << entry.second->GetPersistentTag() << "\n";
  }
}

void KyrDRepLabelIndexTable::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(2, "LabelIndexTable");
  stream.WriteLong(static_cast<int32_t>(saved_.entries.size()), "");
  for (const auto& entry : saved_.entries) {
    entry.first->Stream(stream);
    stream.WriteULong(static_cast<uint32_t>(entry.second->GetPersistentTag()), "");
    KyrListPtrKyrManifoldParamId* list = ListOf(entry.second);
    stream.WriteLong(list ? list->Size() : 0, "");
    if (list)
      for (KyrManifoldParamId* identifier : *list) identifier->Stream(stream);
  }
}

void KyrDRepLabelIndexTable::UnStream(KyrOrxStream& stream) { UnStream(stream, nullptr); }

void KyrDRepLabelIndexTable::UnStream(KyrOrxStream& stream, KyrOrxContainer* container) {
  short version = -1;
  stream.ReadShort(version, "LabelIndexTable");
  if (!container) return;
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t n = 0; n < count; ++n) {
    auto* name = new KyrDRepName;
    name->UnStream(stream);
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    KyrOrxObject* object = tag ? container->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
    KyrManifold* manifold =
        object ? dynamic_cast<KyrDeclarativeManifold*>(object->GetInterface()) : nullptr;
    KyrListPtrKyrManifoldParamId identifiers;
    if (version >= 2) {
      int32_t size = 0;
      stream.ReadLong(size, "");
      for (int32_t i = 0; i < size; ++i)
        if (KyrManifoldParamId* identifier = KyrLoadManifoldParamId(stream))
          identifiers.Append(identifier);
    }
    if (manifold) AddSave(name, manifold, identifiers);
    for (KyrManifoldParamId* identifier : identifiers) identifier->Release();
    name->Release();
  }
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDRepLabelIndexTable::KyrOrxAttrIdSecureInit();
}  // namespace
