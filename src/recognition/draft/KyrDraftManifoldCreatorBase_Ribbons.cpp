// The creation of draft ribbon manifolds, their attribute and the keyed data of the draft agents.

#include <cmath>
#include <cstring>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftRibbonBuilder.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrLiveBody.h"

namespace {

// Runs a ribbon builder over the cell manifolds of the given pieces and turns the results that
// pass the angle limits into draft manifolds of the live body. What a draft manifold cannot hold
// itself (logical flag, iso directions, source manifolds) goes into an attribute on its
// implementation object, which the query methods and the dump read back. A second mechanism ties a
// caller's list pointer to a draft under an integer key. For it, attributeKeys_ and
// draftManifoldsByKey_ are parallel lists that must grow and shrink together, and CleanAttributes
// undoes what AssignDraftToCMListAttribute did.
constexpr long kFailure = static_cast<long>(0x80004005L);

// The implementation object of a manifold, which carries its attributes.
KyrOrxObject* HolderOf(KyrDraftManifold* manifold) {
  return manifold ? manifold->GetImpl() : nullptr;
}

// Scans the attributes by dynamic type and returns the first match. A null manifold, or one
// without an implementation object, gives nullptr, so callers can pass an unchecked pointer.
KyrOrxDefAttrDraftManifold* FindAttribute(KyrDraftManifold* manifold) {
  KyrOrxObject* holder = HolderOf(manifold);
  if (!holder) return nullptr;
  for (KyrOrxAttribute* attribute : holder->GetAttributes())
    if (auto* draft = dynamic_cast<KyrOrxDefAttrDraftManifold*>(attribute)) return draft;
  return nullptr;
}

// Reuses an attribute that is already there, so repeated assignments overwrite one attribute
// instead of stacking several, of which FindAttribute would see just the first.
KyrOrxDefAttrDraftManifold* FindOrCreateAttribute(KyrDraftManifold* manifold) {
  if (KyrOrxDefAttrDraftManifold* found = FindAttribute(manifold)) return found;
  KyrOrxObject* holder = HolderOf(manifold);
  if (!holder) return nullptr;
  auto* made = new KyrOrxDefAttrDraftManifold;
  if (!made) return nullptr;
  holder->AddAttribute(made);
  made->Release();  // the manifold holds it
  return made;
}

// The angular epsilon of the tolerance object: the platform's object has none of its own, its
// length-test epsilon stands for it.
double AngularEpsilon(const KyrTolerance& tolerance) { return tolerance.GetEpsgForLengthTest(); }

// The lists here count from 1. A null cell or one without an implementation object prints as 0, so
// the number of tags still equals the number of cells.
void DumpCellTags(KyrOrxOutput& out, const KyrListPtrKyrCell& cells) {
  out << "(";
  for (int i = 1; i <= cells.Size(); ++i) {
    if (i > 1) out << ", ";
    KyrOrxObject* impl = cells[i] ? cells[i]->GetImpl() : nullptr;
    out << (impl ? impl->GetPersistentTag() : 0);
  }
  out << ")";
}

}  // namespace

// Returns 0 on success, kFailure when an owner object is missing, or the code of the step that
// failed. Drafts appended to created before a failure in the loop stay there.
long KyrDraftManifoldCreatorBase::CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                                                        KyrListPtrKyrDRepSeed& pieces) {
  if (!HaveCellManifoldManager()) return kFailure;
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = GetOutputLiveBody();
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (!body || !liveBody || !configuration || !factory) return kFailure;

  KyrListPtrKyrFace faces;
  KyrDRepSeed::GetAllReps(pieces, faces);
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, manifolds);

  const KyrTolerance& tolerance = factory->GetTolerance();
  const double t = tolerance.GetAngleTolerance();
  const double e = AngularEpsilon(tolerance);
  const bool narrowed = pullingDirectionCandidates_.Size() > 0;
  KyrGMLiveDraftRibbonBuilder builder(configuration, factory, body, manifolds, pieces, liveBody);
  // With pulling direction candidates present, grouping is stricter: for t = 0.01 the angle
  // tolerance becomes 0.005 and the direction tolerance 0.001. Without candidates both stay at t.
  builder.SetAngleGroupingTolerance(narrowed ? t / 2.0 : t);
  builder.SetDirectionGroupingTolerance(narrowed ? t / 10.0 : t);
  double minimum = 0.0, maximum = 0.0;
  const bool hasMinimum = HasDraftMinAngle(minimum);
  const bool hasMaximum = HasDraftMaxAngle(maximum);
  if (hasMinimum) builder.SetMinimumAngle(minimum);
  if (hasMaximum) builder.SetMaximumAngle(maximum);
  const long result = builder.Run();
  if (result != 0) return result;

  for (int i = 1; i <= builder.GetNbDraftData(); ++i) {
    // These are declared inside the loop so that every result starts from empty lists and nothing
    // carries over from the previous one.
    KyrListPtrKyrCellManifold drafted, unaffected, sources;
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListPtrKyrCell neutralCells;
    bool logical = false;
    KyrListValShort isoDirs;
    builder.GetDraftData(i, drafted, unaffected, sources, angle, direction, neutralCells, logical,
                         isoDirs);
    // The limits apply to the size of the angle, so -0.1 and 0.1 are treated alike. The lower
    // limit is relaxed by e, the upper one by t + e: with maximum 0.1, t = 0.01 and e = 0.001, a
    // draft of 0.11 is kept and one of 0.112 is dropped.
    if (hasMinimum && minimum - e > std::fabs(angle)) continue;
    if (hasMaximum && std::fabs(angle) > maximum + t + e) continue;
    // Has to run before the neutral cells are converted to manifolds below, because the draft is
    // built from what this filter leaves in neutralCells.
    const long filtered =
        FilterNonPlanarNeutralFacesForDrop1AndDrop2AndDrop3(drafted, pieces, neutralCells);
    if (filtered != 0) return filtered;
    KyrListPtrKyrCellManifold neutral;
    KyrGMTessformUtilities::GetCellManifolds(neutralCells, liveBody, neutral);
    KyrDraftManifold* draft = liveBody->CreateDraftManifold();
    if (!draft) return kFailure;
    const double vector[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
    draft->SetDraftData(drafted, neutral, unaffected, 0, 0, vector, angle, 0);
    // The attribute hangs on the draft's implementation object, so the draft must exist first. The
    // iso directions are later matched by position with the draft's cell manifolds.
    AssignAttributeToDraftManifold(draft, logical, isoDirs, sources);
    created.Append(draft);
  }
  return 0;
}

