// The offset utilities' values: required parameters, skin values and thicknesses, chamfer values
// replicated on a skin, the offset a shell operator applied, lateral faces, the reference of an
// offset specification and the update of a skin's parameter.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveOffsetFollower.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldValue.h"

namespace {
// Callers pass their own __LINE__, which is what tells one failed check from another, since the
// file label is fixed. Being noreturn, it serves as a guard: the code after a check may use the
// pointers just tested.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrGMLiveOffsetUtilities", line));
}

int32_t sDebugTag = 0;

// Relative equality of two lengths with the tolerance of the infrastructure's factory (the
// default tolerance without factory): |a - b| <= max(|a|, |b|) * e_d + e_f.
bool SameLength(double a, double b, KyrPersistentCellInfra* infra) {
  // Only the absolute term comes from the factory; the relative one is the default in both cases.
  // Against 0.0, as the shell functions call it, the test reads |a| <= |a| * ed + ef, so for a
  // small ed it is ef that decides what counts as zero.
  KyrGeoFactory* factory = infra ? infra->GetFactory(1) : nullptr;
  const double ef = factory ? factory->GetTolerance().GetEpsgForRelativeTest()
                            : KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double ed = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * ed + ef;
}

// The skin number of `face` and the thickness from it to skin `skin`.
double ThicknessToSkin(KyrCellManifoldOffsetNavigator* navigator, KyrFace* face, short skin) {
  short own = -1;
  navigator->BelongsToOffsetGroup(face, own);
  return navigator->GetThicknessValue(skin, own);
}

// Moves the left value by (tan(half) - 1) * thickness, where half is half the chamfer angle and
// angles are in radians. With d1d2, left 3, right 4 and thickness 3, atan(4/3) / 2 has tangent
// 0.5, so the answer is 3 - 0.5 * 3 = 1.5. ReplicatedRight turns the 4 into 2 for the same input,
// so the ratio 3:4 is kept; change the two functions together.
double ReplicatedLeft(double left, double right, double thickness, KyrLiveTypeChamfer type) {
  double half = 0.0;
  switch (type) {
    case KyrLiveTypeChamferd1a1:
      half = right * 0.5;
      break;
    case KyrLiveTypeChamferd1d2:
    case KyrLiveTypeChamferd2a2:
      half = std::atan(right / left) * 0.5;
      break;
    case KyrLiveTypeChamferd1a2:
      // For an angle between 0 and pi/2, atan(1 / tan(x)) is the complement pi/2 - x. A right of
      // pi/6 thus gives pi/3, and a half of pi/6.
      half = std::atan(1.0 / std::tan(right)) * 0.5;
      break;
    default:
      return left;
  }
  return left + (std::tan(half) - 1.0) * thickness;
}

// Mirror of ReplicatedLeft with the quotient turned over: for d1d2 with left 3, right 4 and
// thickness 3, atan(3/4) / 2 has tangent 1/3, which gives 4 - (2/3) * 3 = 2. For d1a1 and d1a2,
// where ReplicatedLeft reads `right` as an angle, the default case hands it back unchanged, as the
// thickness does not alter an angle.
double ReplicatedRight(double left, double right, double thickness, KyrLiveTypeChamfer type) {
  double half = 0.0;
  switch (type) {
    case KyrLiveTypeChamferd1d2:
      half = std::atan(left / right) * 0.5;
      break;
    case KyrLiveTypeChamfera1d2:
      half = std::atan(1.0 / std::tan(left)) * 0.5;
      break;
    default:
      return right;
  }
  return right + (std::tan(half) - 1.0) * thickness;
}

