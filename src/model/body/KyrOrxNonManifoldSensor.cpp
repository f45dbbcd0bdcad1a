/*
 * Registers the sensor attribute, keeps its record set and the links derived from it, and writes,
 * reads and prints them. The identifier is secured while the program loads, with CreateAttribute
 * as the way to make an empty sensor that UnStream can then fill. HolderCellOf is the common
 * filter: the links, GetNonTrivialCells and Dump use just those records whose holder is a cell.
 * Stream and UnStream have to keep the same field order.
 */
#include "KyrOrxNonManifoldSensor.h"

#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopSensor.h"
#include "KyrVqName.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"
#include "KyrechSet.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

/// The implementation of the holder of `record` when it is a cell (the reference read is
/// released at once: the record keeps its own), else null.
KyrOrxObject* HolderCellOf(const KyrechAttribute* record) {
  KyrIOrxObject* holder = nullptr;
  int count = 0;
  if (record->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Holder(), &holder, 1, count) != 0)
    return nullptr;
  KyrOrxObject* impl = holder ? holder->GetBoundImplementation() : nullptr;
  if (holder) holder->Release();
  return impl && impl->IsATypeOf(KyrOrxTopologyImpl::kCellCode) ? impl : nullptr;
}
}  // namespace

short KyrOrxNonManifoldSensor::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit runs, so a second or nested call returns above and the identifier is
  // registered once.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxNonManifoldSensor", "KyrOrxNonManifoldSensor_001",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrOrxNonManifoldSensor::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxNonManifoldSensor::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxNonManifoldSensor::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxNonManifoldSensor::CreateAttribute() {
  return new KyrOrxNonManifoldSensor();
}

const KyrOrxAttrId& KyrOrxNonManifoldSensor::GetOrxAttrId() const { return Id(); }

const KyrOrxAttributeDef* KyrOrxNonManifoldSensor::GetAttributeDefinition() const {
  return gDefinition;
}

KyrOrxNonManifoldSensor::KyrOrxNonManifoldSensor()
    : KyrOrxStreamAttribute("KyrOrxNonManifoldSensor") {}

KyrOrxNonManifoldSensor::KyrOrxNonManifoldSensor(KyrechSet* set)
    : KyrOrxStreamAttribute("KyrOrxNonManifoldSensor"), set_(set) {
  if (!set_) return;
  set_->AddRef();
  // Records whose holder is not a cell add no link, so positions in links_ need not match
  // positions in the set: with three records and a non-cell holder in the second, links_ has two
  // entries, for records 0 and 2.
  for (int i = 0; i < set_->Size(); ++i) {
    if (KyrOrxObject* holder = HolderCellOf(set_->Get(i))) links_.Append(holder->GetInterface());
  }
}

KyrOrxNonManifoldSensor::~KyrOrxNonManifoldSensor() {
  if (set_) {
    // The records are dropped even if another reference on the set remains, so its contents do not
    // outlast the sensor.
    set_->Empty();
    set_->Release();
  }
  set_ = nullptr;
}

const KyrechMeta& KyrOrxNonManifoldSensor::NonManifold_Body() {
  static const KyrechMeta* role = new KyrechMeta("Body", KyrechMeta::kFormatObject, 1);
  return *role;
}

const KyrechMeta& KyrOrxNonManifoldSensor::NonManifold_Holder() {
  static const KyrechMeta* role = new KyrechMeta("Holder", KyrechMeta::kFormatObject, 1);
  return *role;
}

const KyrechMeta& KyrOrxNonManifoldSensor::NonManifold_Path() {
  static const KyrechMeta* role = new KyrechMeta("Path", KyrechMeta::kFormatObject, 1);
  return *role;
}

void KyrOrxNonManifoldSensor::GetNonTrivialCells(const KyrechSet* set,
                                                 KyrListPtrKyrIOrxObject& cells) {
  if (!set) return;
  cells.RemoveAll();
  for (int i = 0; i < set->Size(); ++i) {
    if (KyrOrxObject* holder = HolderCellOf(set->Get(i))) cells.Append(holder->GetInterface());
  }
}

// Both constructors leave frozen_ and state_ at 0, so a sensor is not written until both are set:
// state 1 with an unfrozen body still gives false.
bool KyrOrxNonManifoldSensor::IsPersistent() const { return frozen_ != 0 && state_ >= 1; }

