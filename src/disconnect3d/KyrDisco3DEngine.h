#pragma once

#include <cstdint>

#include "KyrDisconnectEngine.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayTemplate.h"

class BasicList;
class HashTableAssocList;
class KyrDisco3DSkin;
class KyrDisco3DVol;
class KyrDisconnectCell;
class KyrRawCollPV;
class KyrSoftwareConfiguration;
class KyrSubdArrayDisco3DSkinP;
class KyrVqBody;

/// Typed array of skin arrays: the skins of each shell of a volume, by shell index (ten inline
/// slots, growth limit 100).
class KyrSubdArrayDisco3DComponentP
    : public KyrSubdInlineArray<KyrSubdArrayDisco3DSkinP*, 10, 100, KyrSubdArrayDisco3DComponentP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DComponentP);
};

/// The three-dimensional disconnection's client of the disconnect engine. Its skin cells are
/// named by 3D skins; it answers the engine's geometric questions from the links of the skins to
/// the operands' 3D volumes when topology decides, and from a temporary shell of the result body
/// otherwise. It also keeps which 3D volumes every disconnect cell lies in (`_CellVols`) and
/// which cells lie in none (`_ExteriorCells`), filled by the creation callbacks while the caller
/// integrates the volumes first and then disconnects.
///
/// The engine owns its two tables, not the 3D skins and volumes (the engine caller's), nor the
/// volumes' disconnect-cell lists. Broken preconditions raise the subdivision engine's internal
/// error; impossible nulls (result body, factory, new cell of a split) go to the null report.
class KyrDisco3DEngine : public KyrDisconnectEngine {
 public:
  /// An engine on the caller's `resultBody` (where temporary shells are made) and
  /// `configuration`; the exterior cell is read once and starts the exterior cells.
  KyrDisco3DEngine(KyrVqBody* resultBody, const KyrSoftwareConfiguration* configuration);
  /// Empties and deletes the tables; the 3D volumes and skins are not touched.
  ~KyrDisco3DEngine() override;

  // ---- Callbacks of the disconnect engine ---------------------------------------------------
  int IsContainedCB(void* id, int n, void** ids) override;
  int IsSetEnclosingCB(int nDomain, void** domainIds, short* sides, int nTest,
                       void** testIds) override;
  int IsMatterInsideCB(int n, void** ids, int* sides) override;
  void CandidateDiscoCellsCB(int n, void** ids, BasicList* candidates) override;
  void DiscoCellCreatedLevel2CB(KyrDisconnectCell* result, KyrRawCollPV* resultLeft,
                                KyrRawCollPV* resultRight, KyrDisconnectCell* split,
                                KyrRawCollPV* splitLeft, KyrRawCollPV* splitRight) override {
    DiscocellCreationCB_Level2(result, resultLeft, resultRight, split, splitLeft, splitRight);
  }
  void DiscoCellCreatedLevel1CB(KyrDisconnectCell* result, KyrDisconnectCell* split,
                                KyrRawCollPV* moved) override {
    DiscocellCreationCB_Level1(result, split, moved);
  }
  void DumpCB(void* id) override;

  /// The volumes of both cells after the split of `split` into `result`: the skins of
  /// `resultLeft`/`splitLeft` face the cell on their left side, those of the other two on their
  /// right side.
  void DiscocellCreationCB_Level2(KyrDisconnectCell* result, KyrRawCollPV* resultLeft,
                                  KyrRawCollPV* resultRight, KyrDisconnectCell* split,
                                  KyrRawCollPV* splitLeft, KyrRawCollPV* splitRight);
  /// `result` inherits the volumes of `split`; the touched skins that moved take it as the cell
  /// of their links.
  void DiscocellCreationCB_Level1(KyrDisconnectCell* result, KyrDisconnectCell* split,
                                  KyrRawCollPV* moved);

  // ---- Topological answers -------------------------------------------------------------------
  /// Whether the shell `domain` encloses the skins `tests`: 1 enclosed, -1 not, 0 undecided.
  virtual int TopoSolve_IsSetEnclosingCB(KyrListPtrDisco3DAssocSkinBoolori* domain,
                                         KyrSubdArrayDisco3DSkinP* tests);
  /// The matter side of the shell `shell`: 1 matter inside, -1 (0xFFFF) not, 2 undecided.
  virtual int16_t TopoSolve_IsMatterInsideCB(KyrListPtrDisco3DAssocSkinBoolori* shell);

  /// The topological matter answer, the geometric one when it is undecided; true for 1.
  bool IsMatterInside(KyrListPtrDisco3DAssocSkinBoolori* shell);
  /// Whether the skins `tests` lie inside the closed shell made of `shell`.
  bool GeomIsContained(KyrListPtrDisco3DAssocSkinBoolori* shell, KyrSubdArrayDisco3DSkinP* tests);
  /// The geometric matter test of a shell made of `shell`: 1, -1, 2 undecided, 0 missing input.
  int16_t GeomIsMatterInside(KyrListPtrDisco3DAssocSkinBoolori* shell);

  /// The operands that `cell` lies in: the sum of the operands of its volumes (only the touched
  /// ones unless `all`); 0 none, 1 the first, 2 the second, 3 both.
  int32_t GetCellAppartenance(KyrDisconnectCell* cell, unsigned char all);

  // ---- Container candidates ------------------------------------------------------------------
  /// Removes from `candidates` the cells that the links and volumes of the `n` skins rule out.
  void FilterCandidates(int n, KyrDisco3DSkin** skins, BasicList* candidates);
  /// Fills an empty `candidates` from the links and volumes of the `n` skins.
  void ProposeCandidates(int n, KyrDisco3DSkin** skins, BasicList* candidates);
  /// Proposes the cells of the volume being integrated when the skins lie on one of its inner
  /// shells.
  void CandidatesFromLinks(int n, KyrDisco3DSkin** skins, BasicList* candidates);

  KyrVqBody* _ResultBody = nullptr;
  const KyrSoftwareConfiguration* _Config = nullptr;
  KyrDisco3DVol* _CurrentVol = nullptr;
  KyrDisconnectCell* _ExteriorCell = nullptr;
  BasicList* _ExteriorCells = nullptr;
  HashTableAssocList* _CellVols = nullptr;
  unsigned char _Preliminary = 0;
  unsigned char _ProposeContainers = 1;

 private:
  // The two tables and the exterior cell; shared by the constructors.
  void MakeTables();
};

/// The engine that the operators make: the compatible, no-volumic simplification and
/// fluid-region operators with container proposals, the expand-volume operator without.
class KyrDisco3DOperatorEngine : public KyrDisco3DEngine {
 public:
  KyrDisco3DOperatorEngine(KyrVqBody* resultBody, const KyrSoftwareConfiguration* configuration,
                           bool proposeContainers = true);
  ~KyrDisco3DOperatorEngine() override;
};
