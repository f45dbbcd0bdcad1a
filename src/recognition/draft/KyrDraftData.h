#pragma once

#include <optional>

#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrOrxPool.h"

/// What the pieces of one smooth skin of a group of draft pieces say, gathered by the draft
/// ribbon builder for the creation of one draft manifold: the drafted faces, the draft angle
/// (radians) and pulling direction, the neutral cells, the iso-parametric direction common to
/// the group and that of each face (0 none, 1 U, 2 V), the faces the draft leaves untouched, the
/// faces that gave the pulling direction, and whether a logically detected piece took part.
/// The record only stores and returns these values; the builder's list of results owns it.
class KyrDraftData {
 public:
  KYR_DECLARE_POOL();

  /// A record on a copy of `faces` (in order); no angle, no direction, no neutral cells, common
  /// iso-parametric direction 0.
  KyrDraftData(const KyrListPtrKyrFace& faces, bool hasLogicalPiece);
  KyrDraftData(const KyrDraftData&) = delete;
  KyrDraftData& operator=(const KyrDraftData&) = delete;
  virtual ~KyrDraftData();

  /// Appends the record's faces to `faces`, in order, without emptying it first.
  void GetFaces(KyrListPtrKyrFace& faces) const;
  /// The number of faces of the record.
  int GetNbFaces() const { return faceCount_; }

  /// Whether the angle is present; copies it to `angle`.
  bool HasAngle(double& angle) const;
  /// Replaces the angle (radians).
  void SetAngle(double angle);
  /// Whether the pulling direction is present; copies it to `direction`.
  bool HasPullingDirection(KyrMathDirection& direction) const;
  /// Sets or overwrites the pulling direction.
  void SetPullingDirection(const KyrMathDirection& direction);
  /// Whether neutral cells are present and not empty; `cells` becomes a copy of them when
  /// present.
  bool HasNeutralCells(KyrListPtrKyrCell& cells) const;
  /// The neutral cells become a copy of `cells`.
  void SetNeutralCells(const KyrListPtrKyrCell& cells);

  /// The iso-parametric direction common to the group (0 none, 1 U, 2 V).
  int GetIsoParDir() const { return isoParDir_; }
  void SetIsoParDir(int isoParDir) { isoParDir_ = isoParDir; }
  /// `dirs` becomes the iso-parametric direction of each face, in the order of the faces.
  void GetIsoParDirs(KyrListValShort& dirs) const { dirs = isoParDirs_; }
  void SetIsoParDirs(const KyrListValShort& dirs) { isoParDirs_ = dirs; }

  /// Empties `faces`, then appends the faces the draft leaves untouched.
  void GetUnAffectedFacesToDraft(KyrListPtrKyrFace& faces) const;
  void SetUnAffectedFacesToDraft(const KyrListPtrKyrFace& faces) { unaffected_ = faces; }
  /// Empties `faces`, then appends the faces that gave the pulling direction.
  void GetPullingDirectionSourceFaces(KyrListPtrKyrFace& faces) const;
  void SetPullingDirectionSourceFaces(const KyrListPtrKyrFace& faces) { sources_ = faces; }

  /// Whether a logically detected piece belongs to the group.
  bool HasLogicalPiece() const { return logical_; }

 private:
  int faceCount_ = 0;
  KyrFace** faces_ = nullptr;
  std::optional<double> angle_;
  std::optional<KyrMathDirection> direction_;
  KyrListPtrKyrCell* neutralCells_ = nullptr;
  int isoParDir_ = 0;
  KyrListValShort isoParDirs_;
  KyrListPtrKyrFace unaffected_;
  KyrListPtrKyrFace sources_;
  bool logical_ = false;
};
