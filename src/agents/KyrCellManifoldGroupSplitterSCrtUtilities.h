#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupLayer;

/// The splitting algorithm of cell-manifold groups, bound to a group carrier whose manager,
/// journal and agent queries it reads. When the images of the carried groups hold a type more than
/// once, it gathers per type the images of the carried groups' cell manifolds, sorts each type's
/// images into connected sub-lists, pairs each sub-list of the first type with the best matching
/// sub-list of another type (vertex count, opposite vertices along normals, mean distance),
/// attaches the null-type sub-lists to the output group they touch, and settles context images
/// whose types clash.
///
/// The group splitter agent runs it as its own organisation (`asSplitter`): where no split
/// applies it hands over to the group carrier's organisation, every carried group keeps its image
/// list, and the null type has images like the others. As the utilities object of the platform's
/// bridge it answers 0 without output where no split applies, counts an image reached from two
/// carried groups once, keeps the images of the null type out of the per-type lists and stores no
/// image list for a carried group without images.
///
/// Null pointers that cannot occur raise the invalid-internal-data error; failure statuses are
/// 0x80004005.
class KyrCellManifoldGroupSplitterSCrtUtilities {
 public:
  KYR_DECLARE_POOL();

  /// Bound to `carrier` (not owned); `asSplitter` selects the splitter agent's behaviour.
  explicit KyrCellManifoldGroupSplitterSCrtUtilities(KyrCellManifoldGroupCarrier* carrier,
                                                     bool asSplitter = false);
  /// Frees the owned inner lists and forgets the carrier.
  virtual ~KyrCellManifoldGroupSplitterSCrtUtilities();
  KyrCellManifoldGroupSplitterSCrtUtilities(const KyrCellManifoldGroupSplitterSCrtUtilities&) =
      delete;
  KyrCellManifoldGroupSplitterSCrtUtilities& operator=(
      const KyrCellManifoldGroupSplitterSCrtUtilities&) = delete;

  /// Splits `images` of the carried `parents`: 0 (with `handedOver` set when no split applies
  /// and nothing was organised), or 0x80004005. `sons` (may be null) is copied into every new
  /// group; without it no son list is made.
  long Organize(const KyrListPtrKyrCellManifoldGroup& parents,
                const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                const KyrListPtrKyrCellManifoldGroup* sons,
                KyrListPtrListPOfKyrCellManifold& organisedImages,
                KyrListPtrOf<KyrListValShort>& organisedTypes,
                KyrListPtrListPOfKyrCellManifoldGroup* organisedSons,
                KyrCellManifoldGroupLayer* layer, bool& handedOver);
  /// The bridge's organisation: 0 without output when no split applies.
  long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& parents,
                            const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                            KyrListPtrListPOfKyrCellManifold& organisedImages,
                            KyrListPtrOf<KyrListValShort>& organisedTypes,
                            KyrCellManifoldGroupLayer* layer);
  /// The context images of `groups` with their clashing types settled: 0.
  long ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                           KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                           bool& typesUsable, bool& contextsUnchanged);

  // The steps (public for the splitter agent and the tests).
  /// Whether the images need splitting: types given, one per image, some met twice; `typeSet`
  /// receives the distinct types in order of first appearance.
  bool ReallyNeedSplitter(const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                          KyrCellManifoldGroupLayer* layer, std::vector<int>& typeSet);
  /// Gathers the images per carried group and per type.
  long ComputeInitialDatas(KyrCellManifoldGroupLayer* layer, const std::vector<int>& typeSet,
                           const KyrListPtrKyrCellManifoldGroup& parents);
  /// The connected sub-lists of every type of `images`, type after type: 0, or 0x80004005.
  long SortParentLeavesImagesByGroupAndByType(const KyrListPtrKyrCellManifold& images,
                                              KyrListPtrListPOfKyrCellManifold& subLists,
                                              int& groupCount);
  /// Splits the images of one type into connected sub-lists.
  long SortLocalParentLeavesImagesByGroupAndByType(const KyrListPtrKyrCellManifold& images,
                                                   const KyrListPtrKyrCellManifold& allOfType,
                                                   KyrListPtrListPOfKyrCellManifold& subLists,
                                                   bool smart);
  /// True when the two cell manifolds have no parent in common; false when either is null.
  bool SmartSortingForSameTypeCMs(KyrCellManifold* first, KyrCellManifold* second);
  /// Attaches the null-type sub-lists left above position 2 × `groupCount`.
  void MatchRemainingCellManifolds(KyrListPtrListPOfKyrCellManifold& subLists, int groupCount,
                                   const KyrListPtrKyrCellManifoldGroup* sons,
                                   KyrListPtrListPOfKyrCellManifold& organisedImages,
                                   KyrListPtrOf<KyrListValShort>& organisedTypes,
                                   KyrListPtrListPOfKyrCellManifoldGroup* organisedSons);
  /// The 1-based index of the best candidate for `manifolds` (modes 0 to 3), 0 for none.
  int FindBestCellManifoldMatch(const KyrListPtrKyrCellManifold& manifolds,
                                const KyrListPtrListPOfKyrCellManifold& candidates, int mode);
  int FindBestCellManifoldMatchWithVertexComparison(
      const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrListPOfKyrCellManifold& candidates);
  int FindBestCellManifoldMatchWithNormalComparison(
      const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrListPOfKyrCellManifold& candidates);
  int FindBestCellManifoldMatchWithDistanceComparison(
      const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrListPOfKyrCellManifold& candidates);

  // The gathered data.
  bool IsInitialDataComplete() const { return complete_; }
  bool IsInitialDataValid() const { return valid_; }
  const std::vector<int>& GetTypeTable() const { return typeTable_; }
  const KyrListPtrListPOfKyrCellManifold& GetImagesPerGroup() const { return perGroup_; }
  const KyrListPtrListPOfKyrCellManifold& GetImagesPerType() const { return perType_; }

 private:
  KyrCellManifoldGroupCarrier* Carrier() const;
  void FreeGathered();
  bool Equal(double a, double b) const;
  bool Smaller(double a, double b) const;

  KyrCellManifoldGroupCarrier* carrier_;
  bool asSplitter_;
  bool complete_ = false;
  bool valid_ = false;
  KyrListPtrKyrCellManifoldGroup layerGroups_;
  KyrListPtrListPOfKyrCellManifold perGroup_;
  KyrListPtrListPOfKyrCellManifold perType_;
  std::vector<int> typeTable_;
};
