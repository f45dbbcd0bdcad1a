#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdTypes.h"

class HashTableAssocList;
class KyrDisco3DAssocSkinBoolori;
class KyrDisco3DEngine;
class KyrDisco3DSkin;
class KyrDisco3DVol;
class KyrOrxOutput;
class KyrRawCollPV;
class KyrSoftwareConfiguration;
class KyrSubdArrayDisco3DSkinP;
class KyrSubdArrayDisco3DVolP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdBoundingFace;
class KyrSubdFace;
class KyrSubdIntersectionSkin;
class KyrVqShell;

/// Static utilities of the three-dimensional disconnection: the classification of the operands'
/// 3D skins and volumes before the engine runs (boundary pairs, inside skins), the oriented skin
/// lists that describe shells and the questions asked of them, the positions of skins against
/// volumes and shells, the skins' scar edges, the grouping of skins into shells and the
/// separation of two overlapping skin sets, and the faces handed to the journal.
///
/// Orientations of an association: 1 the skin's own side, -1 the opposite, 2 both sides; the
/// opposite of 2 is 2 and of any other value than 1, -1 and 2 is 0.
///
/// Errors: broken preconditions raise the engine internal error (0x2000d for a missing array
/// entry); the functions that make lists delete what they made before the error goes on.
class KyrDisco3DUtilities {
 public:
  // ---- Classification of the operands -------------------------------------------------------
  /// Empties both outputs; sorts the skins into the boundary ones (position 3) and the others,
  /// pairs the boundary skins of the two operands and attaches each operand's inside skins to the
  /// touched volumes of the other operand that contain them.
  static void ClassifyVolumesAndSkins(KyrSubdArrayDisco3DVolP& volumes, KyrSubdArrayDisco3DSkinP& skins,
                                      KyrSubdArrayDisco3DSkinP& nonBoundary,
                                      KyrSubdArrayDisco3DSkinP& boundary);
  /// Makes the boundary skins of `a` and `b` (the two operands) each other's twins through their
  /// intersection skins' boundary supports, and the flat skins of one operand each other's flat
  /// skin; a skin left without twin loses its links.
  static void PairBoundarySkins(KyrSubdArrayDisco3DSkinP& a, KyrSubdArrayDisco3DSkinP& b);
  /// Each skin becomes an inside skin of the volume of `volumes` that its intersection skin's
  /// container stands for.
  static void AttachInsideSkins(KyrSubdArrayDisco3DVolP& volumes, KyrSubdArrayDisco3DSkinP& skins);
  /// The first skin whose intersection skin has `face` as its only bounding face; null if none.
  static KyrDisco3DSkin* FindSkinOfSingleFace(KyrSubdArrayDisco3DSkinP& skins, const KyrSubdFace* face);

  // ---- Association lists ---------------------------------------------------------------------
  /// A new list of `count` associations on both sides (null for 0).
  static KyrListPtrDisco3DAssocSkinBoolori* MakeAssocListBothSides(int count, KyrDisco3DSkin** skins);
  /// A new list of `count` associations, flag 1 giving orientation 1 and 0 giving -1 (any other
  /// flag is the internal error); null for 0.
  static KyrListPtrDisco3DAssocSkinBoolori* MakeAssocList(int count, KyrDisco3DSkin** skins,
                                                          const int32_t* flags);
  static KyrListPtrDisco3DAssocSkinBoolori* MakeAssocList(int count, KyrDisco3DSkin** skins,
                                                          const int16_t* flags);
  /// A new array of the `count` skins (null for 0).
  static KyrSubdArrayDisco3DSkinP* MakeSkinArray(int count, KyrDisco3DSkin** skins);
  /// The first association of `skin` in `list`, or null (null skin: null report).
  static KyrDisco3DAssocSkinBoolori* FindAssocOfSkin(KyrListPtrDisco3DAssocSkinBoolori* list,
                                                     const KyrDisco3DSkin* skin);
  /// Deletes the associations of `list` whose skin is in `skins`; answers how many.
  static int RemoveAssocsOfSkins(KyrListPtrDisco3DAssocSkinBoolori* list, KyrSubdArrayDisco3DSkinP& skins);
  /// Deletes the pairs of opposite associations of one skin found in `a` and `b`, collecting
  /// the skin into `removed` (made when null); the same skin with orientations that are not
  /// opposite is the internal error.
  static void CancelOppositeAssocs(KyrListPtrDisco3DAssocSkinBoolori* a,
                                   KyrListPtrDisco3DAssocSkinBoolori* b,
                                   KyrSubdArrayDisco3DSkinP*& removed);
  /// Sorts the associations by operand: the non-boundary ones into `l1`/`l2`, the boundary ones
  /// and their twin associations into `b1` (operand 1) and `b2` (operand 2). Answers the new list
  /// of the twin associations made (null when none).
  static KyrListPtrDisco3DAssocSkinBoolori* SplitAssocsByOperand(
      KyrListPtrDisco3DAssocSkinBoolori* list, KyrListPtrDisco3DAssocSkinBoolori*& l1,
      KyrListPtrDisco3DAssocSkinBoolori*& l2, KyrListPtrDisco3DAssocSkinBoolori*& b1,
      KyrListPtrDisco3DAssocSkinBoolori*& b2);
  /// The volume all skins of the list lie inside, null when they do not share one.
  static KyrDisco3DVol* GetCommonInsideVol(KyrListPtrDisco3DAssocSkinBoolori* list);
  /// The volumes every skin of the list reaches (by a link, lying inside, or through its twin),
  /// each with the locations it is reached by; a new collection of location sets, or null.
  static KyrRawCollPV* GetCommonVolsWithSides(KyrListPtrDisco3DAssocSkinBoolori* list);
  /// Keeps in `volumes` the candidate volumes shared by every skin of the list (the volumes of
  /// its first two links and its full volume); false as soon as none is left.
  static bool IntersectCandidateVols(KyrListPtrDisco3DAssocSkinBoolori* list,
                                     KyrSubdArrayDisco3DVolP& volumes);
  /// 1 when the first association reaching `volume` through its outer shell agrees with the
  /// link, -1 when it is opposite; 2 when none reaches it so.
  static int16_t OrientationVsOuterShell(KyrListPtrDisco3DAssocSkinBoolori* list,
                                         const KyrDisco3DVol* volume);
  /// "[ ", the associations separated by " ; ", " ]".
  static void DumpAssocList(KyrListPtrDisco3DAssocSkinBoolori* list, KyrOrxOutput& out);
  /// The skin's short dump (null skin: null report).
  static void DumpSkinShort(const KyrDisco3DSkin* skin, KyrOrxOutput& out);

