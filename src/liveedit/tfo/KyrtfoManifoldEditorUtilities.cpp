/*
 * Rebuilds one manifold parameter from a stream. ReadParameter reads the common head in a fixed
 * order that depends on the record's version, turns the two tags into live objects through Lookup,
 * and lets ReaderOf map the key to a value kind. The reader of that kind then takes the rest of
 * the record from the same stream, so each head field must be consumed, in order, before the
 * dispatch. The propagated flag is the one head field set on the finished parameter instead of
 * being handed to its reader.
 */
#include "KyrtfoManifoldEditorUtilities.h"

#include <cstdint>

#include "KyrGeoFactory.h"
#include "KyrManifoldKeepTopValueImpl.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrWeekVersioning.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldHValueReader.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {

constexpr unsigned kDeclarativeManifoldType = 0x1610004u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;

// The object of `tag` in `factory` as `T`, when it is of the platform type `kind`.
template <class T>
T* Lookup(KyrGeoFactory* factory, uint32_t tag, unsigned kind) {
  // Tag 0 stands for no object. Tags are stored unsigned but FindObjectFromTag takes an int, so
  // anything above INT32_MAX, such as 2147483648, is refused before the cast could change its
  // value.
  if (tag == 0 || !factory || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  // The platform type is tested on the object itself before its interface is cast, so a tag that
  // leads to another kind of object gives null, just like an unknown tag.
  if (!object || !object->IsATypeOf(kind)) return nullptr;
  return dynamic_cast<T*>(object->GetInterface());
}

// The value kinds by key; 0 for a key that no kind reads.
enum class Reader {
  kNone,
  kReal,
  kInteger,
  kVector,
  kPoint,
  kLine,
  kActivation,
  kBoolean,
  kSecondaryTransfo,
  kHValue,
  kTransfo,
  kKeepTop
};

// The grouping decides which ReadValue consumes the rest of the record, so a key moved to another
// group would have its stored fields read in the wrong layout. Keys without a case, such as 2, 20
// or 38, give kNone.
Reader ReaderOf(int key) {
  switch (key) {
    case 0:
    case 1:
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
    case 21:
    case 26:
    case 27:
    case 28:
    case 29:
    case 33:
    case 35:
    case 36:
      return Reader::kReal;
    case 11:
    case 12:
    case 24:
    case 25:
    case 31:
      return Reader::kInteger;
    case 13:
    case 34:
      return Reader::kVector;
    case 14:
      return Reader::kPoint;
    case 16:
      return Reader::kLine;
    case 17:
      return Reader::kActivation;
    case 18:
    case 30:
    case 32:
      return Reader::kBoolean;
    case 19:
      return Reader::kSecondaryTransfo;
    case 22:
      return Reader::kHValue;
    case 37:
      return Reader::kTransfo;
    case 39:
    case 40:
      // The keep-topology values are read only while their dated gate is open.
      return GetWeekVersioning("KeepTop_6", 18, true) ? Reader::kKeepTop : Reader::kNone;
    default:
      return Reader::kNone;
  }
}

}  // namespace

