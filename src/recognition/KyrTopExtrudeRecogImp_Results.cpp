/*
 * Turns the extrusion skins of the container into a table of entries, and a requested entry into a
 * live extrusion primitive. The table is built on first need: a negative count_ means it was not
 * built yet, and the counting and reading methods run BuildExtrusions when they find it so.
 * Primitives are then made from the table and the container's external flag, without asking the
 * skins again. The operator also writes its options to a replay stream and prints its inputs in a
 * dump.
 */
#include <cmath>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "live/KyrRecognizerContext.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecObj.h"
#include "KyrTopRecSki.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

namespace {
constexpr short kRecordVersion = 6;

// Gives 0 both for a null object and for one without implementation, so callers can pass optional
// pointers unchecked.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The extrusion type of an entry from its rim flag and end kinds.
int ExtrusionType(int rim, bool external, bool firstSupports, bool oppositeSecond, int c1,
                  int c2) {
  if (rim == 0) return external && c1 == 1 && c2 == 1 ? 4 : 1;
  // Without a first support the two end kinds are not looked at; the opposite second end alone
  // chooses between 2 and 3.
  if (!firstSupports) return oppositeSecond ? 2 : 3;
  // Kinds 1 and 1 give 3, kinds 1 and 2 give 2 in either order, and another pair such as 2 and 2
  // gives 0.
  if (c1 == 1) return c2 == 1 ? 3 : c2 == 2 ? 2 : 0;
  return c1 == 2 && c2 == 1 ? 2 : 0;
}
}  // namespace

// The skins considered are the main skins followed by the draft skins; a skin counts when it
// gives its extrusion data, and is asked again to fill its entry.
void KyrTopExtrudeRecogImp::BuildExtrusions() {
  table_.clear();
  // Zero, not a negative value, is stored before the container is tested, so a missing container
  // counts as a built, empty table and is not tried again.
  count_ = 0;
  if (!container_) return;
  KyrListPtrOf<KyrTopRecSki> skins;
  for (int i = 1; i <= container_->GetNbSkins(); ++i) skins.Append(container_->GetSkin(i));
  for (int i = 1; i <= container_->GetNbSkins5(); ++i) skins.Append(container_->GetSkin5(i));
  for (KyrTopRecSki* skin : skins) {
    // The first pass only counts, to leave early when there is nothing and to size the table; a
    // skin that gives no data here is passed over.
    if (skin->IsAbandoned() || !skin->IsExtrusion()) continue;
    KyrTopRecSkiExtrusionData data;
    if (skin->GetExtrusionData(data)) ++count_;
  }
  if (count_ == 0) return;
  table_.reserve(static_cast<size_t>(count_));
  for (KyrTopRecSki* skin : skins) {
    // The second pass also asks for a produced result, so it can keep fewer skins than were
    // counted.
    if (skin->IsAbandoned() || !skin->IsExtrusion() || !skin->HasProducedResult()) continue;
    KyrTopRecSkiExtrusionData data;
    // A skin that calls itself an extrusion and has produced its result must give its data; here a
    // refusal is an error, not a skip.
    if (!skin->GetExtrusionData(data)) KyrTopRecObj::ThrowBadTopology();
    Entry entry;
    entry.extruded = data.lateral;
    entry.firstEnd = data.firstEnd;
    entry.secondEnd = data.secondEnd;
    entry.oppositeSecondEnd = data.secondEndOpposite;
    entry.direction = KyrMathVector(data.direction[0], data.direction[1], data.direction[2]);
    entry.recognitionKind = static_cast<int>(data.recognitionKind);
    entry.rim = static_cast<int>(data.rim);
    entry.severalEnds = static_cast<int>(data.severalRegularEndWires);
    entry.draftSkin = static_cast<int>(data.draftSkin);
    entry.draftKind = static_cast<int>(data.draftKind);
    // One field serves both draft cases, and the angle of a draft skin wins over the plain draft
    // angle; GetExtrusion reads it for both.
    entry.angle = data.draftSkin ? data.draftSkinAngle : data.draftAngle;
    entry.decorationType = static_cast<int>(data.decorationType);
    entry.ring = static_cast<int>(data.ringWithCylinders);
    entry.hole = static_cast<int>(data.hole);
    entry.holeFaces = data.holeFaces;
    entry.firstSupport = data.firstEndSupport;
    entry.secondSupport = data.secondEndSupport;
    entry.firstKind = static_cast<int>(data.firstEndKind);
    entry.secondKind = static_cast<int>(data.secondEndKind);
    entry.firstDecoration = data.firstEndDecoration;
    entry.secondDecoration = data.secondEndDecoration;
    table_.push_back(entry);
  }
  // Brings the count down to the entries really kept, since indices are checked against it.
  count_ = static_cast<int>(table_.size());
}

