// The inputs of an edit translated into the pattern's own terms: the split of the moves into
// the pattern's frame, the grouping of faces by
// transformation, the records of a pattern move and of secondary transformations on the
// variational parameters, the tests of a pattern edition, the comparison of parameter targets
// and the specification changes of a parameter. The propagation of a value parameter to an
// instance follows the edited chamfer's target values.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrContextualManifold.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAxis.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
// Turns moves and parameter changes of an edit into data about patterns. The functions keep no
// state between calls: results go to the caller's lists and tables, or to the variational
// parameters, which the navigator can then read for the edited pattern. Moves are grouped by
// tolerant equality, the first one met standing for its group. Lists are counted from 1, but
// tables and vectors from 0, so ranks are shifted where the two meet. Broken input mostly throws
// through Invalid, while some failures come back as kFailure.
constexpr long kFailure = static_cast<long>(0x80004005);
constexpr double kTwoPi = 6.283185307179586476925286766559;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// True only when both pointers can be cast to Kind, so a null operand gives false and the static
// casts made after it are valid.
template <class Kind>
bool BothAre(KyrManifoldParameter* a, KyrManifoldParameter* b) {
  return dynamic_cast<Kind*>(a) && dynamic_cast<Kind*>(b);
}
}  // namespace

// The answer is false as soon as one changed parameter has a key from 12 to 20, both ends
// included. Null and unchanged parameters do not count: key 14 unchanged with key 3 changed gives
// true, key 12 changed gives false. An empty list gives false as well, although nothing in it has
// changed.
bool KyrGMLivePatternUtilities::NeedPatternReplicator(
    const KyrListPtrKyrManifoldParameter& parameters) {
  if (parameters.Size() == 0) return false;
  for (int i = 1; i <= parameters.Size(); ++i) {
    KyrManifoldParameter* parameter = parameters[i];
    if (parameter && parameter->GetHasChanged() && parameter->GetKey() >= 12 &&
        parameter->GetKey() <= 20)
      return false;
  }
  return true;
}

// Only angles above one turn are altered, and the result lies in (0, 2π]. An angle of 7.0 becomes
// about 0.7168 and two whole turns become one, while -1.0 or exactly one turn stays as it is. The
// return value is always 0.
long KyrGMLivePatternUtilities::GetCorrectedAngle(double& angle) {
  // Whole turns above one are taken off in one exact remainder, which leaves what subtracting
  // turn after turn leaves in exact arithmetic (a whole number of turns leaves one turn): the
  // subtractions drift by a rounding each, and stop moving once a turn is below the angle's
  // precision. An infinite angle has no turn to take off and stays.
  if (angle > kTwoPi && std::isfinite(angle)) {
    const double rest = std::fmod(angle, kTwoPi);
    angle = rest > 0.0 ? rest : kTwoPi;
  }
  return 0;
}

namespace {
// The entry of `table` whose key is the same transformation as `transformation`, or -1. A null
// key or value is refused.
int EntryOf(const KyrOrxHashTableWithAssoc& table, const KyrMathTransformation& transformation,
            const KyrGeoFactory& factory) {
  // Equality within tolerance cannot be looked up by hash, so the entries are compared one after
  // the other. The first match wins, and entries after it are not checked for null.
  for (int i = 0; i < table.Size(); ++i) {
    auto* key = static_cast<KyrMathTransformation*>(table.GetKey(i));
    if (!key || !table.GetAssoc(i)) Invalid(__LINE__);
    if (KyrGMTessformMathUtilities::AreSameTransfo(*key, transformation, factory)) return i;
  }
  return -1;
}
}  // namespace

