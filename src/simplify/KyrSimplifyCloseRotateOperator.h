#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrCellTagHashTable;
class KyrCloneManager;
class KyrDomain;
class KyrGeoFactory;
class KyrMathAxis;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrRawCollPV;
class KyrSimplifyEquivalenceClasses;
class KyrSurface;
class KyrTopData;

/// Moves the faces of a merge group that straddles the seam of a closed support onto the same
/// support turned about its axis, so that the new seam falls in a gap between the faces and the
/// group can become one face. Built for one call by the domain simplifier (SimplifyGroups) and
/// destroyed; a KyrTopOperator only for its factory and topological data (its run is never
/// called). Its support services (the seam position of a set of supports, the rotation of a
/// support to a parameter value and the making of a rotated support) also serve the geometric
/// simplifier.
///
/// The rotated supports are the elementary surfaces: cylinder, cone, sphere and torus (and an
/// offset of one, through its reference surface). The surfaces of this platform span their
/// whole turn in u, [0, 2 pi], whatever limits are asked: a rotated support is the same
/// surface with its angle counted from another first direction.
///
/// Errors: null inputs where one is required, tolerant mode without equivalence classes and a
/// support of another kind are null reports; platform errors pass through.
class KyrSimplifyCloseRotateOperator : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data`, for `domain` (the shell being simplified; may be
  /// null) of `body`; `modificationJournal` (may be null) is the caller's second journal,
  /// `level` the caller's general level and `tolerant` 1 in tolerant simplification.
  KyrSimplifyCloseRotateOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                 KyrDomain* domain, KyrOrxJournalList* modificationJournal,
                                 short level, unsigned char tolerant);
  /// Clears the fields.
  ~KyrSimplifyCloseRotateOperator() override;
  KyrSimplifyCloseRotateOperator(const KyrSimplifyCloseRotateOperator&) = delete;
  KyrSimplifyCloseRotateOperator& operator=(const KyrSimplifyCloseRotateOperator&) = delete;

  /// The entry: turns the supports of the groups of `groups` (merge groups of faces,
  /// KyrCellTagHashTable pointers) whose faces straddle a seam, replacing the faces and edges
  /// made anew in the groups and in `vanishing` (the cells the merges remove). `classes` (the
  /// equivalence classes of the running simplification) is required in tolerant mode (a null
  /// report otherwise) and kept when given.
  void SimplifyGroups(KyrRawCollPV* groups, KyrCellTagHashTable* vanishing,
                      KyrSimplifyEquivalenceClasses* classes);

  // KyrSimplifyCloseRotateOperator_Surfaces.cpp: the support services.
  /// Finds where the u seam of `reference` (closed in u) should lie so that it falls in the
  /// largest gap between the u intervals of the boxes `boxes` (KyrSurLimits pointers, one per
  /// surface of `supports`, in their parameters; the reference may be among them). The boxes of
  /// the other supports are read in the reference's parameters through the map between the
  /// parameters of two elementary surfaces that are one surface (KyrGetElementaryParamMap);
  /// a support without such a map ends the search. The gap must exceed a twentieth of the u
  /// period. `found` is 1 and `seam` the middle of the gap (within the reference's u limits)
  /// when a position is found; `found` is 0 and `seam` unchanged otherwise. The tolerance is
  /// the factory's of `toleranceSource` (may be null: the platform's default). A null reference
  /// and boxes that do not match the supports are null reports (nothing found).
  static void FindSeamParameter(KyrOrxOperator* toleranceSource, KyrSurface* reference,
                                const KyrListPtrKyrSurface& supports, const KyrRawCollPV& boxes,
                                double& seam, unsigned char& found);
  /// A new support in `factory`, equal to `support` turned about its axis so that its u origin
  /// lies where `support` has the parameter `u` (the axis system of the surface under it turned
  /// by (u - uMin) 2 pi / (uMax - uMin) about the line through its origin along the cross
  /// product of its first two directions); `level` is the caller's general level. Null after a
  /// null report for a null support or factory, or a support that CreateRotatedSurface refuses.
  static KyrSurface* RotateSurfaceToParameter(KyrGeoFactory* factory, short level,
                                              KyrSurface* support, double u);
  /// A new support in `factory` of the kind of `support` (of the surface under it for an
  /// offset) and of its defining values, on the axis system `axis`. `uMin` and `uMax` are the u
  /// limits asked (the new surface spans the whole turn, see the class comment), `vAngle` the
  /// turn of a torus in v (radians: the new torus's v range starts that much further than the
  /// old one's) and `correctedCone` the flag of the cone's
  /// parameter scale (a cone of this platform has scale 1, so the flag changes nothing). Null
  /// after a null report for a null factory or support, or a support of another kind; null
  /// when the factory refuses the axis system.
  static KyrSurface* CreateRotatedSurface(KyrGeoFactory* factory, short level, KyrSurface* support,
                                          const KyrMathAxis& axis, double uMin, double uMax,
                                          double vAngle, unsigned char correctedCone);

 private:
  // Whether `candidate` is the surface of `representative` with the same orientation: by the
  // tolerant comparison when it takes the pair in tolerant mode, else by the identical-surfaces
  // test over their limits.
  bool AreEquivalentSupports(KyrSurface* representative, KyrSurface* candidate);
  // Turns the supports `members` (the first the representative) of `group` when the group's
  // faces on them straddle a seam of the representative; otherwise nothing changes.
  void TreatClass(KyrCellTagHashTable* group, const KyrListPtrKyrSurface& members);
  // KyrSimplifyCloseRotateOperator_Turn.cpp
  // Turns the class `members` of `group`, whose faces straddle the seam in u (`turnU`) or v
  // (`turnV`): the faces of the body on the class move onto the turned representative.
  void TurnClass(KyrCellTagHashTable* group, const KyrListPtrKyrSurface& members, bool turnU,
                 bool turnV);
  // The faces (and their edges) that `manager` gave other images are replaced by them in the
  // groups, the shells, the table of vanishing cells and the journals.
  void ReplaceByImages(KyrCloneManager& manager, const std::vector<KyrCell*>& faces);

  KyrBody* body = nullptr;
  KyrDomain* domain = nullptr;
  KyrOrxJournalList* modificationJournal = nullptr;
  short level = 0;
  unsigned char tolerant = 0;
  KyrSimplifyEquivalenceClasses* equivalenceClasses = nullptr;
  // The entry's groups and table of vanishing cells, for the time of the entry.
  KyrRawCollPV* groups = nullptr;
  KyrCellTagHashTable* vanishing = nullptr;
};