int KyrTopExtrudeRecogImp::GetNbExtrusions() {
  if (count_ < 0) BuildExtrusions();
  return count_;
}

// Type 1 counts all entries, while 2 and 3 count those of that recognition kind: for kinds 2, 3, 2
// the answers are 3, 2 and 1. A type out of range is refused before the table is built.
int KyrTopExtrudeRecogImp::GetNbExtrusions(KyrTopRecExtTyp type) {
  const int t = static_cast<int>(type);
  if (t < 1 || t > 3) KyrTopRecObj::ThrowInvalidInput();
  if (count_ < 0) BuildExtrusions();
  if (t == 1) return count_;
  int n = 0;
  for (const Entry& entry : table_)
    if (entry.recognitionKind == t) ++n;
  return n;
}

void KyrTopExtrudeRecogImp::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  GetExtrusion(KyrTopRecExtTyp_All, index, primitive);
}

// The index starts at 1 and runs among the entries of the asked type: for kinds 2, 3, 2, type 2
// with index 2 gives the third entry. The primitive is allocated here and is not kept by this
// class.
void KyrTopExtrudeRecogImp::GetExtrusion(KyrTopRecExtTyp type, int index,
                                         KyrGMLiveExtrusionPrimitive*& primitive) {
  // Cleared first, so that the output is null whenever a check below throws.
  primitive = nullptr;
  if (count_ < 0) BuildExtrusions();
  // This bound covers the whole table; for types 2 and 3 the search below applies the tighter
  // limit.
  if (index < 1 || index > count_ || table_.empty()) KyrTopRecObj::ThrowInvalidInput();
  const int t = static_cast<int>(type);
  const Entry* entry = nullptr;
  if (t == 1) {
    entry = &table_[static_cast<size_t>(index - 1)];
  } else if (t == 2 || t == 3) {
    int seen = 0;
    for (const Entry& e : table_)
      if (e.recognitionKind == t && ++seen == index) {
        entry = &e;
        break;
      }
    if (!entry) KyrTopRecObj::ThrowInvalidInput();
  } else {
    KyrTopRecObj::ThrowInvalidInput();
  }
  KyrListPtrKyrFace faces(entry->extruded);
  faces.Append(entry->firstEnd);
  faces.Append(entry->secondEnd);
  faces.Append(entry->oppositeSecondEnd);
  // Tested before the allocation, so that there is nothing to free when all four lists are empty.
  if (faces.Size() == 0) KyrTopRecObj::ThrowInvalidInput();
  auto* made = new KyrGMLiveExtrusionPrimitive(entry->direction, faces);
  made->SetPrimitiveExtrude(entry->extruded);
  made->SetOwlEntryFaces(entry->holeFaces);
  // An end without supports adds no adjacent list, and an empty decoration list is passed as null.
  if (entry->firstSupport.Size() > 0)
    made->AddPrimAdjacentFaces(
        entry->firstSupport,
        static_cast<KyrGMLiveExtrusionPrimitive::AdjConvexityType>(entry->firstKind),
        entry->firstDecoration.Size() ? &entry->firstDecoration : nullptr);
  if (entry->secondSupport.Size() > 0)
    made->AddPrimAdjacentFaces(
        entry->secondSupport,
        static_cast<KyrGMLiveExtrusionPrimitive::AdjConvexityType>(entry->secondKind),
        entry->secondDecoration.Size() ? &entry->secondDecoration : nullptr);
  made->SetExtrusionType(ExtrusionType(entry->rim, container_->IsExternalAllowed(),
                                       entry->firstSupport.Size() > 0,
                                       entry->oppositeSecondEnd.Size() > 0, entry->firstKind,
                                       entry->secondKind));
  // Only 1 and 0 are accepted, giving closure types 1 and 2. The primitive has not reached the
  // caller yet, so it must be deleted before the throw.
  if (entry->severalEnds == 1)
    made->SetClosureType(1);
  else if (entry->severalEnds == 0)
    made->SetClosureType(2);
  else {
    delete made;
    KyrTopRecObj::ThrowInvalidInput();
  }
  if (entry->draftSkin == 1) {
    made->SetLocalType(1);
    made->SetLocalAngle(entry->angle);
  }
  if (entry->draftKind != 0) {
    made->SetDraftType(entry->draftKind);
    made->SetDraftAngle(entry->angle);
  }
  made->SetDecorationType(entry->decorationType);
  if (entry->ring != 0) made->SetInnerFillets(entry->ring);
  if (entry->recognitionKind == 2) made->SetRecogType(2);
  made->SetOwlType(entry->hole);
  // Handed over only when completely filled.
  primitive = made;
}