// The offset value chosen from the journal's number for the cell `cell` (null: no number).
double ChooseShellValue(KyrCell* cell, const KyrRawColldouble& values, KyrPersistentBody* input,
                        KyrPersistentBody* output, KyrPersistentCellInfra* infra) {
  // The collection counts from 1, and CheckShellArguments has already made sure that it holds
  // exactly two values.
  const double p = values[1], q = values[2];
  const bool pZero = SameLength(p, 0.0, infra), qZero = SameLength(q, 0.0, infra);
  if (pZero && qZero) InvalidData(__LINE__);
  // -1 stands for "no number found". A null cell keeps it and skips the journal altogether, which
  // leads to the same answer as a cell the journal gives no number.
  int number = -1;
  if (cell) {
    // The journal is owned here and filled afresh on each call. It has to be deleted on both ways
    // out, the null report below included, because InvalidData does not return.
    auto* journal = new KyrOrxJournalList(infra->GetSoftwareConfiguration());
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(input);
    infra->FillOrxJournal(output, *journal, &inputs, nullptr, 1);
    std::vector<KyrOrxJournalItem*> reports;
    journal->SearchReportsAbout(cell, &reports);
    for (KyrOrxJournalItem* report : reports) {
      if (number != -1) break;
      if (!report) {
        delete journal;
        InvalidData(__LINE__);
      }
      KyrOrxJournalInfo* info = report->GetAssociatedInfo();
      // A report counts only when the cell is among its last objects, not merely mentioned in it,
      // and when its number is positive. Zero and negative numbers are passed over like a missing
      // one; the first number that qualifies ends the search.
      if (report->GetLastObjs().Locate(cell) && info && info->GetNumber() > 0)
        number = info->GetNumber();
    }
    delete journal;
  }
  // Only -1 or a positive number can arrive here, so this turns away 2 and above.
  if (number != -1 && number != 1) InvalidData(__LINE__);
  // The zero cases are kept apart from max and min because those compare with sign. For the values
  // -3 and 0, number 1 answers -3, where max would give 0. For 5 and 2, number 1 answers 5 and no
  // number answers 2.
  if (pZero) return number == 1 ? q : 0.0;
  if (qZero) return number == 1 ? p : 0.0;
  return number == 1 ? std::max(p, q) : std::min(p, q);
}

void CheckShellArguments(KyrCellManifoldGroup* group, const KyrRawColldouble& values,
                         KyrPersistentBody* input, KyrPersistentBody* output,
                         KyrPersistentCellInfra* infra) {
  if (!group || !input || !output || !infra) InvalidData(__LINE__);
  if (values.Size() != 2) InvalidData(__LINE__);
}

// The first cell of the first leaf of `group`; throws without leaves.
KyrCell* FirstCellOfFirstLeaf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifold leaves;
  group->GetLeaves(leaves);
  if (leaves.Size() == 0) InvalidData(__LINE__);
  KyrCellManifold* leaf = leaves[1];
  // A null leaf or a leaf without cells is not an error: the null cell makes ChooseShellValue take
  // its no-number answer. Only a group without any leaf throws.
  if (!leaf) return nullptr;
  KyrListPtrKyrCell cells;
  leaf->GetCells(cells);
  return cells.Size() > 0 ? cells[1] : nullptr;
}
}  // namespace

long KyrGMLiveOffsetUtilities::ExtractRequiredParameters(KyrManifold* object, int32_t key,
                                                         KyrListPtrKyrManifoldParameter& out) {
  // Changes without a target and targets of another key are skipped. Nothing is emptied or made
  // unique: `out` keeps its earlier entries, and a parameter that two changes target is appended
  // twice.
  KyrListPtrKyrGMLiveSpecChg changes;
  KyrGMLiveSpecChg::GetSpecChg(object, changes);
  for (int i = 1; i <= changes.Size(); ++i) {
    if (!changes[i]) continue;
    KyrManifoldParameter* target = changes[i]->GetTargetParam();
    if (target && target->GetKey() == key) out.Append(target);
  }
  return 0;
}