  // ---- Positions and scar edges --------------------------------------------------------------
  /// The position of `skin` (of `skinOperand`) against `volume` (of `volumeOperand`); `location`
  /// receives 10, or the location of the link when the skin bounds the volume (position 3).
  static KyrSubdPosition PositionSkinVsVol(KyrDisco3DSkin* skin, int skinOperand,
                                           const KyrDisco3DVol* volume, int volumeOperand,
                                           int& location);
  /// Records the scar edges of the skins: every bounding edge of each skin's intersection skin
  /// enters `table` under its model edge as an association with its bounding edge; boundary
  /// skins take their scar edges; the skins without bounding edge go to `closed` (without
  /// boundary curves) and the skins with boundary curves to `withCurves`.
  static void BuildScarAssociations(KyrSubdArrayDisco3DSkinP& skins, HashTableAssocList& table,
                                    KyrSubdArrayDisco3DSkinP& closed,
                                    KyrSubdArrayDisco3DSkinP& withCurves,
                                    const KyrSoftwareConfiguration* configuration);

  // ---- Comparisons ---------------------------------------------------------------------------
  static int CompareAssocsBySkinNumber(KyrDisco3DAssocSkinBoolori* a, KyrDisco3DAssocSkinBoolori* b);
  static int CompareSkinsByNumber(KyrDisco3DSkin* a, KyrDisco3DSkin* b);

  // ---- Faces for the journal -----------------------------------------------------------------
  /// Appends the public faces of the bounding faces of `skin` oriented -1 (`negative`) and/or 1
  /// (`positive`) against their model faces (null for a bounding face without model face).
  static void AppendFacesOfIntersectionSkin(KyrSubdIntersectionSkin* skin, KyrListPtrKyrIOrxObject& list,
                                            bool negative, bool positive);
  /// The same for every skin; mode 0 the negative side, 1 the positive side, 2 both.
  static void AppendFacesOfSkins(KyrSubdArrayDisco3DSkinP& skins, KyrListPtrKyrIOrxObject& list, int mode);
  static void AppendFacesOfIntersectionSkins(KyrSubdArrayIntersectionSkinP& skins,
                                             KyrListPtrKyrIOrxObject& list, int mode);

  // ---- Positioning against a shell, shells of skins ------------------------------------------
  static KyrSubdPosition PositionSkinAtEdgeMiddles(KyrDisco3DSkin* skin,
                                                   KyrListPtrDisco3DAssocSkinBoolori* list,
                                                   KyrVqShell* shell);
  static KyrSubdPosition PositionFaceAtSamples(KyrSubdBoundingFace* face, int n, KyrVqShell* shell);
  static KyrSubdPosition PositionSkinsAtSamples(KyrSubdArrayDisco3DSkinP& skins, int n,
                                                KyrVqShell* shell);
  static KyrSubdPosition PositionSkinSetVsShell(KyrSubdArrayDisco3DSkinP& skins,
                                                KyrListPtrDisco3DAssocSkinBoolori* list,
                                                KyrVqShell* shell,
                                                const KyrSoftwareConfiguration* configuration);
  /// Whether the skin set `a` encloses the skin set `b`.
  static bool IsEnclosing(KyrListPtrDisco3DAssocSkinBoolori* a, KyrListPtrDisco3DAssocSkinBoolori* b,
                          KyrDisco3DEngine* engine);
  /// Groups the skins (the array is emptied) into oriented shells joined by two-skin connectors.
  static KyrListPtrListPtrDisco3DAssocSkinBoolori* GroupSkinsIntoShells(KyrSubdArrayDisco3DSkinP& skins);
  /// Separates two overlapping skin sets `a` and `b` that meet at the skins `c` into one outer
  /// shell (answered) and at most one inner shell (to `second`, reversed, when given); the skins
  /// shared with opposite orientations go to `removed` (when given).
  static KyrListPtrDisco3DAssocSkinBoolori* SeparateShells(
      KyrListPtrDisco3DAssocSkinBoolori* a, KyrListPtrDisco3DAssocSkinBoolori* b,
      KyrSubdArrayDisco3DSkinP& c, KyrListPtrDisco3DAssocSkinBoolori** second,
      KyrSubdArrayDisco3DSkinP** removed, KyrDisco3DEngine* engine);

  /// The opposite of an association orientation.
  static int Opposite(int orientation);
};
