/*
 * Adds the blind type, declarative type, width and length of a slot to an extrusion attribute, and
 * stores, clones and prints them along with it. The inherited part always goes first in reading,
 * writing and printing. What is read of the slot's own fields depends on the stream version, so
 * fields absent from a record keep the values they had. Images and the depth come from inherited
 * helpers and the extrusion utilities, not from these four fields.
 */
#include "KyrSlotManifoldAttribute.h"

#include "KyrAskUtilities.h"
#include "KyrCellManifoldSlotNavigator.h"
#include "KyrError.h"
#include "KyrExtrusionUtilities.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrSlotManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

KyrSlotManifoldAttribute::KyrSlotManifoldAttribute() = default;

KyrSlotManifoldAttribute::~KyrSlotManifoldAttribute() = default;

const KyrOrxAttrId& KyrSlotManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrSlotManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrSlotManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The extrusion record must precede the slot block, since UnStream reads them in that order.
  KyrExtrusionManifoldAttribute::Stream(stream);
  // The reader opens the block only above version 1: an attribute read from an older record is
  // written back without it.
  if (streamVersion_ <= 1) return;
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(blindType_, "");
  stream.WriteShort(declarativeType_, "");
  stream.WriteDouble(width_, "");
  stream.WriteDouble(length_, "");
  stream.CloseWriteStreamHeader();
}

void KyrSlotManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrExtrusionManifoldAttribute::UnStream(stream);
  const short version = streamVersion_;
  // Returns before the header is opened, so there is no mark to close on this path.
  if (version <= 1) return;
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  stream.ReadShort(blindType_, "");
  // The declarative type has to be read before the width, because at version 9 it decides whether
  // a width follows. Version 5 gives the blind type only; version 9 with type 7 gives both types
  // and the width; version 9 with type 8 stops after the types, leaving width and length at -1 in
  // a newly constructed attribute; version 10 gives all four.
  if (version == 9 || version >= 10) stream.ReadShort(declarativeType_, "");
  if ((version == 9 && declarativeType_ == 7) || version >= 10) stream.ReadDouble(width_, "");
  if (version >= 10) stream.ReadDouble(length_, "");
  stream.CloseReadStreamHeader(mark);
}

KyrManifoldAttribute* KyrSlotManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrSlotManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The slot's own fields are copied one by one, so a field added to the class needs a line here
  // too; the inherited data is left to CloneDataOrRelease.
  clone->blindType_ = blindType_;
  clone->declarativeType_ = declarativeType_;
  clone->width_ = width_;
  clone->length_ = length_;
  CloneDataOrRelease(manager, *clone);
  return clone;
}

long KyrSlotManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& result) {
  // The file and line are passed on so that an error raised in the shared helper can point to this
  // class.
  return CreateSinglePrototypeImageAttribute(manager, result, __FILE__, __LINE__);
}

KyrSlotManifoldAttribute* KyrSlotManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  return NewSinglePrototypeImage<KyrSlotManifoldAttribute>(journal, __FILE__, __LINE__);
}

void KyrSlotManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  if (blindType_ == 1)
    out << "\n      Blind Slot";
  else if (blindType_ == 2)
    out << "\n      Through Slot";
  else
    out << "\n     _BlindType: Unknown";
  // Prints the stored value directly, whereas GetDeclarativeType turns anything but 7 and 8 into
  // 0.
  if (declarativeType_ == 7)
    out << "\n      Round Slot";
  else if (declarativeType_ == 8)
    out << "\n      Rectangular Slot";
  else
    out << "\n     _DeclaType: Unknown";
  out << "\n      Width = " << width_ << "   Length = " << length_ << "\n";
}

double KyrSlotManifoldAttribute::GetDepth() {
  // This length is the one of the extrusion utilities, along the axis; it is unrelated to length_,
  // which GetLength returns.
  return KyrAskUtilities(extrusionUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetLength(); });
}

KyrCellManifoldGroupNavigator* KyrSlotManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldSlotNavigator(liveBody, group);
}