long KyrGMLiveOffsetUtilities::ExtractSonsRequiredParameters(KyrCellManifoldGroup* group,
                                                             int32_t key,
                                                             KyrListPtrKyrManifoldParameter& out) {
  // Test the status against 0 and not by its sign: where long has 64 bits this constant is
  // positive.
  if (!group) return 0x80004005L;
  KyrListPtrKyrCellManifoldGroup sons;
  group->GetSons(sons);
  long status = 0;
  for (int i = 1; i <= sons.Size(); ++i) {
    // The sons before a null one have already added their parameters to `out` when this throws, so
    // the list may be partly filled after the error.
    if (!sons[i]) InvalidData(__LINE__);
    status = ExtractRequiredParameters(sons[i], key, out);
  }
  return status;
}

int32_t KyrGMLiveOffsetUtilities::GenerateDebugTag() { return sDebugTag++; }

// The value sits one level below the skin, on the reference attribute of a son. Only the first son
// is consulted; the others are taken to agree with it and are not checked.
double KyrGMLiveOffsetUtilities::GetSkinOffsetValue(KyrCellManifoldGroup* skin) {
  if (!skin || !GetSkinAttribute(skin)) InvalidData(__LINE__);
  KyrListPtrKyrCellManifoldGroup sons;
  skin->GetSons(sons);
  if (sons.Size() == 0 || !sons[1] || !sons[1]->GetManifoldAttribute()) InvalidData(__LINE__);
  KyrOffsetReferenceManifoldAttribute* reference =
      sons[1]->GetManifoldAttribute()->GetAsOffsetReferenceManifoldAttribute();
  if (!reference) InvalidData(__LINE__);
  return reference->GetOffsetValue();
}

double KyrGMLiveOffsetUtilities::GetSkinOffsetThickness(KyrCellManifoldGroup* first,
                                                        KyrCellManifoldGroup* second) {
  if (!first || !second) InvalidData(__LINE__);
  // The absolute value makes the order of the two skins irrelevant: offsets of -1 and 2 give 3
  // either way round.
  return std::fabs(GetSkinOffsetValue(second) - GetSkinOffsetValue(first));
}

double KyrGMLiveOffsetUtilities::ReplicateChamferLeftValue(
    KyrCellManifoldOffsetNavigator* navigator, double left, double right, KyrEdge*, KyrFace* face,
    short skin, KyrLiveTypeChamfer type) {
  // Both pointers are needed to find the skin number of the face, from which the thickness is
  // measured. The edge parameter has no name and may be null, as UpdateManifoldParameter passes
  // it.
  if (!navigator || !face) InvalidData(__LINE__);
  return ReplicatedLeft(left, right, ThicknessToSkin(navigator, face, skin), type);
}

double KyrGMLiveOffsetUtilities::ReplicateChamferRightValue(
    KyrCellManifoldOffsetNavigator* navigator, double left, double right, KyrEdge*, KyrFace* face,
    short skin, KyrLiveTypeChamfer type) {
  if (!navigator || !face) InvalidData(__LINE__);
  return ReplicatedRight(left, right, ThicknessToSkin(navigator, face, skin), type);
}

double KyrGMLiveOffsetUtilities::GetOffsetValueForShellOperator(KyrCellManifoldGroup* group,
                                                                const KyrRawColldouble& values,
                                                                KyrPersistentBody* input,
                                                                KyrPersistentBody* output,
                                                                KyrPersistentCellInfra* infra) {
  CheckShellArguments(group, values, input, output, infra);
  // Needs the size check above before it reads values[2]. Testing here, ahead of the leaves, means
  // two zero values are reported before anything is read from the group.
  if (SameLength(values[1], 0.0, infra) && SameLength(values[2], 0.0, infra)) InvalidData(__LINE__);
  KyrCell* cell = FirstCellOfFirstLeaf(group);
  return ChooseShellValue(cell, values, input, output, infra);
}

