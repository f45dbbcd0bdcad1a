#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrOrxJournalList;
class KyrRawCollint;
class KyrShell;
class KyrSoftwareConfiguration;

/// A set of faces of one shell with two location numbers given by its maker: it answers its
/// faces, their orientations in the shell, all their cells of a dimension, and whether a body
/// comes, through a journal, from its edges. Holds one reference on each face and on the shell.
class KyrAutoBaseSplitFaceSet {
 public:
  /// A set of `faces` (copied) of `shell` (may be null) with the two locations;
  /// `configuration` (not owned) serves the journal follower.
  KyrAutoBaseSplitFaceSet(const KyrListPtrKyrFace& faces, int location, KyrShell* shell,
                          int secondaryLocation, KyrSoftwareConfiguration* configuration);
  KyrAutoBaseSplitFaceSet(const KyrAutoBaseSplitFaceSet& other);
  KyrAutoBaseSplitFaceSet& operator=(const KyrAutoBaseSplitFaceSet& other);
  /// Releases the faces and the shell.
  virtual ~KyrAutoBaseSplitFaceSet();

  /// The faces; `orientations` (when given) receives theirs first.
  const KyrListPtrKyrFace& GetFaceList(KyrRawCollint* orientations = nullptr) const;
  /// `orientations` (emptied first): each face's orientation in the shell (0 when unset); a
  /// missing shell is a null report.
  void GetOrientations(KyrRawCollint& orientations) const;
  int GetLocation() const { return location_; }
  int GetSecondaryLocation() const { return secondaryLocation_; }
  /// `cells` (emptied first): the faces themselves for dimension 2, else their cells of that
  /// dimension; without repeats.
  void GetAllCells(KyrListPtrKyrCell& cells, int dimension) const;
  /// Whether `body` comes, through `journal`, from the edges of the faces.
  bool IsIntersectedBy(KyrBody* body, KyrOrxJournalList* journal) const;

  KYR_DECLARE_POOL();

 private:
  void TakeReferences();
  void ReleaseReferences();

  KyrListPtrKyrFace faces_;
  int location_;
  int secondaryLocation_;
  KyrShell* shell_;
  KyrSoftwareConfiguration* configuration_;
};