KyrManifoldParameter* KyrtfoManifoldEditorUtilities::ReadParameter(KyrOrxStream& stream,
                                                                   KyrGeoFactory* factory,
                                                                   KyrLiveBody* liveBody) {
  short version = 0;
  stream.ReadShort(version, "Version");
  // The unsigned cast lets one comparison reject negative versions too: -1 becomes 65535, which is
  // above 2. Past this point the version is 0, 1 or 2, and the tests below rely on that.
  if (static_cast<uint16_t>(version) > 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  uint32_t declarationTag = 0, groupTag = 0;
  stream.ReadULong(declarationTag, "DeclarationTag");
  // A failed lookup does not stop the reading: the manifold or the group is then passed on as
  // null.
  auto* manifold =
      Lookup<KyrDeclarativeManifold>(factory, declarationTag, kDeclarativeManifoldType);
  stream.ReadULong(groupTag, "DeclarationCMGTag");
  auto* group = Lookup<KyrCellManifoldGroup>(factory, groupTag, kCellManifoldGroupType);
  int32_t key = 0;
  bool editable = false;
  short description = 0;
  stream.ReadLong(key, "Key");
  stream.ReadBoolean(editable, "Editable");
  stream.ReadShort(description, "DescriptionValue");
  unsigned long changed = 0;
  // Version 0 records carry neither flag, so these defaults make their parameters active and
  // propagated.
  bool active = true, propagated = true;
  // The place and the type of "HasChanged" depend on the version. Versions 0 and 1 hold a Boolean
  // before the two flags, widened here to 1 or 0; version 2 holds an unsigned number after them.
  // Swapping these blocks would misread the stream.
  if (version <= 1) {
    bool flag = false;
    stream.ReadBoolean(flag, "HasChanged");
    changed = flag ? 1 : 0;
  }
  if (version >= 1) {
    stream.ReadBoolean(active, "Active");
    stream.ReadBoolean(propagated, "Propagated");
  }
  // The full number is kept, not just whether it is zero: a stored 6 reaches the value's reader as
  // 6, where an older record could give at most 1.
  if (version == 2) {
    uint32_t value = 0;
    stream.ReadULong(value, "HasChanged");
    changed = value;
  }

  KyrManifoldParameter* made = nullptr;
  switch (ReaderOf(key)) {
    case Reader::kReal:
      made = KyrManifoldValue::ReadValue(stream, key, factory, liveBody, manifold, group, editable,
                                         active, description, changed);
      break;
    case Reader::kInteger:
      made = KyrManifoldIntValue::ReadValue(stream, key, factory, liveBody, manifold, group,
                                            editable, active, description, changed);
      break;
    case Reader::kVector:
      made = KyrManifoldVector::ReadValue(stream, key, factory, liveBody, manifold, group, editable,
                                          active, description, changed);
      break;
    case Reader::kPoint:
      made = KyrManifoldMathPoint::ReadValue(stream, key, factory, liveBody, manifold, group,
                                             editable, active, description, changed);
      break;
    case Reader::kLine:
      made = KyrManifoldLineValue::ReadValue(stream, key, factory, liveBody, manifold, group,
                                             editable, active, description, changed);
      break;
    case Reader::kActivation:
      made = KyrManifoldPatternActivationInstanceValue::ReadValue(
          stream, key, factory, liveBody, manifold, group, editable, active, description, changed);
      break;
    case Reader::kBoolean:
      made = KyrManifoldBooleanValue::ReadValue(stream, key, factory, liveBody, manifold, group,
                                                editable, active, description, changed);
      break;
    case Reader::kSecondaryTransfo:
      made = KyrManifoldPatternSecondaryTransfoValue::ReadValue(
          stream, key, factory, liveBody, manifold, group, editable, active, description, changed);
      break;
    case Reader::kHValue:
      // Unlike the other readers, this one is a free function and receives neither the factory nor
      // the live body.
      made = KyrReadManifoldHValue(stream, key, manifold, group, editable, active, description,
                                   changed);
      break;
    case Reader::kTransfo:
      made = KyrManifoldTransfoValue::ReadValue(stream, key, factory, liveBody, manifold, group,
                                                editable, active, description, changed);
      break;
    case Reader::kKeepTop:
      made = KyrManifoldKeepTopValueImpl::ReadValue(stream, key, factory, liveBody, manifold, group,
                                                    editable, active, description,
                                                    static_cast<int>(changed));
      break;
    // Reached by unlisted keys, and by 39 and 40 while their gate is closed. The stream is left
    // just after the head, so a caller cannot take what follows as the start of the next record.
    case Reader::kNone:
      KyrOrxOutput::GetOut()
          << "Missing management of unstream of KyrManifoldParamemeter with Key ="
          << static_cast<int>(key) << "\n";
      return nullptr;
  }
  // A reader may answer null, and that null is passed on to the caller.
  if (made) made->SetPropagated(propagated);
  return made;
}