double KyrGMLiveOffsetUtilities::GetInstanceOffsetValueForShellOperator(
    KyrCellManifoldGroup* group, const KyrRawColldouble& values, KyrPersistentBody* input,
    KyrPersistentBody* output, KyrPersistentCellInfra* infra) {
  CheckShellArguments(group, values, input, output, infra);
  if (SameLength(values[1], 0.0, infra) && SameLength(values[2], 0.0, infra)) InvalidData(__LINE__);
  KyrListPtrKyrCellManifoldGroup sons;
  group->GetSons(sons);
  if (sons.Size() == 0) InvalidData(__LINE__);
  // A null first son is let through as a null cell and gets the no-number answer, unlike a group
  // without sons, which throws just above.
  KyrCell* cell = sons[1] ? FirstCellOfFirstLeaf(sons[1]) : nullptr;
  return ChooseShellValue(cell, values, input, output, infra);
}

void KyrGMLiveOffsetUtilities::FindImageOffsetGroup(KyrCellManifoldGroup* group,
                                                    KyrOrxJournalList* journal,
                                                    KyrLiveBody* liveBody,
                                                    KyrCellManifoldGroup*& image) {
  // Reset before the argument check, so the caller reads null and not a stale group on each way
  // out that finds nothing.
  image = nullptr;
  if (!group || !journal || !liveBody) return;
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  // The manifolds are tried in the order collected, and the first one that leads to an offset
  // group settles the answer. A manifold without a cell manifold among its last objects, or whose
  // image lies in no group of the offset layer, only passes the turn to the next.
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(manifold, lasts, 0);
    KyrCellManifold* first = nullptr;
    for (int i = 1; i <= lasts.Size() && !first; ++i)
      first = lasts[i] ? dynamic_cast<KyrCellManifold*>(lasts[i]) : nullptr;
    if (!first) continue;
    KyrCellManifoldGroup* top = liveBody->GetCellManifoldGroupFromCellManifold(first, layer);
    if (!top) continue;
    // Up to the top of the layer; a group that answers itself as its parent is the top.
    for (KyrCellManifoldGroup* parent = liveBody->GetCellManifoldGroupParent(top, layer);
         parent && parent != top; parent = liveBody->GetCellManifoldGroupParent(top, layer))
      top = parent;
    image = top;
    return;
  }
}

void KyrGMLiveOffsetUtilities::GetLateralCreatedFaces(KyrOrxJournalList* journal,
                                                      KyrListPtrKyrFace& out) {
  // Cleared ahead of the null test, so a null journal yields an empty list and not the caller's
  // old content.
  out.RemoveAll();
  if (!journal) return;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (!item || item->GetType() != KyrOrxJournal::Creation || item->GetAssociatedInfo()) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int i = 1; i <= lasts.Size(); ++i)
      if (auto* face = dynamic_cast<KyrFace*>(lasts[i])) out.Append(face);
  }
  // Locate gives the first position of a face, so a later copy finds a smaller one and goes. For
  // A, B, A the third entry locates at 1 and is removed, while B stays at 2. Walking from the end
  // means a removal shifts only entries already examined, and the order of first appearance is
  // kept.
  for (int i = out.Size(); i >= 2; --i)
    if (out.Locate(out[i]) < i) out.RemovePosition(i);
}

