// The body as factory of the cells and domains of its geometry factory.

#include "KyrNotYetBuilt.h"
#include "KyrVqBody.h"

// The dimension is not looked at here, nor are the arguments of `CreateDomain`, `CreateShell` and
// `CreateLoop`. None of these creators has a return statement, so control has to leave through the
// macro; a caller must not count on a null answer.
KyrCell* KyrVqBody::CreateCell(short) { KYR_NOT_YET_BUILT("KyrVqBody::CreateCell"); }
KyrVolume* KyrVqBody::CreateVolume() { KYR_NOT_YET_BUILT("KyrVqBody::CreateVolume"); }
KyrFace* KyrVqBody::CreateFace() { KYR_NOT_YET_BUILT("KyrVqBody::CreateFace"); }
KyrEdge* KyrVqBody::CreateEdge() { KYR_NOT_YET_BUILT("KyrVqBody::CreateEdge"); }
KyrVertex* KyrVqBody::CreateVertex() { KYR_NOT_YET_BUILT("KyrVqBody::CreateVertex"); }
KyrDomain* KyrVqBody::CreateDomain(short, short, short) {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateDomain");
}
KyrLump* KyrVqBody::CreateLump() { KYR_NOT_YET_BUILT("KyrVqBody::CreateLump"); }
KyrShell* KyrVqBody::CreateShell(short) { KYR_NOT_YET_BUILT("KyrVqBody::CreateShell"); }
KyrWire* KyrVqBody::CreateWire() { KYR_NOT_YET_BUILT("KyrVqBody::CreateWire"); }
KyrVertexInVolume* KyrVqBody::CreateVertexInVolume() {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateVertexInVolume");
}
KyrLoop* KyrVqBody::CreateLoop(short) { KYR_NOT_YET_BUILT("KyrVqBody::CreateLoop"); }
KyrVertexInFace* KyrVqBody::CreateVertexInFace() {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateVertexInFace");
}
