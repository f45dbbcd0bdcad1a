// KyrGMLiveRibbonSorter: the radius grouping of fillet pieces.
//
// Fillet pieces of one convexity are grouped by radius before they are propagated into
// ribbons: a piece belongs to the group whose smallest radius it lies within the merge
// tolerance of, tri-tangent pieces form a first group of their own, and variable pieces are
// either set apart in a last group or entered at both of their end radii.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Sorts fillet pieces by radius into lists, then refines those lists by smooth skin. A table in
// radius order is cut into groups; the skin step runs that grouping for each convexity in turn and
// cuts each group again by the smooth skins of its faces; the last step gathers the skin groups a
// seed belongs to. The inner lists are allocated here and pass to the caller, while the seeds are
// only pointed to. Groups, radii and types are matched by index, so a change to one needs the same
// change in the others.
constexpr int kFail = static_cast<int>(0x80004005);

// The radii in ascending order with their seeds; a seed goes before the first entry of radius
// at least its own, so equal radii end in reverse order of entry.
struct RadiusTable {
  // Both lists are inserted into at the same index, so radii[i] is the radius under which seeds[i]
  // was entered.
  KyrRawColldouble radii;
  KyrListPtrKyrDRepSeed seeds;
  void Enter(KyrDRepSeed* seed, double radius) {
    int at = radii.Size() + 1;
    for (int i = 1; i <= radii.Size(); ++i)
      if (radii[i] >= radius) {
        at = i;
        break;
      }
    radii.InsertAt(at, radius);
    seeds.InsertAt(at, seed);
  }
};

bool IsVariablePiece(KyrDRepSeed* seed) {
  KyrGMLiveFilletPiece* piece = seed ? seed->GetAsFilletPiece() : nullptr;
  return piece != nullptr && piece->IsVariable();
}

}  // namespace

// Cuts the sorted radii wherever one exceeds the lowest radius of the open group by more than the
// tolerance. Comparing with the lowest and not with the previous radius keeps a group from
// drifting: with tolerance 0.1, the radii 2.0, 2.08 and 2.16 give {2.0, 2.08} and {2.16}. Null
// seeds and seeds that are no ribbon piece are skipped.
int KyrGMLiveRibbonSorter::GroupPiecesByRadius(const KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                               KyrListPtrListPOfKyrDRepSeed& groups,
                                               KyrRawColldouble& radii, KyrRawCollint& types) {
  const int level = Level();
  // From this level on the caller's tolerance is ignored.
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1)
    tolerance = KyrRecognizerContext::GetMergeTol(_Config, _Factory, _RecognizerContext);
  auto* triTangent = new KyrListPtrKyrDRepSeed;
  RadiusTable table;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    if (piece->IsTriTangent() && level >= KyrOrxVersionLevel_FilletRecog_TriTangent) {
      triTangent->Append(seed);
    } else if (_VariableFilletAuthorized && piece->IsVariable()) {
      KyrGMLiveFilletRadiusData data;
      piece->GetRadiusData(data);
      double first = 0.0, second = 0.0;
      // Leaving here is still clean for the caller: groups, radii and types are not touched before
      // the whole table is built.
      if (data.GetEndRadii(first, second) != 0) {
        KyrOrxnull(__FILE__, __LINE__);
        delete triTangent;
        return kFail;
      }
      // Entered once per end radius, so a piece running from 2 to 5 can join two groups, and one
      // whose ends fall in the same group is listed there twice.
      table.Enter(seed, first);
      table.Enter(seed, second);
    } else {
      // Variable pieces also come this way when variable fillets are not authorized; they are
      // picked out again below.
      table.Enter(seed, piece->GetConstantRadius());
    }
  }

  int status = 0;
  if (table.radii.Size() > 0) {
    KyrListPtrListPOfKyrDRepSeed made;
    KyrRawColldouble lows, highs;
    KyrRawCollint madeTypes;
    auto* variables = _VariableFilletAuthorized ? nullptr : new KyrListPtrKyrDRepSeed;
    for (int i = 1; i <= table.radii.Size(); ++i) {
      const double radius = table.radii[i];
      if (i == 1 || lows[lows.Size()] + tolerance < radius) {
        // The current group closes: at the previous radius, or at its own low radius when
        // variable pieces take part at both their ends.
        if (i > 1) highs.Append(_VariableFilletAuthorized ? lows[lows.Size()] : table.radii[i - 1]);
        made.Append(new KyrListPtrKyrDRepSeed);
        lows.Append(radius);
        if (!_VariableFilletAuthorized) madeTypes.Append(1);
      }
      KyrDRepSeed* seed = table.seeds[i];
      // The group was opened before this test, so a radius that only variable pieces bear still
      // leaves a group, an empty one.
      if (variables != nullptr && IsVariablePiece(seed))
        variables->Append(seed->GetAsFilletPiece());
      else
        made[made.Size()]->Append(seed);
    }
    // The last group has no successor to close it, so its upper radius is added after the loop.
    highs.Append(_VariableFilletAuthorized ? lows[lows.Size()] : table.radii[table.radii.Size()]);
    if (made.Size() == lows.Size() && made.Size() == highs.Size()) {
      if (_VariableFilletAuthorized) {
        for (KyrListPtrKyrDRepSeed* group : made) {
          bool variable = false;
          for (KyrDRepSeed* member : *group) {
            if (member == nullptr) {
              KyrOrxnull(__FILE__, __LINE__);
              status = kFail;
            } else if (IsVariablePiece(member)) {
              variable = true;
            }
          }
          madeTypes.Append(variable ? 2 : 1);
        }
      }
      groups.RemoveAll();
      groups.Append(made);
      radii.RemoveAll();
      // The middle of the group's range: 2.0 and 2.08 give 2.04. With variable fillets authorized
      // both bounds are the low radius, which is then the result.
      for (int k = 1; k <= lows.Size(); ++k) radii.Append((lows[k] + highs[k]) / 2);
      // Types are appended without clearing, so they match the groups by index only if the list
      // came in empty.
      for (int k = 1; k <= madeTypes.Size(); ++k) types.Append(madeTypes[k]);
    } else {
      for (KyrListPtrKyrDRepSeed* group : made) delete group;
      status = kFail;
    }
    // Goes last with radius 0.0, a marker and not a measured value.
    if (variables != nullptr && variables->Size() > 0) {
      groups.Append(variables);
      radii.Append(0.0);
      types.Append(2);
    } else {
      delete variables;
    }
  }

  // Inserted at the front after the radius groups are in place, since those replace the contents
  // of groups. All three lists shift together.
  if (triTangent->Size() > 0) {
    const bool robust = level >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness2;
    groups.InsertAt(1, triTangent);
    radii.InsertAt(1, robust ? -1.0 : 0.0);
    types.InsertAt(1, robust ? 3 : 1);
  } else {
    delete triTangent;
  }
  return status;
}