// `manifolds` and `transformations` are parallel, rank by rank. Both tables hold bare pointers to
// transformations and lists allocated here, which the caller has to delete along with the table's
// entries. `faceTable` is required and `supportTable` is optional. The result is 0, or kFailure
// when the moves could not be brought into the pattern's frame; a not-yet-built error is thrown
// on.
long KyrGMLivePatternUtilities::SplitSpacingAndOtherTransfo(
    const KyrListPtrKyrCellManifold& manifolds,
    const KyrListPtrKyrMathTransformation& transformations, KyrLiveBody* liveBody,
    KyrCellManifoldPatternNavigator* navigator, KyrVariationalPatternParameters* parameters,
    KyrGeoFactory* factory, KyrOrxHashTableWithAssoc* faceTable, unsigned char& wholePattern,
    KyrOrxHashTableWithAssoc* supportTable) {
  // The flag answers this call alone: set below only when the whole pattern moves as one.
  wholePattern = 0;
  if (!liveBody || !navigator || !factory) Invalid(__LINE__);
  KyrOrxHashTable moved(3 * manifolds.Size());
  for (KyrCellManifold* manifold : manifolds) moved.Insert(manifold);
  KyrListPtrKyrCellManifold everything;
  liveBody->GetCellManifolds(everything, -1);
  // The whole body moved: a change of scale is a change of the pattern's step.
  if (moved.Size() == everything.Size() && transformations.Size() > 0 &&
      KyrGMTessformMathUtilities::AreSameTransfo(transformations, *factory)) {
    // The moves have just been found equal, so the first one speaks for the whole body.
    KyrMathTransformation* first = transformations[1];
    if (!first) Invalid(__LINE__);
    if (!KyrMathIsIsometry(*first) &&
        !KyrGMTessformMathUtilities::IsTransfoNull(*first, *factory)) {
      KyrMathTransformation unitary;
      navigator->GetUnitaryTransformation(unitary, false);
      KyrMathTransformation back;
      if (!first->Inverse(back)) Invalid(__LINE__);
      // The step is conjugated by the move, read from right to left. If the move doubles lengths
      // about the origin and the step is a translation by 10, a point p goes to p/2, then p/2 +
      // 10, then p + 20: the new step is 20.
      const KyrMathTransformation scaled = *first * unitary * back;
      KyrCellManifoldGroup* network = nullptr;
      navigator->GetNetworkGroup(network);
      if (parameters) parameters->SetUnitaryTransfo(network, &scaled);
    }
  }
  if (!faceTable) Invalid(__LINE__);
  // The parameters are given to the navigator after the scaled step has been recorded in them, so
  // that the edited transformations read further down can take it into account.
  navigator->SetVariationalPatternParameters(parameters);

  // The moved cell manifolds of the pattern, then the instances left in place.
  KyrListPtrKyrCellManifold inPattern;
  // `moves` runs parallel to `inPattern`, with moves[k - 1] belonging to inPattern[k]. It only
  // borrows its pointers, from the caller's list or from the local `identity`, and must not delete
  // them.
  std::vector<const KyrMathTransformation*> moves;
  KyrOrxHashTable listed(3 * manifolds.Size());
  for (int i = 1; i <= manifolds.Size(); ++i) {
    short instance = -2;
    KyrCellManifold* manifold = manifolds[i];
    // `listed` keeps each cell manifold to one entry. If the input names one twice, its first
    // transformation is used and the second is ignored.
    if (!manifold || listed.Locate(manifold) || !navigator->BelongsToPattern(manifold, instance))
      continue;
    inPattern.Append(manifold);
    listed.Insert(manifold);
    moves.push_back(transformations[i]);
  }
  const KyrMathTransformation identity;
  short count = 0;
  navigator->GetNumberOfInstances(count);
  for (int instance = 0; instance < count; ++instance) {
    KyrListPtrKyrCellManifold own, fixed;
    navigator->GetInstanceCellManifolds(instance, own);
    bool touched = false;
    for (KyrCellManifold* manifold : own) {
      if (!manifold || !manifold->GetDeclarativeManifold()) Invalid(__LINE__);
      // Features on the instance's faces follow them: only the faces' own moves count.
      if (manifold->GetDeclarativeManifold()->GetAsContextualManifold()) continue;
      if (listed.Locate(manifold))
        touched = true;
      else
        fixed.Append(manifold);
    }
    // An instance with at least one moved face adds nothing more, and its other faces stay out of
    // `inPattern`. One that was left wholly in place is added with the identity, because staying
    // put is itself a move relative to a pattern whose step changes.
    if (touched) continue;
    for (KyrCellManifold* manifold : fixed) {
      inPattern.Append(manifold);
      listed.Insert(manifold);
      moves.push_back(&identity);
    }
  }

  // Each move seen from its instance's own frame; whether all agree there.
  long status = 0;
  std::vector<KyrMathTransformation> inFrame;
  KyrMathTransformation common;
  bool alike = true;
  try {
    for (int k = 1; k <= inPattern.Size(); ++k) {
      KyrCellManifold* manifold = inPattern[k];
      if (manifold->GetDimension() != 2) Invalid(__LINE__);
      short instance = -2;
      if (!navigator->BelongsToPattern(manifold, instance) || instance == -1) Invalid(__LINE__);
      KyrMathTransformation plain, edited, reference;
      // The same query is made in both modes: `plain` is the instance's place before the edit,
      // `edited` the place the parameters give it. The mode has to be set before each query, and
      // is left on at the end.
      navigator->SetEditionMode(false);
      navigator->GetInstanceTransformation(instance, plain);
      navigator->SetEditionMode(true);
      navigator->GetInstanceTransformation(instance, edited);
      navigator->GetReferenceTransformation(reference, true);
      KyrMathTransformation referenceBack, plainBack;
      if (!reference.Inverse(referenceBack)) Invalid(__LINE__);
      // The reference's own transformation is taken out of the edited place, leaving what the
      // pattern alone does to the instance.
      const KyrMathTransformation step = edited * referenceBack;
      const KyrMathTransformation* move = moves[static_cast<size_t>(k - 1)];
      if (!move) Invalid(__LINE__);
      KyrMathTransformation stepBack;
      if (!step.Inverse(stepBack) || !plain.Inverse(plainBack)) Invalid(__LINE__);
      // What remains of the move once the pattern's part is removed. Take an instance at 20 whose
      // edited place is 30, with an identity reference. A move by 10 leaves -30 + 10 + 20 = 0, so
      // the pattern explains it fully. An instance left in place gives -30 + 20 = -10, a shift of
      // its own against the new step.
      const KyrMathTransformation local = stepBack * (*move * plain);
      // The first local move is the model the others are compared with. One that differs settles
      // the matter, and the comparisons stop.
      if (k == 1)
        common = local;
      else if (alike)
        alike = KyrGMTessformMathUtilities::AreSameTransfo(local, common, *factory);
      // The local move is turned back into model axes, where faces are moved. If `plain` is a
      // quarter turn about z, a local translation (5, 0, 0) becomes (0, 5, 0).
      inFrame.push_back(plain * local * plainBack);
    }
  } catch (const KyrError& error) {
    // A not-yet-built error must reach the caller. Other errors of this type only make the split
    // fail: no faces are added to the table, and the whole-pattern flag stays 0.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    status = kFailure;
  }

  if (status == 0) {
    for (int k = 1; k <= inPattern.Size(); ++k) {
      KyrListPtrKyrCell cells;
      inPattern[k]->GetCells(cells);
      KyrListPtrKyrFace faces;
      for (KyrCell* cell : cells)
        if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
      const KyrMathTransformation& w = inFrame[static_cast<size_t>(k - 1)];
      // Cell manifolds whose moves agree within tolerance share one entry, even across instances.
      // A new entry is made even when the cell manifold has no face, and then holds an empty list.
      const int entry = EntryOf(*faceTable, w, *factory);
      if (entry >= 0)
        static_cast<KyrListPtrKyrFace*>(faceTable->GetAssoc(entry))->Append(faces);
      else
        faceTable->Insert(new KyrMathTransformation(w), new KyrListPtrKyrFace(faces));
    }
  }
  KyrCellManifoldGroup* network = nullptr;
  navigator->GetNetworkGroup(network);
  if (!network) Invalid(__LINE__);
  KyrListPtrKyrCellManifold all;
  network->CollectAllCellManifolds(all);
  // `inPattern` has no duplicates, so equal sizes stand for full coverage of the pattern. Faces
  // left out because another face of their instance moved make this test fail.
  if (status == 0 && inPattern.Size() == all.Size() && alike) {
    // The whole pattern moves as one: a move of the pattern, not of its instances.
    wholePattern = 1;
    // A common move that is not the identity is recorded once for the pattern, and the face
    // entries are dropped so that the same move is not also given face by face. When it is the
    // identity, the entries stay and nothing is recorded.
    if (!KyrGMTessformMathUtilities::AreSameTransfo(common, identity, *factory)) {
      if (parameters) parameters->SetMovePatternTransfo(network, &common);
      for (int i = 0; i < faceTable->Size(); ++i) {
        // The table does not own what it points to as far as its keys and lists are concerned, so
        // both are deleted before RemoveAll loses the pointers.
        delete static_cast<KyrMathTransformation*>(faceTable->GetKey(i));
        delete static_cast<KyrListPtrKyrFace*>(faceTable->GetAssoc(i));
      }
      faceTable->RemoveAll();
    }
  }

  // The supports of the pattern that moved, grouped by their move.
  if (faceTable->Size() > 0 && supportTable) {
    KyrListPtrKyrCellManifold supports;
    navigator->GetSupportCellManifolds(supports);
    for (KyrCellManifold* support : supports) {
      if (!support) Invalid(__LINE__);
      // Rank 0 means that this support is not among the moved cell manifolds. Any other rank also
      // selects its transformation, the two lists being parallel.
      const int rank = manifolds.Locate(support);
      if (rank == 0) continue;
      KyrMathTransformation* move = transformations[rank];
      if (!move) Invalid(__LINE__);
      // Supports are grouped by the move as given, not by a move seen from an instance's frame.
      // The key inserted below is a copy, so the table does not depend on the caller's list.
      const int entry = EntryOf(*supportTable, *move, *factory);
      if (entry >= 0) {
        static_cast<KyrListPtrKyrCellManifold*>(supportTable->GetAssoc(entry))->Append(support);
      } else {
        auto* list = new KyrListPtrKyrCellManifold;
        list->Append(support);
        supportTable->Insert(new KyrMathTransformation(*move), list);
      }
    }
  }
  return status;
}