void KyrGMLiveOffsetUtilities::GetLateralFaces(KyrCellManifoldOffsetNavigator* navigator,
                                               KyrListPtrKyrFace& out) {
  if (!navigator || !navigator->GetLiveBody() || !navigator->GetLiveBody()->GetBody()) return;
  KyrBody& body = *navigator->GetLiveBody()->GetBody();
  // A lateral face touches the offset's faces and nothing else.
  KyrListPtrKyrCellManifold manifolds;
  navigator->GetAllCellManifolds(manifolds);
  KyrListPtrKyrFace offsetFaces, around;
  KyrGMTessformUtilities::GetFaces(manifolds, offsetFaces);
  // The faces around the offset are only candidates; the loop below keeps those whose own
  // neighbours all lie in offsetFaces. One that touches offset faces A and B passes, one that
  // touches A and an outside face C does not. Two candidates that border each other both fail
  // unless they are offset faces themselves.
  KyrGMTessformUtilities::GetConnectedFaces(offsetFaces, body, around);
  for (KyrFace* candidate : around) {
    if (!candidate) InvalidData(__LINE__);
    KyrListPtrKyrFace alone, neighbours;
    alone.Append(candidate);
    KyrGMTessformUtilities::GetConnectedFaces(alone, body, neighbours);
    bool enclosed = true;
    for (KyrFace* neighbour : neighbours)
      if (offsetFaces.Locate(neighbour) == 0) {
        enclosed = false;
        break;
      }
    // `out` is not emptied, so this test also prevents repeating a face that the caller had
    // already put there.
    if (enclosed && out.Locate(candidate) == 0) out.Append(candidate);
  }
}

void KyrGMLiveOffsetUtilities::SetReferenceLiveBody(KyrCellManifoldOffsetNavigator* navigator,
                                                    KyrLiveBody* liveBody) {
  if (!navigator || !liveBody) InvalidData(__LINE__);
  KyrCellManifoldGroup* network = nullptr;
  navigator->GetNetworkGroup(network);
  // An offset without a network group is left alone quietly, whereas a group that exists but lacks
  // the specification attribute is inconsistent data and throws.
  if (!network) return;
  KyrManifoldAttribute* attribute = network->GetManifoldAttribute();
  if (!attribute) InvalidData(__LINE__);
  KyrOffsetManifoldSpecificationAttribute* specification =
      attribute->GetAsOffsetManifoldSpecificationAttribute();
  if (!specification) InvalidData(__LINE__);
  specification->RemoveReferenceOffset();
  specification->SetReferenceOffset(liveBody);
}

// Works out v, the image on the skin of the reference's value, and compares it with b, the value
// the target holds now. The key of the reference selects the route: 0 goes through the fillet
// image, 7, 8 and 10 through the chamfer formulas, and other keys return false with the target
// untouched.
bool KyrGMLiveOffsetUtilities::UpdateManifoldParameter(KyrCellManifoldOffsetNavigator* navigator,
                                                       short skin, KyrManifoldParameter* reference,
                                                       KyrManifoldParameter* target,
                                                       KyrListPtrKyrManifoldParameter& parameters) {
  if (!navigator || !reference || !target) InvalidData(__LINE__);
  KyrLiveBody* live = navigator->GetLiveBody();
  if (!live || !live->GetBody()) InvalidData(__LINE__);
  KyrGeoFactory* factory = live->GetBody()->GetFactory();
  // Without a factory the absolute part of the tolerance is 0 and only the relative part remains.
  const double e = factory ? factory->GetTolerance().GetResolution() : 0.0;
  const int key = reference->GetKey();
  double v = 0.0, b = 0.0;
  // Cast once for both routes. Each of them throws when it is null, so the SetValue at the end can
  // use it without another test; a new key branch has to do the same.
  auto* targetValue = dynamic_cast<KyrManifoldValue*>(target);
  if (key == 0) {
    auto* referenceValue = dynamic_cast<KyrManifoldValue*>(reference);
    if (!referenceValue || !targetValue) InvalidData(__LINE__);
    b = targetValue->GetValue();
    KyrDeclarativeManifold* declaration = reference->GetDeclaration();
    if (!declaration) InvalidData(__LINE__);
    v = navigator->GetFilletParameterImage(referenceValue->GetValue(), declaration, skin);
  } else if (key == 7 || key == 8 || key == 10) {
    if (!dynamic_cast<KyrManifoldValue*>(reference) || !targetValue) InvalidData(__LINE__);
    b = targetValue->GetValue();
    KyrDeclarativeManifold* declaration = reference->GetDeclaration();
    KyrBoneChamfer* chamfer = declaration ? declaration->GetAsBoneChamfer() : nullptr;
    if (!chamfer) InvalidData(__LINE__);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(*declaration, faces);
    // The first face of the chamfer is what tells the skin the values belong to, and so where the
    // thickness is measured from.
    if (faces.Size() == 0 || !faces[1]) InvalidData(__LINE__);
    double left = 0.0, right = 0.0;
    KyrLiveTypeChamfer type = KyrLiveTypeChamferd1d2;
    bool flag = false;
    // Both values are fetched whichever key is asked for, since for a type such as d1d2 each
    // replicated value depends on the pair.
    KyrGMLiveChamferUtilities::GetTargetChamferValues(chamfer, left, right, type, flag, parameters);
    const double replicatedLeft =
        ReplicateChamferLeftValue(navigator, left, right, nullptr, faces[1], skin, type);
    const double replicatedRight =
        ReplicateChamferRightValue(navigator, left, right, nullptr, faces[1], skin, type);
    const bool angleFirst = type == KyrLiveTypeChamfera1a2 || type == KyrLiveTypeChamfera1d2;
    // Key 7 takes the left value and key 8 the right. Key 10 takes the left for types a1a2 and
    // a1d2 and the right otherwise. With a1d2 the left is an angle that ReplicatedLeft returns as
    // it is, so key 10 then carries it over unchanged.
    v = key == 7 || (key == 10 && angleFirst) ? replicatedLeft : replicatedRight;
  } else {
    return false;
  }
  const double ed = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double t = std::max(std::fabs(b), std::fabs(v)) * ed + e;
  // Equal values alone do not end the work: a target not yet marked as changed is still written,
  // even with the same value. Only one that is both within tolerance and already marked is left as
  // it is.
  if (std::fabs(v - b) <= t && target->GetHasChanged()) return false;
  // A status of 0 from SetValue is what counts as changed; any other makes the answer false.
  return targetValue->SetValue(v, 3) == 0;
}

