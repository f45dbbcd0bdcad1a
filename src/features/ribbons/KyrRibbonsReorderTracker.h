#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrDynFilletRibbon;
class KyrFace;
class KyrGMRibbonFaceSpec;
class KyrGeometry;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
enum KyrFilletType : int;
enum KyrFilletRadiusType : int;
enum KyrFilletSectionType : int;

/// Keeps the specification of each ribbon face (fillet or chamfer) alive through the successive
/// topological operations of a live run that reorders or rebuilds ribbons: it puts ribbon face
/// specifications on faces, keeps a copy of each, carries them through operator journals onto
/// the faces that replace them, and keeps lists of ribbon faces and support faces up to date.
///
/// While inactive, the set and propagate operations do nothing; the getters read whatever the
/// faces carry. From the face-release level on, the faces given a specification hold one
/// reference of the tracker until activation or destruction.
class KyrRibbonsReorderTracker : public KyrTopRibObject {
 public:
  KYR_DECLARE_POOL();

  /// A tracker reading its levels from `configuration` (not owned), active when `active`.
  KyrRibbonsReorderTracker(KyrSoftwareConfiguration* configuration, unsigned char active);
  ~KyrRibbonsReorderTracker() override;

  /// Deletes the stored face lists, the last first.
  void RemoveAll();
  /// Keeps a copy of a non-empty `faces`.
  void AppendNewFaceList(KyrListPtrKyrFace& faces);
  /// `out` becomes the stored face lists (the tracker's own, not copies).
  void GetRRTFaces(KyrListPtrListPOfKyrFace& out);
  /// The 1-based position of the last stored face list that holds `face` (the lists searched
  /// from the last to the first); 0 when none does.
  int GetIndex(KyrFace* face) const;
  /// The support face lists become `lists` (not owned).
  void SetSpecsSupportFaces(KyrListPtrListPOfKyrFace& lists);
  /// Appends the support face lists to `out`.
  void GetSpecsSupportFaces(KyrListPtrListPOfKyrFace& out);
  /// Activates the tracker and forgets the specifications assigned so far.
  void ActivateFilletFaceSpec();
  bool IsActive() const { return active_ != 0; }

  /// When active and `face` has no fillet specification, gives it one with these values (and
  /// `ribbon` when given, from the level that tracks face specifications on).
  void SetFilletFaceSpec(KyrFace& face, KyrFilletType type, double radius,
                         KyrFilletRadiusType radiusType, KyrFilletSectionType sectionType,
                         double secondValue, KyrGeometry* support1, KyrGeometry* support2,
                         KyrDynFilletRibbon* ribbon);
  /// When active and `face` has no chamfer specification, gives it one with these values.
  void SetChamferFaceSpec(KyrFace& face, int type, double length1, double length2,
                          KyrGeometry* support1, KyrGeometry* support2, KyrDynFilletRibbon* ribbon);
  /// The fillet specification of `face` (the fillet type and `secondValue` are left as given);
  /// 0x80004005 when it has none.
  static long GetFilletSpec(KyrFace& face, KyrFilletType& type, double& radius,
                            KyrFilletRadiusType& radiusType, KyrFilletSectionType& sectionType,
                            double& secondValue, KyrGeometry*& support1, KyrGeometry*& support2,
                            KyrDynFilletRibbon*& ribbon);
  /// The chamfer specification of `face`; 0x80004005 when it has none.
  static long GetChamferSpec(KyrFace& face, int& type, double& length1, double& length2,
                             KyrGeometry*& support1, KyrGeometry*& support2,
                             KyrDynFilletRibbon*& ribbon);
  long GetRadius(KyrFace& face, double& radius);
  long GetRadiusType(KyrFace& face, KyrFilletRadiusType& radiusType);
  long GetSectionType(KyrFace& face, KyrFilletSectionType& sectionType);
  /// The up-to-date state of the fillet specification of `face`; false without one.
  bool IsUpToDateWithSpec(KyrFace& face);
  /// Marks the fillet specification of `face` up to date; nothing without one.
  void SetUpToDateWithSpec(KyrFace& face);
  /// Records `ribbon` in the fillet specification of `face` (and in the copy of its first
  /// assignment from the Drop2 level on).
  void AssignSpecToRibbon(KyrFace& face, KyrDynFilletRibbon* ribbon);
  /// Removes the ribbon face specification of each non-null face of `faces` that has one.
  static void CleanRibbonFaceSpec(KyrListPtrKyrFace& faces);

  /// Carries the specifications of the old faces of `journal` onto their new faces (when
  /// active).
  void PropagateRibbonFaceSpec(KyrOrxJournalList& journal);
  /// Replaces the faces of the stored lists by their last images in `journal` (carrying the
  /// specifications), and the support faces that died by their one first object.
  void UpdateWithJournal(KyrOrxJournalList* journal);

  void Dump(KyrOrxOutput& out) const override;

 private:
  /// Puts `spec` on `face` and keeps a copy (unless the face holds an up-to-date fillet
  /// specification, from the Drop2 level on).
  void Assign(KyrGMRibbonFaceSpec* spec, KyrFace& face);
  void PropagateRibbonFaceSpec(KyrFace* oldFace, const KyrListPtrKyrIOrxObject& newObjects);
  int Level() const;
  /// Releases the references the faces given a specification hold, once per face.
  void ReleaseSpecFaces();
  void DeleteSpecCopies();

  KyrListPtrListPOfKyrFace faceLists_;            // owned
  KyrListPtrListPOfKyrFace supportFaceLists_;     // not owned
  KyrListPtrOf<KyrGMRibbonFaceSpec> specCopies_;  // owned, in assignment order
  KyrListPtrKyrFace specFaces_;
  unsigned char active_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