// `distinct` may arrive already filled, and its ranks are kept. On success faceLists[k] belongs to
// distinct[k + 1]: moves A, B, A give distinct A, B, with the faces of the first and third cell
// manifolds in faceLists[0]. An entry is null when no move matched a transformation already there.
// The caller has to free the array with std::free and delete the lists. For empty input the result
// is 0 and `faceLists` is not set.
long KyrGMLivePatternUtilities::FindCommonTransformations(
    const KyrListPtrKyrCellManifold& manifolds,
    const KyrListPtrKyrMathTransformation& transformations,
    KyrListPtrKyrMathTransformation& distinct, KyrListPtrKyrFace**& faceLists) {
  if (manifolds.Size() != transformations.Size()) return kFailure;
  if (manifolds.Size() == 0) return 0;
  // The length tolerance of the model the cell manifolds live in.
  const KyrTolerance* tolerance = &KyrGetDefaultTolerance();
  // The first cell manifold that is not null settles the tolerance. If it has no factory, the
  // default tolerance stays and the others are not asked.
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrOrxObject* implementation = manifold->GetBoundImplementation();
    KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
    if (factory) tolerance = &factory->GetTolerance();
    break;
  }
  KyrToleranceError(*tolerance);
  const double length = tolerance->GetEpsgForLengthTest();
  // One face list per rank of `distinct`, made when a face first goes there.
  std::vector<KyrListPtrKyrFace*> lists(static_cast<size_t>(distinct.Size()), nullptr);
  for (int i = 1; i <= transformations.Size(); ++i) {
    KyrMathTransformation* transformation = transformations[i];
    if (!transformation) continue;
    // `lists` and `distinct` always have the same length here, so lists.size() serves as the "no
    // match" mark and is also the rank that a new entry will get.
    size_t rank = lists.size();
    for (int j = 1; j <= distinct.Size(); ++j) {
      if (!distinct[j]) Invalid(__LINE__);
      if (KyrGMTessformMathUtilities::AreSameTransfo(*transformation, *distinct[j], nullptr,
                                                     &length)) {
        rank = static_cast<size_t>(j - 1);
        break;
      }
    }
    if (rank == lists.size()) {
      distinct.Append(new KyrMathTransformation(*transformation));
      lists.push_back(nullptr);
    }
    if (!lists[rank]) lists[rank] = new KyrListPtrKyrFace;
    KyrListPtrKyrCell cells;
    // A null cell manifold brings no faces, but its transformation has already been entered in
    // `distinct` with a list.
    if (manifolds[i]) manifolds[i]->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) lists[rank]->Append(face);
  }
  // At least one slot is requested, because malloc may return null for zero bytes and that would
  // look like a failed allocation.
  faceLists = static_cast<KyrListPtrKyrFace**>(
      std::malloc(sizeof(KyrListPtrKyrFace*) * (lists.empty() ? 1 : lists.size())));
  if (!faceLists) Invalid(__LINE__);
  for (size_t k = 0; k < lists.size(); ++k) faceLists[k] = lists[k];
  return 0;
}

