#include "KyrTopOperatorUtilities.h"

#include "KyrVqSwitch.h"

bool KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask) {
  static const unsigned activation =
      static_cast<unsigned>(KyrVqSwitch::DebugInteger("KyrTopOperator_ReOrderShells_Activation"));
  return (activation & mask) != 0;
}

const KyrString KyrTopOperatorUtilities::SpecificOperator_BodyDatumiser("BodyDatumiser");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrCltTopoFillet("KyrCltTopoFillet");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrPolygone2Surface(
    "KyrPolygone2Surface");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator(
    "TopDomainJournal");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrTopFrFShellUnfold(
    "KyrTopFrFShellUnfold");
const KyrString KyrTopOperatorUtilities::SpecificOperator_DynShellBodyOrx("DynShellBodyOrx");
const KyrString KyrTopOperatorUtilities::SpecificOperator_DynTransformation("DynTransformation");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PvtCLAGlobalSurfaceOffset(
    "PvtCLAGlobalSurfaceOffset");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PvtCLASurfaceOffset(
    "PvtCLASurfaceOffset");
const KyrString KyrTopOperatorUtilities::SpecificOperator_NullOperatorId("NullOperatorId");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PolyTessBody("PolyTessBody");
const KyrString KyrTopOperatorUtilities::SpecificOperator_Top3DCorner("Top3DCorner");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopCornerBiTgtRad("TopCornerBiTgtRad");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopForeign("TopForeign");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopHelixOperator("TopHelixOperator");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopWireMultiTrim("TopWireMultiTrim");
const KyrString KyrTopOperatorUtilities::_ForceFilteringOperatorId(
    KyrVqSwitch::PlainText("SpecificOperator_ForceFiltering"));
