/*
 * Keeps, for one carrier face, a growing table of opposite faces with pairing type and distance,
 * and registers the attribute class once. GetAttribute finds the attribute on a face's cell or
 * attaches a new one. AppendOppositeFace then fills the table, which the lookups and counts scan
 * in insertion order. The caller declares the list complete first, since pairing completeness is
 * worked out inside a later append. The faces are borrowed pointers and are not deleted here.
 */
#include "KyrFacePairingAttribute.h"

#include <new>
#include <string>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
// Both statics stand above the load-time call further down: initialisers within one source file
// run in order, so the identifier is constructed before it is secured at load.
KyrOrxAttrId sPairingId;
const KyrOrxAttributeDef* sPairingDef = nullptr;

const char* TypeName(int type) {
  switch (type) {
    case -1:
      return "Not computed";
    case 0:
      return "Unkown";
    case 1:
      return "ExactOffset";
    case 2:
      return "Variable";
    default:
      return "UNKNOWN??";
  }
}

// The face as the dumps name a modeler object: "Face#" and its tag, or "NULL".
std::string NameOf(KyrFace* face) {
  if (!face) return "NULL";
  return "Face#" + std::to_string(KyrFeatureImages::TagOf(face));
}
}  // namespace

KYR_DEFINE_POOL(KyrFacePairingAttribute, kyrorxPoolTEMP, 16)

short KyrFacePairingAttribute::KyrOrxAttrIdSecureInit() {
  // A function-local static runs its initialiser once, so repeated calls from GetId,
  // GetAttributeDef and the load-time constant register the class a single time.
  static const short marker = [] {
    sPairingId.SecureInit(
        "KyrFacePairingAttribute", "Dftr", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
        [] { return static_cast<KyrOrxAttribute*>(new KyrFacePairingAttribute); }, 0,
        sPairingDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrFacePairingAttribute::GetId() {
  KyrOrxAttrIdSecureInit();
  return sPairingId;
}

const KyrOrxAttributeDef* KyrFacePairingAttribute::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sPairingDef;
}

namespace {
[[maybe_unused]] const short kSecuredAtLoad = KyrFacePairingAttribute::KyrOrxAttrIdSecureInit();
}  // namespace

KyrFacePairingAttribute::KyrFacePairingAttribute(KyrFace* face)
    : KyrOrxAttribute("KyrFacePairingAttribute"), face_(face) {}

KyrFacePairingAttribute::~KyrFacePairingAttribute() {
  entries_.reset();
  count_ = 0;
  capacity_ = 0;
  face_ = nullptr;
}

KyrFacePairingAttribute* KyrFacePairingAttribute::GetAttribute(KyrFace* face, bool create) {
  if (!face) return nullptr;
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
  if (!cell) return nullptr;
  // The first match in the chain wins, and the cast also accepts a class derived from this one.
  for (KyrOrxAttribute* attribute : cell->GetAttributes())
    if (auto* found = dynamic_cast<KyrFacePairingAttribute*>(attribute)) return found;
  if (!create) return nullptr;
  auto* made = new KyrFacePairingAttribute(face);
  cell->AddAttribute(made);
  made->Release();  // the face's chain holds it
  return made;
}

int KyrFacePairingAttribute::AppendOppositeFace(KyrFace* face, KyrPairingType type,
                                                double distance) {
  if (!face) return -1;
  int index = -1;
  // For the carrier face the search is skipped, index stays -1 and the append branch runs;
  // GetNbOppositeFaces counts those entries too.
  if (face != face_) {
    for (int i = 0; i < count_ && index < 0; ++i)
      if (entries_[i].face == face) index = i;
  }
  if (index >= 0) {
    entries_[index].type = type;
    if (distance != 0.0) entries_[index].distance = distance;
  } else {
    if (count_ == capacity_) {
      // The non-throwing form gives null on failure, and the old table stays in place until the
      // copy is done. Capacity goes 0, 3, 6: the fourth entry copies three.
      std::unique_ptr<Entry[]> grown(new (std::nothrow) Entry[capacity_ + 3]);
      if (!grown) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      for (int i = 0; i < count_; ++i) grown[i] = entries_[i];
      entries_ = std::move(grown);
      capacity_ += 3;
    }
    entries_[count_] = Entry{face, type, distance};
    index = count_++;
  }
  // One entry still at kNotComputed holds the flag back; once raised, later appends do not lower
  // it.
  if (oppositeListComplete_ && !pairingComputationComplete_) {
    bool all = true;
    for (int i = 0; i < count_ && all; ++i) all = entries_[i].type != kNotComputed;
    pairingComputationComplete_ = all;
  }
  return index;
}

int KyrFacePairingAttribute::FindPairing(KyrFace* face, KyrPairingType& type,
                                         double* distance) const {
  if (!face || face == face_) return -1;
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].face != face) continue;
    // Outputs are written after a match, so a failed search leaves the caller's values alone.
    type = entries_[i].type;
    if (distance) *distance = entries_[i].distance;
    return i;
  }
  return -1;
}

int KyrFacePairingAttribute::GetNbOppositeFaces(KyrListPtrKyrFace* faces) const {
  if (faces)
    for (int i = 0; i < count_; ++i) faces->Append(entries_[i].face);
  return count_;
}

int KyrFacePairingAttribute::GetNbPairingFaces(KyrListPtrKyrFace* faces) const {
  int pairing = 0;
  for (int i = 0; i < count_; ++i) {
    // Types -1 and 0 are passed over: entries typed -1, 0, 1, 2 give a count of 2.
    if (entries_[i].type < kExactOffset) continue;
    ++pairing;
    if (faces) faces->Append(entries_[i].face);
  }
  return pairing;
}

void KyrFacePairingAttribute::Dump(KyrOrxOutput& out) const {
  out << "_Face = " << NameOf(face_) << "\n";
  out << "_UsedMaxThickness = " << usedMaxThickness_ << "\n";
  out << "_IsOppositeListComplete = " << (oppositeListComplete_ ? "TRUE" : "FALSE") << "\n";
  out << "_IsPairingComputationComplete = " << (pairingComputationComplete_ ? "TRUE" : "FALSE")
      << "\n";
  for (int i = 0; i < count_; ++i)
    out << "_TabOfOppositeFaces[" << i << "] = " << NameOf(entries_[i].face)
        << ", _PairingType = " << TypeName(entries_[i].type)
        << ", _MaxDistance = " << entries_[i].distance << "\n";
}
