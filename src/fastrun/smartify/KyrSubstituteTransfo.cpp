/*
 * Turns the recorded associations into images: each object ends with its substitute, with itself,
 * or with a clone. A run first lowers the dependency dimension below which objects are ignored,
 * then walks the links of the objects to treat, withdraws substitutions that cannot hold, and only
 * then computes. The mapping run derives substitutes for links from those of their parents, while
 * the local clone run merely records links as candidates for rebuilding. Both share the
 * association map, where an invariance-of-links value of 3 marks an object as walked and 0 or 1 is
 * a cached answer.
 */
#include "KyrSubstituteTransfo.h"

#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrCurve.h"
#include "KyrIOrxObject.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteManager.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

namespace {

constexpr unsigned int kGeometryType = 1;
constexpr unsigned int kTopologyType = 0x8000002;
constexpr unsigned int kCellType = 0x8010004;
constexpr unsigned int kVertexType = 0x8010005;
constexpr unsigned int kDomainType = 0x8100003;
constexpr unsigned int kCurveType = 0x3000002;
constexpr unsigned int kEdgeCurveType = 0x3400003;
constexpr unsigned int kSurfaceType = 0x6000002;
constexpr unsigned int kPointType = 0x4000002;
constexpr unsigned int kMacroPointType = 0x4200003;

// Follows built-on links only. When flags is given, the query fills it along with the links, and
// CheckDependencies reads both by the same index.
std::vector<KyrOrxObject*> LinksOf(const KyrOrxObject* object, std::vector<int>* flags = nullptr) {
  std::vector<KyrOrxObject*> links;
  KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links, flags);
  return links;
}

KyrAssociation* AssociationOf(KyrMapGeoToAssoc* map, KyrOrxObject* object) {
  return map && object ? static_cast<KyrAssociation*>(map->LocateAssoc(object)) : nullptr;
}

bool IsGeometry(const KyrOrxObject* object) { return object && object->IsATypeOf(kGeometryType); }
bool IsTopology(const KyrOrxObject* object) { return object && object->IsATypeOf(kTopologyType); }

// The objects whose outputs the runs compute: the objects to treat, else the inputs of the first
// `count` associations.
std::vector<KyrOrxObject*> ObjectsToCompute(KyrSubstituteManager* manager, KyrMapGeoToAssoc* map,
                                            int count) {
  // The answer is a copy, so computing may change the map or the set without disturbing the
  // caller's loop.
  std::vector<KyrOrxObject*> objects;
  if (KyrAdaptiveHashTable* toTreat = manager ? manager->GetObjectsToTreat() : nullptr) {
    for (int index = 0; index < toTreat->Size(); ++index)
      objects.push_back(static_cast<KyrOrxObject*>(toTreat->Get(index)));
  } else if (map) {
    // The runs take count before they walk the links, so it leaves out what the walk adds to the
    // map.
    for (int index = 0; index < count && index < map->Size(); ++index) {
      auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
      objects.push_back(association ? association->GetIn() : nullptr);
    }
  }
  return objects;
}

void ComputeEach(KyrSubstituteTransfo& transformation, KyrSubstituteManager* manager,
                 KyrMapGeoToAssoc* map, int count) {
  for (KyrOrxObject* object : ObjectsToCompute(manager, map, count)) {
    if (object == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The image is dropped here; ComputeSubstitute keeps its result in the association, where
    // later calls find it.
    KyrOrxObject* output = nullptr;
    transformation.Compute(object, map, output);
  }
}

// The substitute of a surface or curve read back as its own kind: an image of another kind is
// a broken association, reported as a null.
template <class T>
T* SubstituteOfKind(KyrOrxObject* image) {
  T* output = dynamic_cast<T*>(image);
  if (image && output == nullptr) KyrOrxnull(__FILE__, __LINE__);
  return output;
}

// The substitute that `transformation` gives a surface or curve, read back as its own kind.
template <class T>
T* SubstituteOf(KyrSubstituteTransfo& transformation, T* object, KyrMapGeoToAssoc* map) {
  KyrOrxObject* image = nullptr;
  transformation.ComputeSubstitute(object, map, image);
  return SubstituteOfKind<T>(image);
}

}  // namespace

KyrSubstituteTransfo::KyrSubstituteTransfo(KyrSubstituteManager* manager)
    : KyrTransfoSimplify(manager, 0), manager_(manager) {}

