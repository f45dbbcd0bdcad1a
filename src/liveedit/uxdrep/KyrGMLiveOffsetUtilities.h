#pragma once

#include <cstdint>

#include "KyrBoneChamfer.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrCellManifoldGroup;
class KyrCellManifoldOffsetNavigator;
class KyrDeclarativeManifold;
class KyrEdge;
class KyrFace;
class KyrGMLiveOffsetFollower;
class KyrLiveBody;
class KyrManifold;
class KyrManifoldParameter;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrtfoPersistentContext;
class KyrOffsetManifoldAttribute;
class KyrOffsetReferenceManifoldAttribute;

/// Static services of the live offsets: the skins of an offset group and the offset attributes
/// of a group, their values and thicknesses, the required parameters of a feature, the offset a
/// shell operator applied, chamfer values replicated on a skin, image groups and lateral faces,
/// and the update of a skin's parameter from the reference's. Never instantiated.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for the null or
/// inconsistent inputs each member names.
class KyrGMLiveOffsetUtilities {
 public:
  KyrGMLiveOffsetUtilities() = delete;

  /// Appends each son of `offset` that carries an offset attribute to `skins` and its skin
  /// number to `numbers`, in parallel; a null group throws the invalid-internal-data error.
  static void GetAllSkins(KyrCellManifoldGroup* offset, KyrListPtrKyrCellManifoldGroup& skins,
                          KyrListValShort& numbers);
  /// The group's attribute as an offset (skin) attribute; null for a null group or none.
  static KyrOffsetManifoldAttribute* GetSkinAttribute(KyrCellManifoldGroup* group);
  /// The group's attribute as an offset reference attribute; null for a null group or none.
  static KyrOffsetReferenceManifoldAttribute* GetRefAttribute(KyrCellManifoldGroup* group);

  /// Appends to `out` the target parameters of key `key` of the specification changes that
  /// `object` (a group or a declarative manifold) carries. Answers 0.
  static long ExtractRequiredParameters(KyrManifold* object, int32_t key,
                                        KyrListPtrKyrManifoldParameter& out);
  /// The same over every son of `group`, in order; 0x80004005 for a null group, else the
  /// status of the last son (0 without sons). A null son throws.
  static long ExtractSonsRequiredParameters(KyrCellManifoldGroup* group, int32_t key,
                                            KyrListPtrKyrManifoldParameter& out);
  /// 0, 1, 2 ... (a process-wide counter).
  static int32_t GenerateDebugTag();

  /// The offset value of the skin: that of the reference attribute of its first son. Throws
  /// for a null group, a group that is no skin, a skin without sons or whose first son carries
  /// no reference attribute.
  static double GetSkinOffsetValue(KyrCellManifoldGroup* skin);
  /// |value(second) - value(first)|; throws for a null skin.
  static double GetSkinOffsetThickness(KyrCellManifoldGroup* first, KyrCellManifoldGroup* second);

  /// The left (right) value of a chamfer of the reference replicated on skin `skin`, by the
  /// thickness between that skin and the skin of `face`. A null navigator or face throws; the
  /// edge is not used.
  static double ReplicateChamferLeftValue(KyrCellManifoldOffsetNavigator* navigator, double left,
                                          double right, KyrEdge* edge, KyrFace* face, short skin,
                                          KyrLiveTypeChamfer type);
  static double ReplicateChamferRightValue(KyrCellManifoldOffsetNavigator* navigator,
                                           double left, double right, KyrEdge* edge,
                                           KyrFace* face, short skin, KyrLiveTypeChamfer type);

  /// One of the two offset values a shell operator was given, chosen by the number the journal
  /// from `input` to `output` gives the first cell of the group's first leaf (1: the larger;
  /// none: the smaller, or 0 when one value is 0). Throws for a null argument, a list that is
  /// not two values, two zero values, a group without leaves or any other number.
  static double GetOffsetValueForShellOperator(KyrCellManifoldGroup* group,
                                               const KyrRawColldouble& values,
                                               KyrPersistentBody* input,
                                               KyrPersistentBody* output,
                                               KyrPersistentCellInfra* infra);
  /// The same with the first leaf of the group's first son.
  static double GetInstanceOffsetValueForShellOperator(KyrCellManifoldGroup* group,
                                                       const KyrRawColldouble& values,
                                                       KyrPersistentBody* input,
                                                       KyrPersistentBody* output,
                                                       KyrPersistentCellInfra* infra);

  /// The offset group of `liveBody` that holds the first image, in `journal`, of a cell
  /// manifold of `group` or of its descendants; null when none.
  static void FindImageOffsetGroup(KyrCellManifoldGroup* group, KyrOrxJournalList* journal,
                                   KyrLiveBody* liveBody, KyrCellManifoldGroup*& image);
  /// `out` becomes the faces created without information in `journal`, without repeats.
  static void GetLateralCreatedFaces(KyrOrxJournalList* journal, KyrListPtrKyrFace& out);
  /// Appends the faces next to the offset whose neighbours all belong to the offset.
  static void GetLateralFaces(KyrCellManifoldOffsetNavigator* navigator, KyrListPtrKyrFace& out);
  /// The offset specification of the navigator's group takes `liveBody` as its reference.
  static void SetReferenceLiveBody(KyrCellManifoldOffsetNavigator* navigator,
                                   KyrLiveBody* liveBody);
  /// The target parameter of skin `skin` takes the image of the reference parameter's value;
  /// true when it was changed.
  static bool UpdateManifoldParameter(KyrCellManifoldOffsetNavigator* navigator, short skin,
                                      KyrManifoldParameter* reference,
                                      KyrManifoldParameter* target,
                                      KyrListPtrKyrManifoldParameter& parameters);
  /// Whether the images on skin `skin` of the cell manifolds of `a` are those of `b`.
  static bool AreSimilarCellManifoldLists(KyrCellManifoldOffsetNavigator* navigator, short skin,
                                          const KyrListPtrKyrCellManifold& a,
                                          const KyrListPtrKyrCellManifold& b);
  /// The same for two features of one kind whose kinds of value agree.
  static bool AreSimilarBoneFillets(KyrCellManifoldOffsetNavigator* navigator, short skin,
                                    KyrDeclarativeManifold* a, KyrDeclarativeManifold* b);
  static bool AreSimilarBoneChamfers(KyrCellManifoldOffsetNavigator* navigator, short skin,
                                     KyrDeclarativeManifold* a, KyrDeclarativeManifold* b);
  static bool AreSimilarDraftManifolds(KyrCellManifoldOffsetNavigator* navigator, short skin,
                                       KyrDeclarativeManifold* a, KyrDeclarativeManifold* b);
  /// Appends the images on skin `skin` of an edge of the reference.
  static void GetImageEdgesFromEdge(KyrCellManifoldOffsetNavigator* navigator, KyrEdge* edge,
                                    short skin, KyrListPtrKyrEdge& edges);
  /// Appends to `followers` one new offset follower per skin of an offset that holds a removed
  /// face (owned by the caller): 0, or 0x80004005 for a null body, a body that is not live or
  /// removed faces without cell manifolds.
  static long ComputeOffsetFollowersForRemoveFeature(KyrPersistentBody* body,
                                                     const KyrListPtrKyrPersistentFace& faces,
                                                     KyrtfoPersistentContext& context,
                                                     KyrListPtrOf<KyrGMLiveOffsetFollower>& followers);
};