void KyrTopExtrudeRecogImp::CreateResult() { KYR_NOT_YET_BUILT("KyrTopExtrudeRecogImp::CreateResult"); }

// The common operator record (the body, then the faces to check), then the options.
void KyrTopExtrudeRecogImp::WriteInput(KyrOrxStream& stream) {
  // The common record has to come first, as the options follow it in the stream.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(global_, "GlobalRecog");
  stream.WriteLong(facesToCheck_.Size(), "InputFacesSize");
  // Each optional value is preceded by its flag, so that a reader knows whether to expect one;
  // flag and value must stay together and in this order.
  stream.WriteBoolean(shell_ != nullptr, "ShellSpecified");
  if (shell_) stream.WriteLong(TagOf(shell_), "ShellTag");
  stream.WriteBoolean(recognizerContext_ != nullptr, "RecogContextSpecified");
  if (recognizerContext_) recognizerContext_->Write(stream);
  stream.WriteShort(static_cast<short>(filletMode_), "FltSearchMode");
  stream.WriteShort(static_cast<short>(chamferMode_), "ChmSearchMode");
  stream.WriteBoolean(externalAllowed_, "ExternalIsOK");
  stream.WriteBoolean(retriever_, "RetrieverCase");
  stream.WriteShort(static_cast<short>(draftType_), "DraftType");
  stream.CloseWriteStreamHeader();
  replay_ = true;
}

void KyrTopExtrudeRecogImp::Dump(KyrOrxOutput& out) {
  out << "Operator KyrTopExtrudeRecog\n";
  KyrExtTopOperator::Dump(out);
  if (!body_) KyrOrxnull(__FILE__, __LINE__);
  out << "- Part   : " << TagOf(body_) << "\n";
  out << "- Shell  : " << TagOf(shell_) << "\n";
  if (facesToCheck_.Size() > 0) {
    out << "- Faces en entree: " << facesToCheck_.Size() << " faces:\n";
    for (KyrFace* face : facesToCheck_) out << TagOf(face) << " ";
    out << "\n";
  }
  if (global_) out << "- GlobalRecog\n";
  if (recognizerContext_) recognizerContext_->Dump(out);
  // A negative mode is not printed, while 0 is a real mode and is.
  if (filletMode_ >= 0) out << "- _FltSearchMode = " << filletMode_ << "\n";
  if (chamferMode_ >= 0) out << "- _ChmSearchMode = " << chamferMode_ << "\n";
}
