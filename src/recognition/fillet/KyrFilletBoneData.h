#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrFilletBoneData;
class KyrGMFilletBorderAnalyzer;
class KyrLiveBody;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// A list of bone records (not owned by the list).
using KyrListPtrKyrFilletBoneData = KyrListPtrOf<KyrFilletBoneData>;

/// The working record of one fillet bone while the ribbon sorter builds bones and joints: the
/// bone's fillet faces, its support faces on side 0 and side 1, its radius (one constant value or
/// the two end values, with the two end D values of a variable bone), the convexity class it was
/// sorted into, the tri-tangent and chordal marks, the pieces (seeds) that make it up, a cache of
/// the faces connected to it, and the border analyzer run on its faces with the sided track edges
/// and vertices kept with it.
///
/// The record owns the bone-face array (not the faces), the radius, D-value and convexity storage
/// and the border analyzer; it owns nothing in its lists. Value storage that cannot be obtained is
/// reported through the null report and leaves the record as it was. Objects come from the pooled
/// allocator (temporary family, blocks of 3).
class KyrFilletBoneData {
 public:
  KYR_DECLARE_POOL();

  /// A record on copies of `boneFaces` and of the two support lists; no radius, no convexity,
  /// no analyzer, empty caches.
  KyrFilletBoneData(const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& supports0,
                    const KyrListPtrKyrFace& supports1);
  KyrFilletBoneData(const KyrFilletBoneData&) = delete;
  KyrFilletBoneData& operator=(const KyrFilletBoneData&) = delete;
  /// Frees the value storage and the bone-face array and deletes the border analyzer.
  virtual ~KyrFilletBoneData();

  /// Re-bases the record on new faces and supports: the connected-face cache and the pieces are
  /// emptied and the border analyzer (with its track edges and vertices) dropped; the radius, D
  /// values, convexity, tri-tangent and chordal data stay.
  void Reset(const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& supports0,
             const KyrListPtrKyrFace& supports1);
  /// Appends the bone faces, in the order given at construction.
  void GetBoneFaces(KyrListPtrKyrFace& faces) const;
  /// Replaces the contents of the two lists by the support faces of side 0 and side 1.
  void GetSupportFaces(KyrListPtrKyrFace& supports0, KyrListPtrKyrFace& supports1) const;

  /// Makes the radius one constant value `radius` (count 1).
  void SetConstantRadius(double radius);
  /// Makes the radius the two end values `first` and `second` (count 2).
  void SetTwoRadii(double first, double second);
  /// Stores the D values at the two ends and sets the count to 2 (called after SetTwoRadii).
  void SetTwoDValues(double first, double second);
  /// True with the constant radius when one is stored and the count is 1; `radius` untouched
  /// otherwise.
  bool GetConstantRadius(double& radius) const;
  /// True with the two end radii when they are stored and the count is 2.
  bool GetTwoRadii(double& first, double& second) const;
  /// True with the two end D values when they are stored and the count is 2.
  bool GetTwoDValues(double& first, double& second) const;
  /// The radius count: 0 none yet, 1 constant, 2 two end values.
  int GetRadiusCount() const { return radiusCount_; }
  /// Sets the radius count alone (the ribbon sorter raises it to 2 for a variable bone without
  /// stored end values; the getters then answer false).
  void SetRadiusCount(int count) { radiusCount_ = count; }

  /// Stores the convexity class (+1 or -1); nothing is stored when no storage can be had.
  void SetOptionalValue(short value);
  /// True with the convexity class when one is stored.
  bool GetOptionalValue(short& value) const;

  void SetTriTangent(bool triTangent) { triTangent_ = triTangent; }
  bool IsTriTangent() const { return triTangent_; }
  /// Marks the bone chordal with the common chord length of its pieces (or clears the mark).
  void SetChordal(bool chordal, double chordLength) {
    chordal_ = chordal;
    chordLength_ = chordLength;
  }
  bool IsChordal() const { return chordal_; }
  /// The common chord length, meaningful only when the bone is chordal.
  double GetChordLength() const { return chordLength_; }

  /// Appends `faces` to the connected-face cache.
  void AddConnectedFaces(const KyrListPtrKyrFace& faces);
  /// Appends the connected-face cache to `faces`.
  void GetConnectedFaces(KyrListPtrKyrFace& faces) const;
  /// Appends `pieces` (seeds, not owned) to the bone's pieces.
  void AddObjectList(const KyrListPtrKyrDRepSeed& pieces);
  /// Appends the bone's pieces to `pieces`.
  void GetObjectList(KyrListPtrKyrDRepSeed& pieces) const;

  /// Keeps `analyzer` (the record takes ownership; the one held before is deleted) with copies
  /// of the sided track edges and vertices.
  void SetBorderAnalyzer(KyrGMFilletBorderAnalyzer* analyzer, const KyrListPtrKyrEdge tracks[2],
                         const KyrListPtrKyrVertex vertices[2]);
  /// The analyzer held (null when none); only when there is one, the contents of each given
  /// output array are replaced by the kept track edges and vertices.
  void GetBorderAnalyzer(KyrGMFilletBorderAnalyzer*& analyzer, KyrListPtrKyrEdge* tracks = nullptr,
                         KyrListPtrKyrVertex* vertices = nullptr) const;

  /// Empties `positions`, then appends the position in `bones` of every non-null record whose
  /// bone faces are the same set as this record's (this record's own position included).
  void FindBonesWithSameFaces(const KyrListPtrKyrFilletBoneData& bones,
                              KyrRawCollint& positions) const;
  /// Appends to `faces` the faces around the bone that join it smoothly but cut across its
  /// track at a vertex where they turn by more than 30 degrees from a track edge; never a
  /// support face, a bone face or a face already in `faces`.
  void GetSmoothAdjacentFaces(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration,
                              KyrListPtrKyrFace& faces) const;

  /// Appends the bone faces of every non-null record of `bones`, in list order.
  static void GetAllBoneFaces(const KyrListPtrKyrFilletBoneData& bones, KyrListPtrKyrFace& faces);
  /// The position of the first non-null record of `bones` holding `face`; 0 when none.
  static int FindBoneOfFace(KyrFace* face, const KyrListPtrKyrFilletBoneData& bones);
  /// Deletes every record whose faces are the same set as those of an earlier record, and
  /// removes the nulls: the first record of each group stays, in its order.
  static void RemoveDuplicateBones(KyrListPtrKyrFilletBoneData& bones);

 private:
  void FreeBoneFaces();
  void DropBorderAnalyzer();
  bool HoldsFace(const KyrFace* face) const;
  bool HasSameFaces(const KyrFilletBoneData& other) const;

  KyrListPtrKyrFace supports_[2];
  int boneFaceCount_ = 0;
  KyrFace** boneFaces_ = nullptr;
  double* radii_ = nullptr;
  double* dValues_ = nullptr;
  short* convexity_ = nullptr;
  int radiusCount_ = 0;
  bool triTangent_ = false;
  KyrListPtrKyrFace connectedFaces_;
  KyrListPtrKyrDRepSeed pieces_;
  bool chordal_ = false;
  double chordLength_ = 0.0;
  KyrGMFilletBorderAnalyzer* analyzer_ = nullptr;
  KyrListPtrKyrEdge trackEdges_[2];
  KyrListPtrKyrVertex trackVertices_[2];
};
