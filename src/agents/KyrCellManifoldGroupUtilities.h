#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifoldGroupLayer;
class KyrCellManifoldGroupOperator;
class KyrCellManifoldsManager;
class KyrLiveBody;
class KyrManifoldGroupAttribute;
class KyrSoftwareConfiguration;

/// Small services on cell-manifold groups for the group carrier, the recognizers that run the
/// group operator and the live body: the feature attribute of a group, its display colour, a
/// mean point of cells, the validity of a group's contexts, running the group operator for
/// exactly one resulting group, and updating the contexts of an existing group that already
/// holds a set of images. Failures of required objects raise the invalid-internal-data error
/// "TopOpInAllTopo_ERR_7505".
class KyrCellManifoldGroupUtilities {
 public:
  KYR_DECLARE_POOL();

  /// Utilities under `configuration` (not owned).
  explicit KyrCellManifoldGroupUtilities(KyrSoftwareConfiguration* configuration)
      : configuration_(configuration) {}
  virtual ~KyrCellManifoldGroupUtilities() { configuration_ = nullptr; }

  /// The group's feature attribute as a group attribute; null for a null group, a group without
  /// attribute or one whose attribute is no group attribute.
  static KyrManifoldGroupAttribute* GetManifoldGroupAttribute(KyrCellManifoldGroup* group);
  /// The first non-null answer over `groups` in order (null groups skipped), null when none.
  static KyrManifoldGroupAttribute* GetManifoldGroupAttribute(
      const KyrListPtrKyrCellManifoldGroup& groups);
  /// The colour of the group's feature: 7, 7, 7 first, then the attribute's colour and 0; without
  /// attribute 0x80004005 with the colour left at 7, 7, 7.
  static long GetColor(KyrCellManifoldGroup* group, int& red, int& green, int& blue);
  /// The mean of the centres of the oriented boxes of `cells` (those whose box is not empty);
  /// 0, 0, 0 when none gives a box.
  static void GetCoord(const KyrListPtrKyrCell& cells, float& x, float& y, float& z);
  /// Whether the contexts of `group` are valid against `contextGroups`: true when the group has
  /// contexts of its own, when there is no context group or the first is null, or when the first
  /// context group has no context; otherwise whether its contexts meet the allowed dangling cell
  /// manifolds of the manager's agent input data.
  static bool IsValidContexts(const KyrListPtrKyrCellManifoldGroup& contextGroups,
                              KyrCellManifoldGroup* group, KyrCellManifoldsManager* manager);
  /// Runs `op` and gives in `group` the one group its journal names as last object: 0. A null
  /// operator, a failed run (inputs cleared first) or a journal that names no group or several
  /// distinct groups raises the invalid-internal-data error.
  long RunGroupOperatorForOneGroup(KyrCellManifoldGroupOperator* op, KyrCellManifoldGroup*& group);
  /// When exactly one of `images` lies in a group of `layer` of `liveBody`, replaces that group's
  /// content by the images, their types and the contexts and answers it with `flag` cleared (set
  /// again when the manager's input data give `group` a transformation); otherwise null with
  /// `flag` set. A null image raises the invalid-internal-data error.
  static KyrCellManifoldGroup* UpdateExistingGroupContext(
      KyrLiveBody* liveBody, KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& images,
      const KyrListValShort* imageTypes, const KyrListPtrKyrCellManifold& contextImages,
      const KyrListValShort& contextTypes, KyrCellManifoldGroupLayer* layer,
      KyrCellManifoldsManager* manager, bool& flag);

 private:
  KyrSoftwareConfiguration* configuration_;
};