long KyrGMLivePatternUtilities::SetMoveWithContextTransfoForEdition(
    KyrCellManifoldGroup* group, const KyrMathTransformation& transformation,
    KyrVariationalPatternParameters* parameters) {
  double angle = 0.0;
  KyrMathLine axis;
  // A pure rotation is not recorded, and the parameters are left as they were, which is why they
  // may be null in that case. `angle` and `axis` are only received here, not used.
  if (KyrMathIsRotation(transformation, 0.0, angle, axis)) return 0;
  if (!parameters) Invalid(__LINE__);
  // Init runs only while the flag is unset. Since the flag is set at the end, a second call for
  // another group adds its move without initialising the parameters again.
  if (!parameters->GetGeneratedByTransformFace()) parameters->Init();
  parameters->SetMovePatternTransfo(group, &transformation);
  parameters->SetGeneratedByTransformFace(true);
  return 0;
}

long KyrGMLivePatternUtilities::SetSecondaryTransfoDataForEdition(
    KyrCellManifoldGroup* group, const KyrListValShort& instances,
    const KyrListPtrKyrMathTransformation& transformations,
    KyrVariationalPatternParameters* parameters) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(), nullptr, group);
  // The navigator is built for this question alone. In the editor context, or without parameters,
  // nothing is recorded, and the sizes of the lists are not even compared.
  if (navigator.PatternEditorContext() || !parameters) return 0;
  if (instances.Size() != transformations.Size()) Invalid(__LINE__);
  // The pointer received belongs to this method and is deleted below. A unitary transformation
  // already recorded for the group makes the parameters start again from Init, which has to happen
  // before the loop adds its values.
  KyrMathTransformation* unitary = nullptr;
  parameters->GetUnitaryTransfo(group, unitary);
  if (unitary) parameters->Init();
  delete unitary;
  for (int k = 1; k <= instances.Size(); ++k) {
    if (!transformations[k]) Invalid(__LINE__);
    KyrPatternSecondaryTransfoStructure structure;
    structure.number = instances[k];
    structure.transformation = *transformations[k];
    auto* value = new KyrManifoldPatternSecondaryTransfoValue(group, 19, structure, 1, false, true);
    parameters->SetPatternParameter(group, value);
    // The creation reference is given up once the value has been handed to the parameters.
    value->Release();
    // Set inside the loop, so an empty list of instances leaves the flag as it was.
    parameters->SetGeneratedByTransformFace(true);
  }
  return 0;
}