// Frees the lists that groups holds on entry, so the caller must not keep pointers to them. If the
// second convexity fails, the groups of the first remain in the output.
int KyrGMLiveRibbonSorter::GroupPiecesByRadiusAndSkin(const KyrListPtrKyrDRepSeed& seeds,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrBody* body, double tolerance,
                                                      KyrListPtrListPOfKyrDRepSeed& groups,
                                                      KyrRawColldouble& radii) {
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  groups.RemoveAll();
  radii.RemoveAll();
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (factory == nullptr) return kFail;
  KyrListPtrKyrDRepSeed byConvexity[2];
  SplitPiecesByConvexity(seeds, body, byConvexity[0], byConvexity[1]);
  int status = 0;
  for (const KyrListPtrKyrDRepSeed& list : byConvexity) {
    KyrListPtrListPOfKyrDRepSeed radiusGroups;
    KyrRawColldouble radiusValues;
    KyrRawCollint radiusTypes;
    status = GroupPiecesByRadius(list, tolerance, radiusGroups, radiusValues, radiusTypes);
    if (status == 0) {
      for (int k = 1; k <= radiusGroups.Size(); ++k) {
        KyrListPtrKyrFace faces;
        KyrDRepSeed::GetAllReps(*radiusGroups[k], faces);
        KyrListPtrListPOfKyrFace skins;
        // Pieces of equal radius that lie apart on the body are separated here, as each skin
        // becomes a group.
        TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
        for (KyrListPtrKyrFace* skin : skins) {
          auto* group = new KyrListPtrKyrDRepSeed;
          for (KyrFace* face : *skin) {
            KyrDRepSeed* holder = KyrDRepSeed::Locate(face, *radiusGroups[k]);
            // A piece with several faces in the skin, or entered at both end radii, is taken once.
            if (holder != nullptr && !group->Locate(holder)) group->Append(holder);
          }
          groups.Append(group);
          // Repeated for each skin, so that radii stays parallel to groups.
          radii.Append(radiusValues[k]);
          delete skin;
        }
      }
    }
    // Frees the lists only; the seeds live on in the skin groups.
    for (KyrListPtrKyrDRepSeed* group : radiusGroups) delete group;
    if (status != 0) break;
  }
  return status;
}

// Extends what groups already holds: a seed found in an existing group brings its skin neighbours
// into that group.
int KyrGMLiveRibbonSorter::GroupPiecesSharingRadius(const KyrListPtrKyrDRepSeed& seeds,
                                                    KyrSoftwareConfiguration* configuration,
                                                    KyrBody* body, double tolerance,
                                                    KyrListPtrListPOfKyrDRepSeed& groups) {
  KyrListPtrListPOfKyrDRepSeed bySkin;
  KyrRawColldouble radii;
  GroupPiecesByRadiusAndSkin(seeds, configuration, body, tolerance, bySkin, radii);
  for (KyrDRepSeed* seed : seeds) {
    if (seed == nullptr) continue;
    KyrListPtrKyrDRepSeed* target = nullptr;
    for (KyrListPtrKyrDRepSeed* group : groups)
      if (group->Locate(seed)) target = group;
    if (target == nullptr) {
      target = new KyrListPtrKyrDRepSeed;
      groups.Append(target);
    }
    // A variable piece may sit in one skin group per end radius. With groups {A, V} and {V, B},
    // handling V brings both A and B into its target.
    for (KyrListPtrKyrDRepSeed* group : bySkin)
      if (group->Locate(seed))
        for (KyrDRepSeed* member : *group)
          if (!target->Locate(member)) target->Append(member);
  }
  for (KyrListPtrKyrDRepSeed* group : bySkin) delete group;
  return 0;
}
