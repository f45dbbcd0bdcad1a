#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// Splits the supports of one fillet piece into its two sides, consistently over its fillet
/// faces. In edge mode the caller gives the support edges and reads two sided edge lists; in face
/// mode it gives the support faces, the sider finds the support edges between them and the
/// fillet faces, sides those and reads two sided face lists. Each fillet face first gives a
/// sided group of its own; the groups are then merged through shared or smoothly joined support
/// faces and through the relative orientation of fillet faces of one smooth strip. The piece is
/// sided only when one group is left. Objects come from the pooled allocator (temporary
/// family, blocks of 3).
///
/// Angles come from the factory's tolerance object (the default one without factory): the
/// weakly-sharp angle w and the top sharp angle are its angle tolerance.
class KyrGMFilletSupportSider {
 public:
  KYR_DECLARE_POOL();

  /// The groups being sided: parallel lists of owned lists, one entry per group (null once the
  /// group is merged into another).
  struct SidedGroups {
    KyrListPtrListPOfKyrFace faces;
    KyrListPtrOf<KyrRawCollint> orientations;
    KyrListPtrListPOfKyrEdge edges[2];
    KyrListPtrListPOfKyrFace supports[2];
    ~SidedGroups();
    int Size() const { return faces.Size(); }
    /// Deletes the lists of group `g` and sets its entries to null.
    void Drop(int g);
    /// Removes the null entries of every list.
    void RemoveNulls();
  };

  /// Edge mode: sides `edges` (duplicates removed) of the fillet faces; `isoparameters`, when
  /// given, holds one circular iso-parameter per fillet face (0 unknown) and must have one entry
  /// per face, or the invalid-internal-data error is thrown.
  KyrGMFilletSupportSider(KyrBody* body, KyrGeoFactory* factory,
                          KyrSoftwareConfiguration* configuration, const KyrListPtrKyrEdge& edges,
                          const KyrListPtrKyrFace& filletFaces,
                          const KyrRawCollint* isoparameters = nullptr);
  /// Face mode: sides the support faces `supports` (duplicates removed) of the fillet faces.
  KyrGMFilletSupportSider(KyrBody* body, KyrGeoFactory* factory,
                          KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrFace& supports, const KyrListPtrKyrFace& filletFaces,
                          const KyrRawCollint* isoparameters = nullptr);
  /// A deep copy of every list.
  KyrGMFilletSupportSider(const KyrGMFilletSupportSider& other) = default;
  KyrGMFilletSupportSider& operator=(const KyrGMFilletSupportSider&) = delete;
  virtual ~KyrGMFilletSupportSider() = default;

  /// Replaces the pieces that give a fillet face its support faces.
  void SetFilletPieces(const KyrListPtrKyrDRepSeed& pieces) { pieces_ = pieces; }
  /// Sides the supports of the mode: 0, or E_FAIL with empty results. A second run is reported
  /// through the null report and runs again.
  long Run();
  /// Appends the sided support edges of side 0 and side 1 (edge mode; another mode is reported
  /// through the null report).
  void GetSidedSupportEdges(KyrListPtrKyrEdge edges[2]) const;
  /// Appends the sided support faces of side 0 and side 1 (face mode; another mode is reported
  /// through the null report).
  void GetSidedSupportFaces(KyrListPtrKyrFace faces[2]) const;
  /// Prints the groups on the trace output: per group its fillet faces, then the support edges
  /// and the support faces of each side, by persistent tag.
  static void DumpGroups(const SidedGroups& groups, KyrOrxOutput& out);

 private:
  void Init(const KyrListPtrKyrFace& filletFaces, const KyrRawCollint* isoparameters);
  long SideSupportEdges();
  long SideSupportFaces();
  long InitSidedGroups(SidedGroups& groups);
  long LocalSideSupportEdges(KyrFace* face, const KyrListPtrKyrEdge& local, int isoparameter,
                             KyrListPtrKyrEdge sides[2], int& orientation);
  void GetFollowingG1EdgesInLoop(KyrFace* face, KyrEdge* edge, int direction,
                                 KyrListPtrKyrEdge& candidates, KyrListPtrKyrEdge& found) const;
  void GetAdjacentFaces(KyrEdge* edge, const KyrListPtrKyrFace& faces, KyrFace*& inList,
                        KyrFace*& adjacent) const;
  KyrFace* SupportFaceOf(KyrEdge* edge) const;
  int CachedIsoparameter(KyrFace* face) const;

  // KyrGMFilletSupportSider_Merge.cpp
  long MergeSidedGroupsBasedOnSupportFacesSmoothSkins(SidedGroups& groups);
  long MergeSidedGroupsBasedOnIsoparOrientations(SidedGroups& groups);
  int DiscardSupportFaces(const KyrListPtrKyrFace& faces, SidedGroups& groups);
  void GetGroupsWithSynchronizedOrientations(const KyrListPtrKyrFace& faces,
                                             const KyrRawCollint& isoparameters,
                                             KyrListPtrListPOfKyrFace& strips,
                                             KyrListPtrOf<KyrRawCollint>& stripIsoparameters,
                                             KyrListPtrOf<KyrRawCollint>& stripOrientations);
  int GetOrientationRelatedToAdjacentFace(KyrFace* face0, KyrFace* face1, int isoparameter0,
                                          int isoparameter1, KyrEdge* edge);
  int GetOrientationRelatedToAdjacentFace(const KyrFace* const faces[2],
                                          const int isoparameters[2], KyrEdge* edge);
  void GetSmoothlyConnectedFacesThroughEdges(KyrFace* face, const KyrListPtrKyrEdge& edges,
                                             KyrListPtrKyrFace& faces,
                                             KyrListPtrKyrEdge* through = nullptr) const;
  static void AppendAndRevertIfNecessary(KyrRawCollint& out, const KyrRawCollint& in,
                                         bool revert);
  /// Merges group `h` into group `g`, its sides swapped when `swap`.
  static void MergeGroup(SidedGroups& groups, int g, int h, bool swap);

  KyrBody* body_;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  bool hasRun_ = false;
  int mode_;
  KyrListPtrKyrFace supportFaces_;
  KyrListPtrKyrEdge supportEdges_;
  KyrListPtrKyrFace supportFaceOfEdge_;
  KyrListPtrKyrFace discardedFaces_;
  KyrListPtrKyrEdge discardedEdges_;
  KyrListPtrKyrFace filletFaces_;
  KyrRawCollint isoparameters_;
  KyrListPtrKyrDRepSeed pieces_;
  KyrListPtrKyrEdge sidedEdges_[2];
  KyrListPtrKyrFace sidedFaces_[2];
  double weaklySharp_ = 0.0;
  double sharpAngle_ = 0.0;
};