long KyrGMLiveOffsetUtilities::ComputeOffsetFollowersForRemoveFeature(
    KyrPersistentBody* body, const KyrListPtrKyrPersistentFace& faces,
    KyrtfoPersistentContext& context, KyrListPtrOf<KyrGMLiveOffsetFollower>& followers) {
  if (!body) return 0x80004005L;
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  KyrBody* model = infra ? infra->GetBodyFromPersistentBody(body) : nullptr;
  // A null infrastructure also ends here, as it leaves model null, so infra can be used freely
  // further down.
  if (!model) InvalidData(__LINE__);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(model);
  if (!live) return 0x80004005L;
  KyrListPtrKyrFace removed;
  infra->GetListOfPersistentFacesRepresentation(body, faces, removed);
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(removed, live, manifolds);
  if (manifolds.Size() == 0) return 0x80004005L;
  // Used only to sort the manifolds into their groups; owned by this function and deleted after
  // the loop.
  auto* navigator = new KyrDRepNavigator(KyrTopData(context.GetSoftwareConfiguration()), live);
  KyrListPtrKyrCellManifoldGroup skinsMet;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrCellManifoldGroup *reference = nullptr, *skin = nullptr, *offset = nullptr;
    KyrCellManifoldGroupNavigator* feature = nullptr;
    if (!navigator->BelongsToInstanceGroup(manifolds[i], reference, skin, offset, feature))
      continue;
    KyrManifoldAttribute* offsetAttribute = offset ? offset->GetManifoldAttribute() : nullptr;
    if (!offsetAttribute || !offsetAttribute->GetAsOffsetManifoldSpecificationAttribute()) continue;
    KyrOffsetManifoldAttribute* skinAttribute = GetSkinAttribute(skin);
    // skinsMet limits the result to one follower per skin: three removed manifolds, two of them on
    // the same skin, give two followers. A null skin is caught here too, since GetSkinAttribute
    // answers null for it.
    if (!skinAttribute || skinsMet.Locate(skin)) continue;
    skinsMet.Append(skin);
    const short number = static_cast<short>(skinAttribute->GetSkinNumber());
    auto* follower = new KyrGMLiveOffsetFollower(offset, skin, number, body, *infra);
    // A feature that is null or of another kind fails the cast, and the follower is then handed
    // over without an offset navigator.
    if (auto* offsetNavigator = dynamic_cast<KyrCellManifoldOffsetNavigator*>(feature))
      follower->SetOffsetNavigator(offsetNavigator);
    followers.Append(follower);
  }
  delete navigator;
  return 0;
}