void KyrOrxNonManifoldSensor::Dump(KyrOrxOutput& out) const {
  if (!set_) return;
  static const struct {
    const KyrechMeta& (*role)();
    const char* name;
  } kFlags[] = {{&KyrTopSensor_InternalFace, "InternalFace"},
                {&KyrTopSensor_MultipleWires, "MultipleWires"},
                {&KyrTopSensor_MoreThanTwoLoops, "MoreThanTwoLoops"},
                {&KyrTopSensor_VertexNonConnexFaces, "VertexNonConnexFaces"}};
  out << " { "
      << "\n";
  for (int i = 0; i < set_->Size(); ++i) {
    const KyrechAttribute* record = set_->Get(i);
    KyrOrxObject* holder = HolderCellOf(record);
    if (!holder) continue;
    KyrVqName(out, holder, KyrVqNameShort);
    out << " : ";
    // A result of 0 means the flag is present. Names follow each other without separator, as in
    // InternalFaceMultipleWires.
    for (const auto& flag : kFlags)
      if (record->GetTechValue(flag.role()) == 0) out << flag.name;
    out << "\n";
    for (int r = 0; r < record->GetRoleCount(); ++r) {
      // The path sub-records are the roles of attribute format; Body and Holder have object format
      // and are passed over.
      if (record->GetRole(r).GetFormat() != KyrechMeta::kFormatAttribute) continue;
      KyrechAttribute* path = nullptr;
      record->GetTechValue(record->GetRole(r), path);
      if (!path) continue;
      for (int k = 0; k < path->GetRoleCount(); ++k) {
        const KyrechMeta& role = path->GetRole(k);
        if (role.GetFormat() != KyrechMeta::kFormatObject) continue;
        // The stored dimension is the number of objects in the path: 3 objects give 3 slots and
        // two separators.
        std::vector<KyrIOrxObject*> objects(static_cast<size_t>(role.GetDimension()), nullptr);
        int count = 0;
        path->GetTechValue(role, objects.data(), role.GetDimension(), count);
        out << "    [  ";
        for (size_t n = 0; n < objects.size(); ++n) {
          if (n > 0) out << " , ";
          KyrVqName(out, objects[n] ? objects[n]->GetBoundImplementation() : nullptr,
                    KyrVqNameShort);
          if (objects[n]) objects[n]->Release();
        }
        out << "  ] "
            << "\n";
      }
      path->Release();
    }
  }
  out << " }  "
      << "\n";
}

void KyrOrxNonManifoldSensor::Stream(KyrOrxStream& stream) const {
  if (!stream.GetImpl()) {
    KyrOrxnull();
    return;
  }
  // A sensor without record set still writes an (empty) set, so that its record stays readable.
  KyrechSet empty("NonManiFoldSet");
  if (!set_) KyrOrxnull();
  // State, frozen flag, record set: UnStream reads in exactly this order, so a change here needs
  // the same change there.
  stream.OpenWriteStreamHeader(kStreamVersion);
  stream.WriteLong(state_, "");
  stream.WriteBoolean(frozen_ != 0, "");
  (set_ ? *set_ : empty).Save(stream);
  stream.CloseWriteStreamHeader();
}

void KyrOrxNonManifoldSensor::UnStream(KyrOrxStream& stream) {
  // CreateAttribute makes a sensor without set, so one is made here; its creation reference is the
  // one the destructor releases.
  if (!set_) set_ = new KyrechSet("NonManiFoldSet");
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kStreamVersion);
  stream.ReadLong(state_, "");
  bool frozen = false;
  stream.ReadBoolean(frozen, "");
  frozen_ = frozen ? 1 : 0;
  set_->Open(stream);
  stream.CloseReadStreamHeader(mark);
  // The links are not among the fields Stream writes, so they are rebuilt from the records, and
  // those from before the read are dropped.
  links_.RemoveAll();
  for (int i = 0; i < set_->Size(); ++i) {
    if (KyrOrxObject* holder = HolderCellOf(set_->Get(i))) links_.Append(holder->GetInterface());
  }
}

void KyrOrxNonManifoldSensor::GetStreamLinks(KyrListPtrKyrIOrxObject& links) const {
  links.RemoveAll();
  links.Append(links_);
}

namespace {
// The variable exists for its initializer, which secures the identifier at load. Id() builds its
// object on first use, so this does not depend on the order in which globals are initialized here.
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxNonManifoldSensor::KyrOrxAttrIdSecureInit();
}  // namespace