// Goes from faces to their cell manifolds, then to the patterns these belong to, and stops at the
// first pattern that has such a change. Null faces and faces outside any pattern are passed over,
// so an empty list gives false.
bool KyrGMLivePatternUtilities::PatternEdition(KyrLiveBody* liveBody,
                                               const KyrListPtrKyrFace& faces) {
  if (!liveBody) Invalid(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifold manifolds;
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr;
    if (manifold && manifolds.Locate(manifold) == 0) manifolds.Append(manifold);
  }
  // Patterns already examined without result. Many faces may lead to the same pattern, and its
  // parameters are extracted only once.
  KyrListPtrKyrCellManifoldGroup met;
  for (KyrCellManifold* manifold : manifolds) {
    drep.SetCellManifold(manifold, nullptr);
    KyrCellManifoldGroup* pattern = nullptr;
    KyrCellManifoldGroup* instanceGroup = nullptr;
    short instance = -2;
    if (!drep.BelongsToCellManifoldPattern(pattern, instanceGroup, instance) || !pattern ||
        met.Locate(pattern) != 0)
      continue;
    // A change of the number of instances or of their activation edits the pattern itself.
    KyrListPtrKyrManifoldParameter counts, activations;
    KyrGMLiveOffsetUtilities::ExtractRequiredParameters(pattern, 12, counts);
    KyrGMLiveOffsetUtilities::ExtractRequiredParameters(pattern, 17, activations);
    if (counts.Size() > 0 || activations.Size() > 0) return true;
    met.Append(pattern);
  }
  return false;
}