// Two lists are alike across skins when the images of the first on the skin are the second.
bool KyrGMLiveOffsetUtilities::AreSimilarCellManifoldLists(
    KyrCellManifoldOffsetNavigator* navigator, short skin, const KyrListPtrKyrCellManifold& first,
    const KyrListPtrKyrCellManifold& second) {
  if (!navigator) InvalidData(__LINE__);
  KyrListPtrKyrCellManifold images;
  for (KyrCellManifold* manifold : first) {
    if (!manifold) InvalidData(__LINE__);
    KyrListPtrKyrCellManifold own;
    navigator->GetSkinCellManifoldImages(manifold, skin, own);
    images.Append(own);
  }
  // Different manifolds can have the same image on the skin, so each image is kept once before the
  // comparison. `second` is compared as given.
  images.RemoveDuplicates();
  return KyrGMTessformUtilities::AreSameLists(images, second);
}

namespace {
// Compares the cell manifolds that `a` represents, carried on skin `skin`, with those of `b`.
bool AreSimilarRepresentations(KyrCellManifoldOffsetNavigator* navigator, short skin,
                               KyrDeclarativeManifold* a, KyrDeclarativeManifold* b) {
  // The roles are not interchangeable: the manifolds of `a` are carried onto the skin, while those
  // of `b` are taken as they stand and should already belong to it.
  KyrListPtrKyrCellManifold first, second;
  a->GetCellManifolds(first);
  b->GetCellManifolds(second);
  return KyrGMLiveOffsetUtilities::AreSimilarCellManifoldLists(navigator, skin, first, second);
}
}  // namespace

// Two fillets are alike when they are of one kind with one kind of value, and their faces carry
// over from one skin to the other.
bool KyrGMLiveOffsetUtilities::AreSimilarBoneFillets(KyrCellManifoldOffsetNavigator* navigator,
                                                     short skin, KyrDeclarativeManifold* a,
                                                     KyrDeclarativeManifold* b) {
  if (!navigator || !a || !b) InvalidData(__LINE__);
  KyrBoneFillet* first = a->GetAsBoneFillet();
  KyrBoneFillet* second = b->GetAsBoneFillet();
  // A manifold that is no fillet is an error, not a mismatch; false is kept for two real fillets
  // that differ. The radius values themselves are not compared, only their kinds.
  if (!first || !second) InvalidData(__LINE__);
  if (first->GetFilletType() != second->GetFilletType() ||
      first->GetRadiusType() != second->GetRadiusType())
    return false;
  return AreSimilarRepresentations(navigator, skin, a, b);
}

bool KyrGMLiveOffsetUtilities::AreSimilarBoneChamfers(KyrCellManifoldOffsetNavigator* navigator,
                                                      short skin, KyrDeclarativeManifold* a,
                                                      KyrDeclarativeManifold* b) {
  if (!navigator || !a || !b) InvalidData(__LINE__);
  KyrBoneChamfer* first = a->GetAsBoneChamfer();
  KyrBoneChamfer* second = b->GetAsBoneChamfer();
  if (!first || !second) InvalidData(__LINE__);
  // Only the type is compared, not the dimensions, so chamfers of different size can still be
  // alike. The type test comes first and spares the search for images when it fails.
  if (first->GetChamferType() != second->GetChamferType()) return false;
  return AreSimilarRepresentations(navigator, skin, a, b);
}