// ---- the draft-manifold attribute ----

void KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(KyrDraftManifold* manifold,
                                                                 bool logical,
                                                                 KyrListValShort isoDirs) {
  if (!manifold) return;
  KyrOrxDefAttrDraftManifold* attribute = FindOrCreateAttribute(manifold);
  if (!attribute) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  attribute->SetFlag(logical ? 1 : 0);
  attribute->SetShortList(isoDirs);
}

// Lets the shorter overload create the attribute and set the flag and iso directions, then adds
// the sources. The shorter overload alone leaves an existing source list as it was.
void KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(
    KyrDraftManifold* manifold, bool logical, KyrListValShort isoDirs,
    const KyrListPtrKyrCellManifold& sources) {
  if (!manifold) return;
  AssignAttributeToDraftManifold(manifold, logical, isoDirs);
  if (KyrOrxDefAttrDraftManifold* attribute = FindAttribute(manifold))
    attribute->SetCellManifoldList(sources);
}

void KyrDraftManifoldCreatorBase::CleanDraftManifoldAttributes(
    const KyrListPtrKyrDeclarativeManifold& manifolds) {
  // FindAttribute accepts the null draft that a null or non-draft entry yields. When it does find
  // an attribute the holder is known to exist, so HolderOf needs no second test.
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr;
    if (KyrOrxDefAttrDraftManifold* attribute = FindAttribute(draft))
      HolderOf(draft)->RemoveAttribute(attribute);
  }
}

// False means that no attribute exists, and isoDirs is then left untouched. True can still come
// with an empty list, so callers that index it must compare sizes first.
bool KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(KyrDraftManifold* manifold,
                                                             KyrListValShort& isoDirs) {
  KyrOrxDefAttrDraftManifold* attribute = FindAttribute(manifold);
  if (!attribute) return false;
  attribute->GetShortList(isoDirs);
  return true;
}

bool KyrDraftManifoldCreatorBase::DraftManifoldGetPullingDirectionSourceFaces(
    KyrDraftManifold* manifold, KyrListPtrKyrCellManifold& sources) {
  KyrOrxDefAttrDraftManifold* attribute = FindAttribute(manifold);
  if (!attribute) return false;
  attribute->GetCellManifoldList(sources);
  return true;
}

// A draft without an attribute answers false, the same as one whose flag is 0.
bool KyrDraftManifoldCreatorBase::DraftManifoldUsedLogicalDetection(KyrDraftManifold* manifold) {
  KyrOrxDefAttrDraftManifold* attribute = FindAttribute(manifold);
  return attribute && attribute->GetFlag() != 0;
}

// ---- keyed data ----

void KyrDraftManifoldCreatorBase::AssignDraftToCMListAttribute(int key, KyrDraftManifold* manifold,
                                                               KyrListPtrKyrCellManifold* list) {
  if (!manifold || !list) return;
  int at = attributeKeys_.Locate(key);
  // Locate gives 0 for an unknown key. Key and list are appended together so that one position
  // serves both, and the list allocated here is deleted by CleanAttributes.
  if (at == 0) {
    attributeKeys_.Append(key);
    draftManifoldsByKey_.Append(new KyrListPtrOf<KyrDraftManifold>);
    at = attributeKeys_.Size();
  }
  draftManifoldsByKey_[at]->Append(manifold);
  KyrOrxObject* holder = HolderOf(manifold);
  // Stores the pointer itself, not the contents of the list, so the list must outlive the
  // attribute. If the draft already has data under this key, the first pointer stays.
  if (holder && !KyrOrxGetRawAttribute(holder, key)) KyrOrxPutRawAttribute(holder, key, &list, 8);
}

