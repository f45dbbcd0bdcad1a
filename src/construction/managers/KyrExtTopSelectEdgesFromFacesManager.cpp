/*
 * Selects edges from a set of faces and carries that question through record, dump and result
 * bodies. The faces and the two options come from the constructor or from ReadServiceInput;
 * RunOperator passes them to the kernel, which fills the list of selected edges.
 * GetResult_SelectEdgesFromFaces and BuildResultBodies only read that list, so they have something
 * to give only after a run.
 */
#include "KyrExtTopSelectEdgesFromFacesManager.h"

#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"

KyrExtTopSelectEdgesFromFacesManager::KyrExtTopSelectEdgesFromFacesManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier, KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body) {}

KyrExtTopSelectEdgesFromFacesManager::KyrExtTopSelectEdgesFromFacesManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier, KyrBody* body,
    const KyrListPtrKyrFace& faces, unsigned char nonManifold, unsigned char imprint)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      inputFaces_(faces),
      nonManifold_(nonManifold),
      imprint_(imprint) {}

// A failed context body check skips the kernel but not SetComputed, so the extension then counts
// as computed with no edges added.
int KyrExtTopSelectEdgesFromFacesManager::RunOperator() {
  if (KyrVqBody* vq = CheckContextBody())
    vq->SelectEdgesFromFaces_Kernel(&inputFaces_, selectedEdges_, nonManifold_, imprint_,
                                    GetTopData().GetSoftwareConfiguration());
  SetComputed();
  return 0;
}

// Adds to the caller's list without emptying it first.
void KyrExtTopSelectEdgesFromFacesManager::GetResult_SelectEdgesFromFaces(
    KyrListPtrKyrCell& edges) {
  for (KyrCell* edge : selectedEdges_) edges.Append(edge);
}

// Faces are stored as plain linked objects, so the record does not keep their face type and the
// reader has to check it again. Version, options and faces must stay in the order ReadServiceInput
// uses.
void KyrExtTopSelectEdgesFromFacesManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(nonManifold_ != 0, "considerNonManifold");
  stream.WriteBoolean(imprint_ != 0, "considerImprint");
  KyrListPtrKyrIOrxObject faces;
  for (KyrFace* face : inputFaces_) faces.Append(face);
  WriteCellsInFactory(stream, faces);
}

void KyrExtTopSelectEdgesFromFacesManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Both options belong to the only version accepted, so neither needs a version test further
  // down.
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool nonManifold = false;
  bool imprint = false;
  stream.ReadBoolean(nonManifold, "considerNonManifold");
  stream.ReadBoolean(imprint, "considerImprint");
  nonManifold_ = nonManifold ? 1 : 0;
  imprint_ = imprint ? 1 : 0;
  KyrListPtrKyrCell cells;
  ReadCellsInFactory(stream, cells);
  // The helper delivers cells while the kernel takes faces, hence the cast. A wrong entry is
  // dropped and loading goes on: three cells with one edge among them leave two faces and one
  // report.
  for (KyrCell* cell : cells) {
    if (KyrFace* face = dynamic_cast<KyrFace*>(cell))
      inputFaces_.Append(face);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  // Must follow the assignments above, which would otherwise overwrite the overriding values.
  OverrideOptions(KyrGetEnv("HijackLoadSelectEdgesFromFaces"), nonManifold_, imprint_);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopSelectEdgesFromFacesManager::CreateStreamData(short streamLevel,
                                                            short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopSelectEdgesFromFacesManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject faces;
  for (KyrFace* face : inputFaces_) faces.Append(face);
  DumpCells(out, "Input Faces:", faces);
  out << "ConsiderNonManifold: " << TrueOrFalse(nonManifold_) << "\n";
  out << "ConsiderImprint: " << TrueOrFalse(imprint_) << "\n";
}

// Makes one body per edge, numbered from 1 in the order of selection, so the first is "Result_1_"
// followed by the edge's label. The number advances before each call whether or not a body comes
// back, so it stays tied to the edge's place in the list.
void KyrExtTopSelectEdgesFromFacesManager::BuildResultBodies() {
  int index = 0;
  for (KyrCell* edge : selectedEdges_) {
    KyrListPtrKyrCell one;
    one.Append(edge);
    AddResultBody(one, ResultName(++index, edge).c_str());
  }
}
