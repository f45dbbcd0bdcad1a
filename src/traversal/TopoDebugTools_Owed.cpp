#include "TopoDebugTools.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"

void TopoDebugTools::DumpInJREFStyle(KyrOrxJournal*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::DumpInJREFStyle");
}

void TopoDebugTools::DuplicateTassAndDumpJournal(KyrOrxJournalList*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::DuplicateTassAndDumpJournal");
}

void TopoDebugTools::DuplicateTassAndDumpJournal_jref(KyrOrxJournalList*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::DuplicateTassAndDumpJournal_jref");
}

void TopoDebugTools::AddJournalContentsAsInputObjects(KyrTopOperator*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::AddJournalContentsAsInputObjects");
}

void TopoDebugTools::StreamJournal(KyrOrxStream&, KyrOrxJournalList*, KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::StreamJournal");
}

KyrOrxJournalList* TopoDebugTools::UnStreamJournal(KyrOrxStream&, KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::UnStreamJournal");
}

long TopoDebugTools::SaveObjToNOrx(const KyrListPtrKyrOrxObject&, const char*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::SaveObjToNOrx");
}

long TopoDebugTools::SaveObjToNOrx(const KyrListPtrKyrOrxObject&, const KyrUnicodeString&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::SaveObjToNOrx");
}

long TopoDebugTools::SaveObjToNOrx(KyrOrxObject*, const char*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::SaveObjToNOrx");
}

long TopoDebugTools::SaveObjToNOrx(KyrOrxObject*, const KyrUnicodeString&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::SaveObjToNOrx");
}

KyrBody* TopoDebugTools::ReadBody(KyrOrxStream&) { KYR_NOT_YET_BUILT("TopoDebugTools::ReadBody"); }

void TopoDebugTools::WriteCurvesToStream(KyrOrxStream&, int, KyrCurve**, KyrCrvLimits**, short*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::WriteCurvesToStream");
}

void TopoDebugTools::ReadCurvesFromStream(KyrOrxStream&, KyrGeoFactory*, int&, KyrCurve**&,
                                          KyrCrvLimits**&, short*&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::ReadCurvesFromStream");
}

int TopoDebugTools::ComputeNumberOfCellsInCommon(KyrTopology*, KyrTopology*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::ComputeNumberOfCellsInCommon");
}

int TopoDebugTools::ComputeNumberOfCellsInCommon(KyrTopology*, const KyrListPtrKyrTopology&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::ComputeNumberOfCellsInCommon");
}

int TopoDebugTools::CountVerticesWithUselessPoints(KyrTopology*, int, KyrOrxHashTableWithAssoc*,
                                                   KyrOrxHashTableWithAssoc*, KyrOrxOutput*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::CountVerticesWithUselessPoints");
}

void TopoDebugTools::UnlinkUselessPointsOfVertices(KyrTopology*, int) {
  KYR_NOT_YET_BUILT("TopoDebugTools::UnlinkUselessPointsOfVertices");
}

void TopoDebugTools::DumpCell_TypeAndTag(KyrCell*, KyrUnicodeString&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::DumpCell_TypeAndTag");
}

void TopoDebugTools::DumpCell_TypeAndTag(KyrCell*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::DumpCell_TypeAndTag");
}

const char* TopoDebugTools::SafeIsA(const KyrOrxObject* object) {
  return object && object->GetInterface() ? object->IsA() : "NULL";
}

const char* TopoDebugTools::SafeIsA(const KyrIOrxObject*) {
  KYR_NOT_YET_BUILT("TopoDebugTools::SafeIsA (of a public object)");
}

int TopoDebugTools::SafeGetPersistentTag(const KyrOrxObject* object) {
  return object ? object->GetPersistentTag() : 0;
}

void TopoDebugTools::GradualPutColor(KyrOrxObject*, double) {
  KYR_NOT_YET_BUILT("TopoDebugTools::GradualPutColor");
}

void TopoDebugTools::PrintCallStackToOrxOutput(KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("TopoDebugTools::PrintCallStackToOrxOutput");
}