KyrSubstituteTransfo::~KyrSubstituteTransfo() { manager_ = nullptr; }
KyrSubstituteMappingTransfo::~KyrSubstituteMappingTransfo() = default;
KyrSubstituteCloneTransfo::~KyrSubstituteCloneTransfo() = default;
KyrSubstituteCloneWithoutMoveTransfo::~KyrSubstituteCloneWithoutMoveTransfo() = default;
KyrSubstituteLocalCloneTransfo::~KyrSubstituteLocalCloneTransfo() = default;

// The value -10 means no limit, so every object counts. Otherwise an object counts when its
// dimension is not below the limit: with a limit of 1, dimension 0 is ignored while 1 and 2 are
// kept.
unsigned char KyrSubstituteTransfo::IsRelevant(KyrOrxObject* object) {
  if (lowestDependencyDimension_ == -10) return 1;
  if (object == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return KyrOrxLinkQuery::GetDependencyDimension(object) >= lowestDependencyDimension_ ? 1 : 0;
}

// Keeps the minimum over the submitted objects: from a limit of 3, dimensions 2 and then 5 leave
// 2. Once the limit is -10 it stays there.
void KyrSubstituteTransfo::LowerDependencyDimension(KyrOrxObject* object) {
  if (lowestDependencyDimension_ == -10) return;
  if (object == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int dimension = KyrOrxLinkQuery::GetDependencyDimension(object);
  if (dimension < lowestDependencyDimension_) lowestDependencyDimension_ = dimension;
}

// Answers 1 when no link of the object changes, and stores the answer in the association, so later
// calls return it without looking at the links again.
int KyrSubstituteTransfo::CheckLinksInvariance(KyrOrxObject* object, KyrAssociation* association,
                                               KyrMapGeoToAssoc* map) {
  if (association == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const short known = association->GetInvarianceOfLinks();
  // Other values, such as the 3 left by the walks, are not answers and lead to a fresh check,
  // whose result overwrites the mark.
  if (known == 0 || known == 1) return known;
  const std::vector<KyrOrxObject*> links = LinksOf(object);
  int result = 1;
  for (KyrOrxObject* link : links) {
    if (result != 1) break;
    KyrAssociation* linkAssociation = AssociationOf(map, link);
    // A link without association takes no part in the substitution and so cannot change.
    if (linkAssociation == nullptr) continue;
    // A link to be rebuilt must itself be invariant, and so must its own links, hence the
    // recursion. A link with mode 0 must have itself as output. Example: with links A, whose
    // output is A, and B, whose output is C, A passes, B gives 0, and the loop stops. A mode 0
    // link without output gives 0 as well.
    if (linkAssociation->GetModification() != 0) {
      result = IsInvariant(linkAssociation) ? 1 : 0;
      if (result == 1 && CheckLinksInvariance(link, linkAssociation, map) != 1) result = 0;
    } else if (linkAssociation->GetOut() != link) {
      result = 0;
    }
  }
  association->SetInvarianceOfLinks(static_cast<short>(result));
  return result;
}

// Tries the cheapest answer first: the object itself when it has no association, then the recorded
// output, then the object itself when nothing below it changes, and a clone as the last resort.
void KyrSubstituteTransfo::ComputeSubstitute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                             KyrOrxObject*& output) {
  output = nullptr;
  if (manager_ == nullptr || object == nullptr || map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrAssociation* association = AssociationOf(map, object);
  if (association == nullptr) {
    output = object;
    return;
  }
  // Reusing the recorded output keeps an object shared by several parents from being cloned once
  // for each of them.
  if (association->GetOut()) {
    output = association->GetOut();
    return;
  }
  // For an object below the dimension limit the links are not examined. The result is written back
  // as mode 0 with the object as output, so the next call ends at the recorded output and
  // CheckLinksInvariance sees an unchanged link.
  if (association->GetModification() != 0 && IsInvariant(association) &&
      (!IsRelevant(object) || CheckLinksInvariance(object, association, map) == 1)) {
    output = object;
    association->SetModification(0);
    association->SetOut(object);
    return;
  }
  // The manager is passed along as the clone manager of the copy. If no implementation comes back,
  // the association keeps its empty output.
  KyrIOrxObject* clone = object->Clone(*manager_);
  output = clone ? clone->GetBoundImplementation() : nullptr;
  if (output == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxHashTableWithAssoc* table = manager_->GetAssociationTable();
  // The list receives the source object, not its clone: RunLocalClone later asks these sources
  // which occurrences lie on them.
  manager_->GetRebuiltGeometries(table ? table->Size() : 32).Append(object);
  association->SetOut(output);
}

// Cancels substitutions inside one family: a curve replaced by another curve of the same edge
// curve, or another object whose substitute has an output of its own. The first pass builds the
// reverse table from each link to the edge curves built on it; the second pass tests the
// substitutions against it.
void KyrSubstituteTransfo::ForbidFraternityReplacement(KyrSubstituteManager* manager,
                                                       KyrMapGeoToAssoc* map) {
  if (manager == nullptr || map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int size = map->Size();
  KyrAdaptiveHashTable toCancel(size);
  HashTableAssocList edgeCurvesOfLink(size > 31 ? size : 31);
  for (int index = 0; index < size; ++index) {
    auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
    KyrOrxObject* input = association ? association->GetIn() : nullptr;
    if (input == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (!input->IsATypeOf(kEdgeCurveType)) continue;
    for (KyrOrxObject* link : LinksOf(input)) edgeCurvesOfLink.AddAssoc(link, input);
  }
  for (int index = 0; index < size; ++index) {
    auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
    if (association == nullptr) continue;
    KyrOrxObject* input = association->GetIn();
    KyrOrxObject* output = association->GetOut();
    if (input == nullptr || output == nullptr || output == input) continue;
    KyrAssociation* outputAssociation = AssociationOf(map, output);
    // Only a substitute that takes part in the run itself can conflict.
    if (outputAssociation == nullptr) continue;
    if (!input->IsATypeOf(kCurveType)) {
      // The substitute is itself substituted.
      if (outputAssociation->GetOut()) toCancel.Insert(association);
      continue;
    }
    // Example: edge curve E is built on C1 and C2, and C1 has C2 as output. The table gives E for
    // C1, the links of E contain C2, and the substitution of C1 is cancelled, provided C2 has an
    // association too.
    KyrListPtrOrxVoid* edgeCurves = edgeCurvesOfLink.LocateAssoc(input);
    if (edgeCurves == nullptr) continue;
    // The lists count from 1, whereas the hash tables and the map count from 0.
    for (int position = 1; position <= edgeCurves->Size(); ++position) {
      const std::vector<KyrOrxObject*> members =
          LinksOf(static_cast<KyrOrxObject*>((*edgeCurves)[position]));
      bool sibling = false;
      for (KyrOrxObject* member : members) sibling = sibling || member == output;
      if (sibling) {
        // The curve would be replaced by another curve of the same edge curve.
        toCancel.Insert(association);
        break;
      }
    }
  }
  for (int index = 0; index < toCancel.Size(); ++index) {
    auto* association = static_cast<KyrAssociation*>(toCancel.Get(index));
    // Since the recorded output differs from the input, SetSubstitute treats this as a second
    // substitute: the input becomes its own output and is added to the modified objects. The runs
    // therefore call this method before they test the number of modified objects.
    manager->SetSubstitute(association->GetIn(), association->GetIn(), 0, &association);
  }
}

// Walks down the geometry links and gives each one that lacks an association a mode 1 entry
// without output, so that ComputeSubstitute can later decide between keeping and cloning it.
// Example: if F is built on S and S on C, starting from F records S and C. The starting
// association is not marked here; the caller does that.
void KyrSubstituteTransfo::MarkLinks(KyrAssociation* association, KyrMapGeoToAssoc* map,
                                     KyrSubstituteManager* manager) {
  KyrOrxObject* object = association ? association->GetIn() : nullptr;
  if (object == nullptr || manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrOrxObject* link : LinksOf(object)) {
    if (!IsGeometry(link)) continue;
    // Below the limit the walk stops, so neither the link nor anything reached only through it is
    // recorded.
    if (lowestDependencyDimension_ != -10 &&
        KyrOrxLinkQuery::GetDependencyDimension(link) < lowestDependencyDimension_) {
      continue;
    }
    KyrAssociation* linkAssociation = AssociationOf(map, link);
    // An existing association keeps its mode and output; only the walk below it may still be
    // needed.
    if (linkAssociation == nullptr) manager->SetSubstitute(link, nullptr, 1, &linkAssociation);
    if (linkAssociation == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (linkAssociation->GetInvarianceOfLinks() != 3) {
      // Marked before the descent: an object reached twice is walked once.
      linkAssociation->SetInvarianceOfLinks(3);
      MarkLinks(linkAssociation, map, manager);
    }
  }
}

// Depth-first search for objects built, directly or through others, on a modified one. The two
// sets hold the answers found so far and are shared between calls, so common links are not
// searched again. Example: with A built on B and B built on a modified M, both A and B end up in
// reached, while the search does not descend into M.
unsigned char KyrSubstituteTransfo::ReachesModifiedObject(KyrOrxObject* object,
                                                          KyrAdaptiveHashTable* modified,
                                                          KyrAdaptiveHashTable* reached,
                                                          KyrAdaptiveHashTable* notReached) {
  if (object == nullptr || modified == nullptr || reached == nullptr || notReached == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (reached->Locate(object)) return 1;
  if (notReached->Locate(object)) return 0;
  // Not reached until proven otherwise, so that a cycle of links ends.
  notReached->Insert(object);
  unsigned char answer = 0;
  // The loop does not stop at the first hit, because the other links must be sorted into the two
  // sets as well.
  for (KyrOrxObject* link : LinksOf(object)) {
    if (modified->Locate(link)) {
      answer = 1;
    } else if (ReachesModifiedObject(link, modified, reached, notReached)) {
      answer = 1;
    }
  }
  if (answer) {
    notReached->Remove(object);
    reached->Insert(object);
  }
  return answer;
}

// Prepares the local clone run for objects that cannot take their substitutes. Their geometry
// links are kept as they are, and whatever is built on a modified object loses its own substitute
// and is rebuilt instead.
void KyrSubstituteTransfo::ResolveModifiedObjects(KyrAdaptiveHashTable* modified,
                                                  KyrMapGeoToAssoc* map, int count,
                                                  KyrSubstituteManager* manager) {
  if (modified == nullptr || manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The size is read again on each pass: a link that already has a different substitute becomes a
  // modified object in SetSubstitute, which can enlarge this very set.
  for (int index = 0; index < modified->Size(); ++index) {
    auto* object = static_cast<KyrOrxObject*>(modified->Get(index));
    if (object == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (KyrOrxObject* link : LinksOf(object)) {
      if (IsGeometry(link)) manager->SetSubstitute(link, link, 0, nullptr);
    }
  }
  KyrAdaptiveHashTable reached;
  KyrAdaptiveHashTable notReached;
  for (KyrOrxObject* object : ObjectsToCompute(manager, map, count)) {
    if (object == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    ReachesModifiedObject(object, modified, &reached, &notReached);
  }
  for (int index = 0; index < reached.Size(); ++index) {
    KyrAssociation* association =
        AssociationOf(map, static_cast<KyrOrxObject*>(reached.Get(index)));
    // Objects that are their own output, or have none, are left alone. Example: if A is built on a
    // modified M and has substitute A2, A goes to mode 1 without output, so ComputeSubstitute no
    // longer returns A2. The association is set directly because SetSubstitute refuses the change
    // from mode 0 to 1.
    if (association && association->GetOut() && association->GetOut() != association->GetIn()) {
      association->SetModification(1);
      association->SetOut(nullptr);
    }
  }
}

// The order matters: the dimension limit must be known before links are marked, cancellations feed
// the modified objects, those must be resolved before outputs are computed, and occurrences are
// duplicated only after the clones exist.
void KyrSubstituteTransfo::RunLocalClone(KyrMapGeoToAssoc* map) {
  if (manager_ == nullptr || manager_->GetSoftwareConfiguration() == nullptr || map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = manager_->GetSoftwareConfiguration()->GetOrxLevel("");
  KyrAdaptiveHashTable* toTreat = manager_->GetObjectsToTreat();
  const int count = map->Size();
  // The loop ends early once the limit reaches -10, since nothing can lower it further. An
  // association without output differs from its input, so objects still to be rebuilt lower the
  // limit too.
  for (int index = 0; index < count && lowestDependencyDimension_ >= -9; ++index) {
    auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
    if (association == nullptr || association->GetIn() == association->GetOut()) continue;
    LowerDependencyDimension(association->GetIn());
  }
  for (KyrOrxObject* object : ObjectsToCompute(manager_, map, count)) {
    KyrAssociation* association = AssociationOf(map, object);
    if (association == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // An object already reached as a link of an earlier one has been walked and is skipped.
    if (association->GetInvarianceOfLinks() != 3) {
      MarkLinks(association, map, manager_);
      association->SetInvarianceOfLinks(3);
    }
  }
  (void)toTreat;
  if (manager_->forbidFraternityReplacement_) ForbidFraternityReplacement(manager_, map);
  if (manager_->GetNumberOfModifiedObjects() > 0)
    ResolveModifiedObjects(manager_->GetModifiedObjects(), map, count, manager_);

  // Evaluated on the first call and kept for the rest of the process. The value -2 means that no
  // level is forced, and the built-in one applies.
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Smartify_NoSmartIfNoTopoReplace");
    return forced != -2 ? forced : KyrOrxVersionLevel_Smartify_NoSmartIfNoTopoReplace;
  }();
  bool compute = true;
  // From this level on, images are computed only if some topology still has a substitute other
  // than itself. With a single entry, a curve C1 replaced by C2, nothing is computed. The test
  // follows the cancellations above, which may have removed the last such substitute.
  if (level >= threshold) {
    bool topologyReplaced = false;
    for (int index = 0; index < map->Size() && !topologyReplaced; ++index) {
      auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
      topologyReplaced = association && IsTopology(association->GetIn()) && association->GetOut() &&
                         association->GetOut() != association->GetIn();
    }
    compute = topologyReplaced;
  }
  if (compute) ComputeEach(*this, manager_, map, count);

  // Engine occurrences that lie on cloned vertices and edges are duplicated once every clone
  // exists: those of every rebuilt cell below the faces, gathered in one list.
  if (KyrListPtrKyrOrxObject* rebuilt = manager_->FindRebuiltGeometries()) {
    std::vector<KyrVqCell*> cells;
    for (int position = 1; position <= rebuilt->Size(); ++position) {
      KyrOrxObject* object = (*rebuilt)[position];
      KyrVqTopology* topology =
          object && object->IsATypeOf(kCellType) ? object->CastToKyrVqTopology() : nullptr;
      KyrVqCell* cell = topology ? topology->CastToCell() : nullptr;
      // Dimensions 0 and 1 pass, that is vertices and edges.
      if (cell && cell->GetDimension() < 2) cells.push_back(cell);
    }
    if (!cells.empty()) {
      KyrListPtrKyrSubdOccurence occurrences(static_cast<int>(2 * cells.size()));
      for (KyrVqCell* cell : cells) {
        KyrListPtrKyrSubdOccurence lyingOn;
        cell->GetSubdLyingOns(lyingOn);
        for (int k = 1; k <= lyingOn.Size(); ++k) occurrences.Append(lyingOn[k]);
      }
      if (occurrences.Size() > 0) DuplicateEngineOccurrences(manager_, occurrences);
    }
  }
}

// Run shared by the two transformations that derive the substitutes of links. Associations are
// walked first and corrected next; the outputs are computed last, when modes and substitutes are
// settled.
void KyrSubstituteMappingTransfo::RunMapping(KyrMapGeoToAssoc* map) {
  if (manager_ == nullptr || map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrAdaptiveHashTable* toTreat = manager_->GetObjectsToTreat();
  const int count = map->Size();
  for (int index = 0; index < count; ++index) {
    auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
    // An empty output counts as a change here too, so objects to be rebuilt also lower the limit.
    if (association && association->GetOut() != association->GetIn())
      LowerDependencyDimension(association->GetIn());
  }
  // MapLink may replace a link by way of the same-objects table, so its keys must not fall below
  // the dimension limit.
  manager_->SubmitSameObjectsToTransformation();

  if (toTreat) {
    for (int index = 0; index < toTreat->Size(); ++index) {
      auto* object = static_cast<KyrOrxObject*>(toTreat->Get(index));
      KyrAssociation* association = AssociationOf(map, object);
      if (association == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      MapLinksOfSubstitute(object, map, association, manager_);
    }
  } else {
    for (int index = 0; index < count; ++index) {
      auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
      // Without objects to treat, the first count associations are the starting points, and those
      // already walked as links of earlier ones are skipped.
      if (association && association->GetInvarianceOfLinks() != 3)
        MapLinksOfSubstitute(association->GetIn(), map, association, manager_);
    }
  }
  if (manager_->forbidFraternityReplacement_) ForbidFraternityReplacement(manager_, map);

  // The level decides how far one modified object reaches. Below it, each input becomes its own
  // output and nothing is computed; from it on, only the objects built on a modified one lose
  // their substitutes.
  if (manager_->GetLevel() < KyrOrxVersionLevel_Smartification_UntouchedAreInvariant) {
    if (manager_->GetNumberOfModifiedObjects() != 0) {
      // One object that cannot take its substitute cancels every substitution of the run.
      for (int index = 0; index < map->Size(); ++index) {
        auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
        if (association) association->SetOut(association->GetIn());
      }
      return;
    }
  } else if (manager_->GetNumberOfModifiedObjects() > 0) {
    KyrAdaptiveHashTable visited;
    for (int index = 0; index < count; ++index) {
      auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
      if (association)
        PropagateModification(association->GetIn(), map, association, manager_, &visited);
    }
  }
  // Runs over the current size rather than count, so associations recorded for links during the
  // walk are checked as well.
  for (int index = 0; index < map->Size(); ++index)
    CheckDependencies(static_cast<KyrAssociation*>(map->GetAssoc(index)), map, manager_);
  ComputeEach(*this, manager_, map, count);
}

// Carries the substitution of one object down to its links: MapLink settles each link's
// association, then the walk goes on from that link with its own output as the new parent output.
void KyrSubstituteMappingTransfo::MapLinksOfSubstitute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                                       KyrAssociation* association,
                                                       KyrSubstituteManager* manager) {
  if (object == nullptr || association == nullptr || manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Marked first: a cycle of links is walked once.
  association->SetInvarianceOfLinks(3);
  KyrOrxObject* parentOutput = association->GetOut();
  // Filled by MapLink at the first link that needs it and reused for the following ones, so the
  // links of the parent's output are collected once. This method owns it and deletes it after the
  // loop.
  KyrAdaptiveHashTable* linksOfOutput = nullptr;
  for (KyrOrxObject* link : LinksOf(object)) {
    if (!IsGeometry(link) || !IsRelevant(link)) continue;
    KyrAssociation* linkAssociation = AssociationOf(map, link);
    MapLink(object, parentOutput, linksOfOutput, link, manager, map, &linkAssociation);
    if (linkAssociation == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (linkAssociation->GetInvarianceOfLinks() != 3)
      MapLinksOfSubstitute(link, map, linkAssociation, manager);
  }
  delete linksOfOutput;
  association->SetInvarianceOfLinks(3);
}

// Chooses the substitute of a link from that of its parent. Example: P is replaced by Q, P is
// built on A and Q on B, and the same-objects table lists B for A; then A is recorded with B in
// mode 0. If Q is built on A itself, A is kept. A link that gets no substitute and has no
// association is recorded for rebuilding.
unsigned char KyrSubstituteMappingTransfo::MapLink(KyrOrxObject* parent, KyrOrxObject* parentOutput,
                                                   KyrAdaptiveHashTable*& linksOfOutput,
                                                   KyrOrxObject* link,
                                                   KyrSubstituteManager* manager,
                                                   KyrMapGeoToAssoc* /*map: the descent's*/,
                                                   KyrAssociation** place) {
  if (parent == nullptr || link == nullptr || place == nullptr || manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  unsigned char changed = 0;
  auto substitute = [&](KyrOrxObject* by) {
    if (manager->SetSubstitute(link, by, 0, place)) changed = 1;
  };
  bool mapped = false;
  if (parentOutput != nullptr) {
    // From this level on, a substitution no longer crosses between topology and geometry, except
    // from a vertex to its point. Such a link keeps any association it has, or gets one in mode 1.
    const bool redundant =
        manager->GetLevel() >= KyrOrxVersionLevel_Smartification_AvoidRedundantDescent &&
        IsTopology(parent) != IsTopology(link) &&
        !(parent->IsATypeOf(kVertexType) && link->IsATypeOf(kPointType));
    if (!redundant) {
      mapped = true;
      // A parent that stays itself must keep its links, so the link is fixed to itself.
      if (parent == parentOutput) {
        substitute(link);
      } else {
        const bool macroPointCase = manager->pointsOfBodiesToSmartify_ &&
                                    manager->pointsOfReferences_ &&
                                    parent->IsATypeOf(kMacroPointType);
        // For a macro point, once both point sets are given, a link outside the points of the
        // bodies to smartify takes no substitute from the parent.
        if (macroPointCase && !manager->pointsOfBodiesToSmartify_->Locate(link)) {
          mapped = false;
        } else {
          if (linksOfOutput == nullptr) {
            linksOfOutput = new KyrAdaptiveHashTable;
            for (KyrOrxObject* outputLink : LinksOf(parentOutput))
              linksOfOutput->Insert(outputLink);
          }
          const bool shared = linksOfOutput->Locate(link) != nullptr;
          std::vector<KyrOrxObject*> sameObjects;
          if (manager->sameObjects_) {
            if (KyrListPtrOrxVoid* same = manager->sameObjects_->LocateAssoc(link)) {
              for (int position = 1; position <= same->Size(); ++position) {
                auto* candidate = static_cast<KyrOrxObject*>((*same)[position]);
                // Only candidates on which the parent's output is really built are kept; any other
                // identical object would not match that output.
                if (candidate && linksOfOutput->Locate(candidate)) sameObjects.push_back(candidate);
              }
            }
          }
          // Each match is submitted in turn. If two differ, for instance the shared link and an
          // identical object, SetSubstitute makes the link a modified object with itself as
          // output.
          if (!macroPointCase) {
            if (shared) substitute(link);
            for (KyrOrxObject* same : sameObjects) substitute(same);
          } else {
            KyrAdaptiveHashTable* references = manager->pointsOfReferences_;
            bool done = false;
            // Points of the references come first. Example: the shared link is not among them but
            // identical point R is, so only R is submitted and no conflict arises. The general
            // case above would have submitted both.
            if (shared && references->Locate(link)) {
              substitute(link);
              done = true;
            }
            for (KyrOrxObject* same : sameObjects) {
              if (!references->Locate(same)) continue;
              substitute(same);
              done = true;
            }
            // With no reference point among the matches, the shared link wins over the identical
            // objects.
            if (!done) {
              if (shared) {
                substitute(link);
              } else {
                for (KyrOrxObject* same : sameObjects) substitute(same);
              }
            }
          }
        }
      }
      if (mapped && changed) {
        if (*place == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          return 0;
        }
        return 1;
      }
    }
  }
  // The link was recorded earlier and needs no entry; its mode and output stand.
  if (*place != nullptr) return changed;
  // Recorded without substitute, so that the walk can continue below the link and
  // ComputeSubstitute can keep or clone it.
  if (manager->SetSubstitute(link, nullptr, 1, place)) changed = 1;
  if (*place == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return changed;
}

// Answers 1 when the object is modified or built on a modified one through substituted objects,
// and turns each such object into one to rebuild. Example: A and B have substitutes, A is built on
// B and B on a modified M. The call on A descends to B, B becomes modified, and then A does.
unsigned char KyrSubstituteMappingTransfo::PropagateModification(KyrOrxObject* object,
                                                                 KyrMapGeoToAssoc* map,
                                                                 KyrAssociation* association,
                                                                 KyrSubstituteManager* manager,
                                                                 KyrAdaptiveHashTable* visited) {
  if (object == nullptr || association == nullptr || manager == nullptr || visited == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (manager->IsModifiedObject(object)) return 1;
  // An object that is its own output or already in mode 1 has no substitute to lose, and the
  // search does not continue below it.
  if (association->GetOut() == object || association->GetModification() == 1) return 0;
  // This set holds only objects found unaffected; affected ones are recognised through the
  // manager's modified objects.
  if (visited->Locate(object)) return 0;
  bool any = false;
  for (KyrOrxObject* link : LinksOf(object)) {
    KyrAssociation* linkAssociation = AssociationOf(map, link);
    if (linkAssociation == nullptr) continue;
    // Every link is visited even after a hit, so that each affected one loses its substitute.
    if (PropagateModification(link, map, linkAssociation, manager, visited)) any = true;
  }
  if (any) {
    // Set directly, since SetSubstitute does not allow mode 0 to become 1. Adding the object to
    // the modified ones lets later calls answer at once.
    association->SetModification(1);
    association->SetOut(nullptr);
    manager->AddModifiedObject(object);
    return 1;
  }
  visited->Insert(object);
  return 0;
}

// When a curve, surface or cell will not stay as it is, the links that depend on it must not stay
// either: their invariance is cleared and, from a given level on, they are set to be rebuilt.
void KyrSubstituteMappingTransfo::CheckDependencies(KyrAssociation* association,
                                                    KyrMapGeoToAssoc* map,
                                                    KyrSubstituteManager* manager) {
  KyrOrxObject* object = association ? association->GetIn() : nullptr;
  if (object == nullptr || manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const bool isCurve = object->IsATypeOf(kCurveType) != 0;
  const bool isSurface = object->IsATypeOf(kSurfaceType) != 0;
  const bool isCell = object->IsATypeOf(kCellType) != 0;
  if (!isCurve && !isSurface && !isCell) return;
  // In mode 0 a curve or surface is settled whatever its output, whereas a cell is settled only if
  // it stays itself; a cell replaced by another goes on.
  if (association->GetModification() == 0 &&
      (isCurve || isSurface || association->GetOut() == object))
    return;
  if (!IsRelevant(object)) return;
  std::vector<int> flags;
  const std::vector<KyrOrxObject*> links = LinksOf(object, &flags);
  KyrAdaptiveHashTable dependants;
  for (size_t index = 0; index < links.size(); ++index) {
    const int flag = index < flags.size() ? flags[index] : 0;
    // Dependants are the links with a nonzero flag from the query and, for a cell, its domains
    // even without such a flag.
    if (flag != 0 || (isCell && links[index]->IsATypeOf(kDomainType)))
      dependants.Insert(links[index]);
  }
  if (dependants.Size() == 0) return;
  // If neither the object nor its links change, the object is kept and so are its dependants.
  if (IsInvariant(association) && CheckLinksInvariance(object, association, map) == 1) return;
  // Topology that is not frozen ends here; frozen topology goes on, as do curves and surfaces.
  if (!object->IsFrozen() && IsTopology(object)) return;
  for (int index = 0; index < dependants.Size(); ++index) {
    KyrAssociation* dependant =
        AssociationOf(map, static_cast<KyrOrxObject*>(dependants.Get(index)));
    if (dependant == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    dependant->SetInvariance(0);
    if (manager->GetLevel() >= KyrOrxVersionLevel_SmartificationAfterFreeze) {
      // An output left in place would be returned by ComputeSubstitute before any other test, so
      // it is removed along with the change of mode.
      dependant->SetModification(1);
      if (dependant->GetOut()) dependant->SetOut(nullptr);
    }
  }
}

void KyrSubstituteCloneTransfo::Run(KyrMapGeoToAssoc* map, int) { RunMapping(map); }

void KyrSubstituteCloneTransfo::Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                        KyrOrxObject*& output) {
  // An object without association takes no part in the run and is its own image.
  if (AssociationOf(map, object) == nullptr) {
    output = object;
    return;
  }
  // The platform simplification's own image of an associated object.
  KyrTransfoSimplify::Compute(object, map, output);
}

void KyrSubstituteCloneTransfo::ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map,
                                          KyrSurface*& output, const KyrMathTransformation2D*& uv) {
  // A surface outside the run is returned unchanged, with a null pointer because there is no
  // parameter transformation.
  if (AssociationOf(map, surface) == nullptr) {
    output = surface;
    uv = nullptr;
    return;
  }
  KyrTransfoSimplify::ComputeUV(surface, map, output, uv);
}

void KyrSubstituteCloneTransfo::ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                                         const KyrMathTransformation1D*& w) {
  if (AssociationOf(map, curve) == nullptr) {
    output = curve;
    w = nullptr;
    return;
  }
  KyrTransfoSimplify::ComputeW(curve, map, output, w);
}

int KyrSubstituteCloneTransfo::CheckInvarianceOfLinks(KyrOrxObject* object,
                                                      KyrAssociation* association,
                                                      KyrMapGeoToAssoc* map) {
  // Below the dimension limit the links count as unchanged, so a missing map or association is
  // reported only for objects that matter.
  if (!IsRelevant(object)) return 1;
  if (map == nullptr || association == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return CheckLinksInvariance(object, association, map);
}

void KyrSubstituteCloneWithoutMoveTransfo::Run(KyrMapGeoToAssoc* map, int) { RunMapping(map); }

// All three entry points of this class end in ComputeSubstitute, so object, surface and curve
// requests find the same recorded output.
void KyrSubstituteCloneWithoutMoveTransfo::Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                                   KyrOrxObject*& output) {
  ComputeSubstitute(object, map, output);
}

void KyrSubstituteCloneWithoutMoveTransfo::ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map,
                                                     KyrSurface*& output,
                                                     const KyrMathTransformation2D*&) {
  // The transformation argument is not written and keeps the value the caller gave it.
  output = SubstituteOf(*this, surface, map);
}

void KyrSubstituteCloneWithoutMoveTransfo::ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map,
                                                    KyrCurve*& output,
                                                    const KyrMathTransformation1D*&) {
  output = SubstituteOf(*this, curve, map);
}

void KyrSubstituteLocalCloneTransfo::Run(KyrMapGeoToAssoc* map, int) {
  if (map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  RunLocalClone(map);
}

// Same route as in the variant without move; the two classes differ in Run, which here does not
// derive substitutes for links.
void KyrSubstituteLocalCloneTransfo::Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                             KyrOrxObject*& output) {
  ComputeSubstitute(object, map, output);
}

void KyrSubstituteLocalCloneTransfo::ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map,
                                               KyrSurface*& output,
                                               const KyrMathTransformation2D*&) {
  output = SubstituteOf(*this, surface, map);
}

void KyrSubstituteLocalCloneTransfo::ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map,
                                              KyrCurve*& output, const KyrMathTransformation1D*&) {
  // As for surfaces, the image is read back as a curve, and the transformation argument stays
  // untouched.
  output = SubstituteOf(*this, curve, map);
}