// True means that a new value was set and accepted. False covers a key not handled here, a
// parameter already changed to the target, and a refused SetValue, so the caller cannot tell these
// apart.
bool KyrGMLivePatternUtilities::UpdateManifoldParameter(
    KyrCellManifoldPatternNavigator* navigator, short, KyrManifoldParameter* edited,
    KyrManifoldParameter* toUpdate, const KyrListPtrKyrManifoldParameter& parameters) {
  if (!navigator || !edited || !toUpdate) Invalid(__LINE__);
  KyrLiveBody* liveBody = navigator->GetLiveBody();
  if (!liveBody || !liveBody->GetBody()) Invalid(__LINE__);
  KyrGeoFactory* factory = liveBody->GetBody()->GetFactory();
  if (factory) KyrToleranceError(factory->GetTolerance());
  // Without a factory the absolute part of the comparison below is 0, and only the relative part
  // remains.
  const double resolution = factory ? factory->GetTolerance().GetResolution() : 0.0;
  const int key = edited->GetKey();
  if (key != 0 && key != 7 && key != 8 && key != 10) return false;
  auto* editedValue = dynamic_cast<KyrManifoldValue*>(edited);
  auto* updatedValue = dynamic_cast<KyrManifoldValue*>(toUpdate);
  if (!editedValue || !updatedValue) Invalid(__LINE__);
  double target = editedValue->GetValue();
  // For key 0 the edited parameter's own value is the target. The other keys belong to a chamfer,
  // whose two target values have to be worked out together.
  if (key != 0) {
    // A chamfer value: the one the edit gives the chamfer, read by its kind.
    KyrDeclarativeManifold* declaration = edited->GetDeclaration();
    KyrBoneChamfer* chamfer = declaration ? declaration->GetAsBoneChamfer() : nullptr;
    if (!chamfer) Invalid(__LINE__);
    double first = 0.0, second = 0.0;
    KyrLiveTypeChamfer type = KyrLiveTypeChamferd1d2;
    bool flag = false;
    KyrGMLiveChamferUtilities::GetTargetChamferValues(chamfer, first, second, type, flag,
                                                      parameters);
    const bool firstOfTen = type == KyrLiveTypeChamfera1a2 || type == KyrLiveTypeChamfera1d2;
    // Key 7 takes the first value and key 8 the second. Key 10 depends on the kind: the first
    // value for a1a2 and a1d2, the second for the others.
    target = key == 7 || (key == 10 && firstOfTen) ? first : second;
  }
  const double current = updatedValue->GetValue();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The margin grows with the larger of the two values. If epsilon were 1e-6 and the resolution
  // 0.001, the values 100 and 100.0005 would have a margin of about 0.0011 and count as equal.
  const double gap = std::max(std::fabs(target), std::fabs(current)) * epsilon + resolution;
  // Equal values are not enough to stop: a parameter not yet marked as changed still goes through
  // SetValue with the target.
  if (std::fabs(target - current) <= gap && toUpdate->GetHasChanged()) return false;
  return updatedValue->SetValue(target, 3) == 0;
}

