#pragma once

#include "KyrFilletBoneData.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrFilletJointData;
class KyrRawCollint;

/// A list of joint records (not owned by the list).
using KyrListPtrKyrFilletJointData = KyrListPtrOf<KyrFilletJointData>;

/// The working record of one fillet joint while the ribbon sorter builds bones and joints: the
/// joint's faces, the step faces taken out of the supports of neighbouring bones, and the bone
/// records that touch the joint (each once). It owns nothing in its lists. Objects come from the
/// pooled allocator (temporary family, blocks of 3).
class KyrFilletJointData {
 public:
  KYR_DECLARE_POOL();

  /// A record on a copy of `jointFaces`, without step faces or bones.
  explicit KyrFilletJointData(const KyrListPtrKyrFace& jointFaces);
  KyrFilletJointData(const KyrFilletJointData&) = delete;
  KyrFilletJointData& operator=(const KyrFilletJointData&) = delete;
  virtual ~KyrFilletJointData();

  /// Replaces the joint faces by a copy of `faces` and the bones by a copy of `bones`.
  void Reset(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFilletBoneData& bones);
  /// Appends the joint faces.
  void GetJointFaces(KyrListPtrKyrFace& faces) const;
  /// Appends `faces` to the step faces.
  void AddStepFaces(const KyrListPtrKyrFace& faces);
  /// Appends the step faces to `faces`.
  void GetStepFaces(KyrListPtrKyrFace& faces) const;
  /// Appends `bone` to the bones unless it is null or already there.
  void AddBone(KyrFilletBoneData* bone);
  /// Appends the joint's bones to `bones`.
  void GetBones(KyrListPtrKyrFilletBoneData& bones) const;
  /// Empties `positions`, then appends the position in `joints` of every non-null record whose
  /// joint faces are the same set as this record's (its own position included).
  void FindJointsWithSameFaces(const KyrListPtrKyrFilletJointData& joints,
                               KyrRawCollint& positions) const;

  /// Appends the joint faces of every non-null record of `joints`, in list order.
  static void GetAllJointFaces(const KyrListPtrKyrFilletJointData& joints,
                               KyrListPtrKyrFace& faces);
  /// The position of the first non-null record of `joints` holding `face`; 0 when none.
  static int FindJointOfFace(KyrFace* face, const KyrListPtrKyrFilletJointData& joints);
  /// Deletes every record whose faces are the same set as those of an earlier record, and
  /// removes the nulls: the first record of each group stays, in its order.
  static void RemoveDuplicateJoints(KyrListPtrKyrFilletJointData& joints);

 private:
  bool HasSameFaces(const KyrFilletJointData& other) const;

  KyrListPtrKyrFace jointFaces_;
  KyrListPtrKyrFace stepFaces_;
  KyrListPtrKyrFilletBoneData bones_;
};
