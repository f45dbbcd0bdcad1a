/*
 * Turns the skins left by the recognition into a table of extrusion entries, then hands each entry
 * out as a newly allocated primitive or gathers them all into one coloured result body. The table
 * is built on first need, with a negative count_ meaning that it has not been built yet, and
 * counting, access and result creation share it. CreateResult fetches its primitives through the
 * same GetExtrusion as other callers, so the same input checks apply to it. WriteInput also sets
 * replay_, the flag that makes RunOperator call CreateResult.
 */
#include <cmath>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopExtrusionResultBody.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecObj.h"
#include "KyrTopRecSki.h"
#include "KyrVqTools.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrRecognizerContext.h"

using KyrTopExtrusionRecognitionShared::DumpPartAndShell;
using KyrTopExtrusionRecognitionShared::DumpRecognitionFields;
using KyrTopExtrusionRecognitionShared::WriteRecognitionFields;

namespace {
constexpr short kRecordVersion = 6;

// A null face, or a face without an implementation object, is silently skipped, so callers may
// pass the outcome of a failed cast.
void PutColor(KyrFace* face, int red, int green, int blue) {
  if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(red, green, blue);
}

// The colour of the extruded faces of a primitive: by local kind, then by draft kind (a drafted
// primitive takes its extrusion type as draft kind), then by extrusion type.
void ExtrudedColour(const KyrGMLiveExtrusionPrimitive& primitive, int& red, int& green, int& blue) {
  const auto set = [&](int r, int g, int b) {
    red = r;
    green = g;
    blue = b;
  };
  const int t = primitive.GetExtrusionType();
  // A drafted primitive of type 2 gives d = 2 and so (5, 0, 10). A drafted one of type 4 gives d =
  // 4, which no draft case matches, so it falls through to the plain colour (2, 5, 2).
  const int d = primitive.GetDraftType() != 0 ? t : 0;
  // The local tests come before the draft tests: a primitive of type 1 that is both local and
  // drafted gets (15, 15, 0), not (15, 10, 10).
  if (primitive.IsLocal() && t == 1) return set(15, 15, 0);
  if (primitive.IsLocal() && (t == 2 || t == 3)) return set(15, 8, 0);
  if (d == 1) return set(15, 10, 10);
  if (d == 2) return set(5, 0, 10);
  if (d == 3) return set(10, 0, 10);
  switch (t) {
    case 1:
      return set(5, 15, 5);
    case 2:
      return set(5, 5, 15);
    case 3:
      return set(0, 10, 15);
    case 4:
      return set(2, 5, 2);
    default:
      return set(7, 4, 0);
  }
}

// Removes the body `made`, emptied of its shells, from its factory.
void RemoveEmptied(KyrBody* made) {
  KyrOrxObject* impl = made->GetImpl();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  if (impl && factory) factory->Remove(impl);
}

// The extrusion type of an entry from its rim flag and end kinds.
int ExtrusionType(int rim, bool external, bool firstSupports, bool oppositeSecond, int c1,
                  int c2) {
  // Without a rim the result is 4 only if external extrusions are allowed and both end kinds are
  // 1; otherwise it is 1, and the supports play no part.
  if (rim == 0) return external && c1 == 1 && c2 == 1 ? 4 : 1;
  // Without supports at the first end the end kinds are not read; the presence of an opposite
  // second end alone chooses between 2 and 3.
  if (!firstSupports) return oppositeSecond ? 2 : 3;
  // With supports, kinds (1, 1) give 3, and (1, 2) or (2, 1) give 2. Every other pair, such as (2,
  // 2), gives 0.
  if (c1 == 1) return c2 == 1 ? 3 : c2 == 2 ? 2 : 0;
  return c1 == 2 && c2 == 1 ? 2 : 0;
}
}  // namespace