// The kinds are tried in turn, and two parameters of different kinds end with false, as does a
// null one. For activations and secondary transformations only the instance number counts: two
// values about instance 3 match whatever else they hold, those about 3 and 5 do not.
bool KyrGMLivePatternUtilities::HaveSameTarget(KyrManifoldParameter* a, KyrManifoldParameter* b) {
  if (!a || !b) return false;
  // Kinds that target one thing each: a pair of the same kind has the same target.
  if (BothAre<KyrManifoldTransfoValue>(a, b) || BothAre<KyrManifoldValue>(a, b) ||
      BothAre<KyrManifoldAxis>(a, b) || BothAre<KyrManifoldIntValue>(a, b) ||
      BothAre<KyrManifoldLineValue>(a, b) || BothAre<KyrManifoldVector>(a, b) ||
      BothAre<KyrManifoldMathPoint>(a, b))
    return true;
  // Values about one instance target it: the same instance number.
  if (BothAre<KyrManifoldPatternActivationInstanceValue>(a, b))
    return static_cast<KyrManifoldPatternActivationInstanceValue*>(a)->GetValue().number ==
           static_cast<KyrManifoldPatternActivationInstanceValue*>(b)->GetValue().number;
  if (BothAre<KyrManifoldBooleanValue>(a, b)) return true;
  if (BothAre<KyrManifoldPatternSecondaryTransfoValue>(a, b))
    return static_cast<KyrManifoldPatternSecondaryTransfoValue*>(a)->GetValue().number ==
           static_cast<KyrManifoldPatternSecondaryTransfoValue*>(b)->GetValue().number;
  return BothAre<KyrManifoldPatternLiveBodyValue>(a, b);
}

// Matching changes are added after what `changes` already holds. The comparison is by pointer, so
// an equal parameter at another address does not match. A null group adds nothing, and the result
// is 0 in each case.
long KyrGMLivePatternUtilities::ExtractSpecChgFromParam(KyrCellManifoldGroup* group,
                                                        KyrManifoldParameter* parameter,
                                                        KyrListPtrKyrOrxAttribute& changes) {
  KyrListPtrKyrGMLiveSpecChg found;
  if (group) KyrGMLiveSpecChg::GetSpecChg(group, found);
  for (KyrGMLiveSpecChg* change : found)
    if (change && change->GetTargetParam() == parameter) changes.Append(change);
  return 0;
}

// Forwards to the offset utilities, which PatternEdition calls directly, and passes their result
// on unchanged.
long KyrGMLivePatternUtilities::ExtractRequiredParameters(KyrCellManifoldGroup* group, int32_t key,
                                                          KyrListPtrKyrManifoldParameter& out) {
  return KyrGMLiveOffsetUtilities::ExtractRequiredParameters(group, key, out);
}