bool KyrGMLiveOffsetUtilities::AreSimilarDraftManifolds(KyrCellManifoldOffsetNavigator* navigator,
                                                        short skin, KyrDeclarativeManifold* a,
                                                        KyrDeclarativeManifold* b) {
  if (!navigator || !a || !b) InvalidData(__LINE__);
  KyrDraftManifold* first = a->GetAsDraftManifold();
  KyrDraftManifold* second = b->GetAsDraftManifold();
  if (!first || !second) InvalidData(__LINE__);
  // As for fillets and chamfers, a different type answers false at once, while a manifold that is
  // no draft has already thrown.
  if (first->GetDraftType() != second->GetDraftType()) return false;
  return AreSimilarRepresentations(navigator, skin, a, b);
}

// The edges that the images on the skin of the references of the faces around the edge share;
// where several are shared, those that also bound the faces that refer to nothing narrow them.
void KyrGMLiveOffsetUtilities::GetImageEdgesFromEdge(KyrCellManifoldOffsetNavigator* navigator,
                                                     KyrEdge* edge, short skin,
                                                     KyrListPtrKyrEdge& out) {
  if (!navigator || !edge) InvalidData(__LINE__);
  KyrLiveBody* live = navigator->GetLiveBody();
  KyrBody* body = live ? live->GetBody() : nullptr;
  if (!body) InvalidData(__LINE__);
  KyrFaceHashTable bounded;
  KyrGMTopoUtilities::GetBoundedCells(edge, body, bounded);
  KyrListPtrKyrFace faces;
  // The hash table counts from 0, the lists from 1. A cell that is no face enters as null and
  // makes the loop below throw.
  for (int i = 0; i < bounded.Size(); ++i) faces.Append(dynamic_cast<KyrFace*>(bounded.Get(i)));
  KyrListPtrKyrEdge shared;
  KyrListPtrKyrCellManifold unreferenced;
  for (KyrFace* face : faces) {
    if (!face) InvalidData(__LINE__);
    KyrCellManifold* manifold = live->GetCellManifoldFromCell(face);
    KyrListPtrKyrCellManifold references;
    navigator->GetReferenceCellManifold(manifold, references);
    if (references.Size() == 0) unreferenced.Append(manifold);
    KyrListPtrKyrCellManifold images;
    for (KyrCellManifold* reference : references)
      navigator->GetReferenceCellManifoldImages(reference, skin, images);
    KyrListPtrKyrEdge borders;
    if (images.Size() > 0) KyrGMTessformUtilities::GetBorders(images, borders);
    if (shared.Size() == 0) shared = borders;
    // Narrows `shared` to the edges that also border this face's images. Borders e1, e2, e3 and
    // then e2, e3, e7 leave e2, e3. A face without images has no borders and leaves the list as it
    // was.
    if (borders.Size() > 0) {
      KyrListPtrKyrEdge common;
      for (KyrEdge* border : shared)
        if (borders.Locate(border) > 0) common.Append(border);
      shared = common;
    }
  }
  KyrListPtrKyrEdge result;
  // With a single shared edge there is nothing to choose between. With e2 and e3 left and an
  // unreferenced face bordered by e3 and e9, only e3 goes into the result.
  if (shared.Size() >= 2)
    for (KyrCellManifold* manifold : unreferenced) {
      if (!manifold) continue;
      KyrListPtrKyrCellManifold alone;
      alone.Append(manifold);
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(alone, borders);
      for (KyrEdge* border : borders)
        if (shared.Locate(border) > 0) result.Append(border);
    }
  // Covers both the case where no narrowing was tried and the one where it left nothing, so shared
  // edges once found are not lost.
  if (result.Size() == 0) result = shared;
  out.Append(result);
}