KyrListPtrKyrCellManifold* KyrDraftManifoldCreatorBase::GetCMListFromDraft(
    int key, KyrDraftManifold* manifold) {
  const unsigned char* bytes = KyrOrxGetRawAttribute(HolderOf(manifold), key);
  if (!bytes) return nullptr;
  // Copies the raw bytes back into a pointer variable, the reverse of the store in
  // AssignDraftToCMListAttribute. Copying avoids assuming that the bytes are aligned for a
  // pointer.
  KyrListPtrKyrCellManifold* list = nullptr;
  std::memcpy(&list, bytes, sizeof(list));
  return list;
}

// Key 0 stands for all keys, and a null only for all drafts of a key. With only given, drafts
// outside it keep their data and their key stays registered.
void KyrDraftManifoldCreatorBase::CleanAttributes(int key,
                                                  const KyrListPtrKyrDeclarativeManifold* only) {
  // Both loops run from the end because entries are removed by position; going forward would skip
  // the entry that moves into the gap.
  for (int k = attributeKeys_.Size(); k >= 1; --k) {
    const int current = attributeKeys_[k];
    if (current == 0 || (key != 0 && current != key)) continue;
    KyrListPtrOf<KyrDraftManifold>* list = draftManifoldsByKey_[k];
    if (list) {
      for (int m = list->Size(); m >= 1; --m) {
        KyrDraftManifold* manifold = (*list)[m];
        if (only) {
          bool listed = false;
          for (KyrDeclarativeManifold* candidate : *only)
            if (candidate && candidate->GetAsDraftManifold() == manifold) listed = true;
          if (!listed) continue;
        }
        if (KyrOrxObject* holder = HolderOf(manifold)) KyrOrxRemoveRawAttribute(holder, current);
        list->RemovePosition(m);
      }
    }
    // A key is dropped once its last draft is gone. The list is deleted before its slot is
    // removed, and both parallel lists lose the same position, or later keys would point at the
    // wrong drafts.
    if (!list || list->Size() == 0) {
      delete list;
      draftManifoldsByKey_.RemovePosition(k);
      attributeKeys_.RemovePosition(k);
    }
  }
}

// ---- dump of one draft manifold ----

void KyrDraftManifoldCreatorBase::DumpDraftManifold(KyrDraftManifold* manifold, KyrOrxOutput& out) {
  if (!manifold) return;
  KyrOrxObject* impl = manifold->GetImpl();
  out << "    Draft Manifold: (" << (impl ? impl->GetPersistentTag() : 0) << ")\n";
  KyrListPtrKyrCellManifold cms;
  manifold->GetCellManifolds(cms);
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* cm : cms)
    if (cm) cm->GetCells(cells);
  out << "    Draft Faces: ";
  DumpCellTags(out, cells);
  out << "\n";
  out << "    Neutral Cells: ";
  KyrListPtrKyrCellManifold neutral;
  KyrListPtrKyrCell neutralCells;
  if (manifold->GetNeutralContexts(neutral))
    for (KyrCellManifold* cm : neutral)
      if (cm) cm->GetCells(neutralCells);
  if (neutralCells.Size() > 0)
    DumpCellTags(out, neutralCells);
  else
    out << "None";
  out << "\n";
  out << "    Iso Types: ";
  KyrListValShort iso;
  // Codes 1 and 2 print as U and V and anything else as None, so the list 1, 2, 0 gives "(U, V,
  // None)". A missing attribute gets its own text, to tell it from an empty list.
  if (DraftManifoldGetIsoParDirs(manifold, iso)) {
    out << "(";
    for (int i = 1; i <= iso.Size(); ++i) {
      if (i > 1) out << ", ";
      out << (iso[i] == 1 ? "U" : iso[i] == 2 ? "V" : "None");
    }
    out << ")";
  } else {
    out << "NO ATTRIBUTE FOUND !";
  }
  out << "\n";
  double angle = 0.0;
  out << "    Draft Angle: ";
  // The angle is held in radians and also shown in degrees: 0.0872665 is about 5 degrees.
  if (manifold->GetDraftAngle(angle))
    out << angle << " (" << angle * 180.0 / KyrPI << " degrees)";
  else
    out << "None";
  out << "\n";
  double direction[3] = {0, 0, 0};
  out << "    Pulling Direction: ";
  if (manifold->GetPullingDirection(direction))
    out << "(" << direction[0] << ", " << direction[1] << ", " << direction[2] << ")";
  else
    out << "None";
  out << "\n";
}