// The skins considered are the main skins followed by the draft skins; a skin counts when it
// gives its extrusion data, and is asked again to fill its entry.
void KyrTopExtrudeRecogImp::BuildExtrusions() {
  table_.clear();
  // Zero already marks the table as built, so a run without container or extrusions is not
  // repeated at each query.
  count_ = 0;
  if (!container_) return;
  KyrListPtrOf<KyrTopRecSki> skins;
  for (int i = 1; i <= container_->GetNbSkins(); ++i) skins.Append(container_->GetSkin(i));
  for (int i = 1; i <= container_->GetNbSkins5(); ++i) skins.Append(container_->GetSkin5(i));
  // This pass only sizes the table. It does not ask for a produced result, so its count can exceed
  // the number of entries made below.
  for (KyrTopRecSki* skin : skins) {
    if (skin->IsAbandoned() || !skin->IsExtrusion()) continue;
    KyrTopRecSkiExtrusionData data;
    if (skin->GetExtrusionData(data)) ++count_;
  }
  if (count_ == 0) return;
  table_.reserve(static_cast<size_t>(count_));
  for (KyrTopRecSki* skin : skins) {
    if (skin->IsAbandoned() || !skin->IsExtrusion() || !skin->HasProducedResult()) continue;
    KyrTopRecSkiExtrusionData data;
    // Once the first pass has found at least one extrusion, a skin with a produced result that
    // gives no data is an error and not a skip.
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
    // One angle serves both uses: a draft skin's own angle takes precedence, and GetExtrusion
    // passes this same value on as local angle and as draft angle.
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
  // The count is taken again from the entries really stored, so that indices 1 to count_ all reach
  // an entry.
  count_ = static_cast<int>(table_.size());
}

int KyrTopExtrudeRecogImp::GetNbExtrusions() {
  if (count_ < 0) BuildExtrusions();
  return count_;
}

// Type 1 stands for all entries whatever their recognition kind; types 2 and 3 count the entries
// of that kind, and other values throw.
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

// The caller owns the returned primitive and must delete it, as CreateResult does. The index
// starts at 1 and, for types 2 and 3, runs over the entries of that kind alone.
void KyrTopExtrudeRecogImp::GetExtrusion(KyrTopRecExtTyp type, int index,
                                         KyrGMLiveExtrusionPrimitive*& primitive) {
  primitive = nullptr;
  if (count_ < 0) BuildExtrusions();
  // This bounds the index by the whole table; for types 2 and 3 an index beyond the matching
  // entries is caught after the search.
  if (index < 1 || index > count_ || table_.empty()) KyrTopRecObj::ThrowInvalidInput();
  const int t = static_cast<int>(type);
  const Entry* entry = nullptr;
  if (t == 1) {
    entry = &table_[static_cast<size_t>(index - 1)];
  } else if (t == 2 || t == 3) {
    // With recognition kinds 2, 3, 2 in the table, type 2 and index 2 give the third entry,
    // because seen grows only on a match.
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
  // The primitive is built on the lateral faces and all end faces together, while
  // SetPrimitiveExtrude gets the lateral ones alone. An entry without faces throws before anything
  // is allocated.
  KyrListPtrKyrFace faces(entry->extruded);
  faces.Append(entry->firstEnd);
  faces.Append(entry->secondEnd);
  faces.Append(entry->oppositeSecondEnd);
  if (faces.Size() == 0) KyrTopRecObj::ThrowInvalidInput();
  auto* made = new KyrGMLiveExtrusionPrimitive(entry->direction, faces);
  made->SetPrimitiveExtrude(entry->extruded);
  made->SetOwlEntryFaces(entry->holeFaces);
  // Decoration faces travel only with the supports of their end, and an empty decoration list is
  // passed as null.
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
  if (entry->severalEnds == 1)
    made->SetClosureType(1);
  else if (entry->severalEnds == 0)
    made->SetClosureType(2);
  else {
    // The primitive has not been handed to the caller yet, so it must be freed here before the
    // throw or it would leak.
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
  // Assigned last, so after a throw the caller still holds the null set at the start.
  primitive = made;
}

// The body of the extruded faces of every extrusion (with the decoration faces of a decorated
// one), coloured by kind, with a journal that keeps the faces of the input body and creates the
// new edges from the faces of the input body they bound. Without extrusion the result is an
// empty body.
void KyrTopExtrudeRecogImp::CreateResult() {
  if (!givenFactory_ || !body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPersistentUtilities utilities(givenFactory_, configuration_);
  KyrListPtrKyrCell bodyFaces;
  body_->GetAllCells(bodyFaces, 2);
  // The whole body gets a neutral colour first; the extruded and decoration faces are painted over
  // it later, so this must stay ahead of the loop.
  for (KyrCell* face : bodyFaces) PutColor(dynamic_cast<KyrFace*>(face), 12, 12, 12);
  if (count_ < 0) BuildExtrusions();
  KyrBody* result = nullptr;
  for (int i = 1; i <= count_; ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    GetExtrusion(KyrTopRecExtTyp_All, i, primitive);
    if (!primitive) continue;
    KyrListPtrKyrFace extruded;
    primitive->GetPrimitiveExtrude(extruded);
    KyrListPtrKyrCell cells;
    int red = 0, green = 0, blue = 0;
    ExtrudedColour(*primitive, red, green, blue);
    for (KyrFace* face : extruded) {
      cells.Append(face);
      PutColor(face, red, green, blue);
    }
    if (primitive->GetDecorationType() != 0) {
      // The iteration over adjacent faces is restarted before it is walked; of the three values
      // received, only the decoration faces are used.
      primitive->ResetPrimAdjacentFaces();
      KyrListPtrKyrFace adjacent, decoration;
      KyrGMLiveExtrusionPrimitive::AdjConvexityType type = KyrGMLiveExtrusionPrimitive::AdjUnknown;
      while (primitive->NextPrimAdjacentFaces(adjacent, type, decoration))
        for (KyrFace* face : decoration) {
          cells.Append(face);
          PutColor(face, 10, 10, 15);
        }
    }
    delete primitive;
    KyrBody* made = utilities.CreateBodyFromCellPack(cells);
    if (!made) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A true return means that the body just made is to be removed from its factory. Only this
    // call can set result, so a null result after the loop means that nothing was gathered.
    if (KyrGatherExtrusionBody(made, result)) RemoveEmptied(made);
  }
  if (!result) {
    if (KyrBody* empty = givenFactory_->CreateBody(1, nullptr)) SetResult(empty);
    return;
  }
  // The operator owns its journal, and the one from an earlier call is freed before its
  // replacement is made.
  delete resultJournal_;
  resultJournal_ = new KyrOrxJournalList(configuration_);
  try {
    KyrFillExtrusionResultJournal(configuration_, body_, result, *resultJournal_);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // The journal could not be filled: the error is noted and the step ends.
    error.Flush();
  }
  // This is also reached after a flushed journal error, so the body is still set, along with
  // whatever the journal then holds.
  SetResult(result);
  SetTopData(KyrTopData(configuration_, resultJournal_));
}

// The common operator record (the body, then the faces to check), then the options.
void KyrTopExtrudeRecogImp::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  // The version opens the record and the fields follow in a fixed order, which is the layout of
  // the stream; changing the order or the types changes the format.
  stream.WriteShort(kRecordVersion, "iVersion");
  WriteRecognitionFields(stream, global_, facesToCheck_, shell_, recognizerContext_);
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
  DumpPartAndShell(out, body_, shell_);
  DumpRecognitionFields(out, facesToCheck_, global_, recognizerContext_);
  // A negative search mode is left out of the dump.
  if (filletMode_ >= 0) out << "- _FltSearchMode = " << filletMode_ << "\n";
  if (chamferMode_ >= 0) out << "- _ChmSearchMode = " << chamferMode_ << "\n";
}
