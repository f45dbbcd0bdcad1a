// The replay loader of the lay-down of wires on a shell: the common section, the operator's
// header block, and the check of its counts against the uncopied inputs of the record.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShell.h"
#include "KyrVqReplayLoaders.h"
#include "KyrWire.h"

namespace {
constexpr const char* kId = "TopLayDownWiresOnShell";
}  // namespace

// Beyond the common protocol: a missing factory and uncopied inputs that are not the shell body,
// the wire body and the counted target, projected wire and covered faces write their message to
// the standard output and give no operator. The inputs from B[3] on are the target shell, the
// projected wire and the covered faces, in that order. Freeze mode only, no definition. An
// error of the platform's error class releases what was made and goes on.
KyrOrxOperator* KyrLoadTopLayDownWiresOnShell(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrListPtrKyrIOrxObject& notCopied = common.notCopied;
  KyrTopLayDownWiresOnShell* op = nullptr;
  try {
    bool failed = false;
    if (!common.factory) {
      KyrOrxOutput::GetOut() << "OrxReplay Load : Factory Invalide\n";
      failed = true;
    }

    short version = -1;
    double tolerance = 0;
    bool checkJournal = false, checkLayDown = false, suppress = false, orientations = false,
         simplification = false;
    int32_t artefacts = 0, nbTarget = 0, nbProjected = 0, nbCovered = 0;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
      if (version != 1) return;
      stream.ReadDouble(tolerance, "Tolerance");
      stream.ReadBoolean(checkJournal, "CheckJournal");
      stream.ReadBoolean(checkLayDown, "CheckLayDown");
      stream.ReadBoolean(suppress, "SuppressFlattenedWires");
      stream.ReadBoolean(orientations, "ComputeOrientations");
      stream.ReadBoolean(simplification, "SimplificationMode");
      stream.ReadLong(artefacts, "RemoveArtefacts");
      stream.ReadLong(nbTarget, "NbTarget");
      stream.ReadLong(nbProjected, "NbProjected");
      stream.ReadLong(nbCovered, "NbCovered");
    });
    if (version != 1) return KyrVqReplayLoaders::Refuse(kId, "record version other than 1");
    // The counts are checked one by one first, so that their sum cannot overflow.
    if (nbTarget < 0 || nbTarget > 1 || nbProjected < 0 || nbProjected > 1 || nbCovered < 0 ||
        notCopied.Size() != nbTarget + nbProjected + nbCovered + 2) {
      KyrOrxOutput::GetOut()
          << "OrxReplay Load : Nombre d objets d entree incoherent avec le stockage\n";
      failed = true;
    }
    if (failed) return KyrVqReplayLoaders::Refuse(kId, "inputs other than the record's");

    auto* wireBody = dynamic_cast<KyrBody*>(notCopied[2]);
    auto* shellBody = dynamic_cast<KyrBody*>(notCopied[1]);
    op = KyrCreateLayDownWiresOnShell(common.factory, &common.data, nullptr, wireBody,
                                      shellBody);
    if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
    int position = 3;
    if (nbTarget > 0) op->SetTargetShell(dynamic_cast<KyrShell*>(notCopied[position++]));
    if (nbProjected > 0) op->SetProjectedWire(dynamic_cast<KyrWire*>(notCopied[position++]));
    if (nbCovered > 0) {
      KyrListPtrKyrFace faces;
      for (int32_t i = 0; i < nbCovered; ++i)
        faces.Append(dynamic_cast<KyrFace*>(notCopied[position++]));
      op->SetCoveredFaces(faces);
    }
    op->SetCheckJournal(checkJournal ? 1 : 0);
    op->SetComputeOrientations(orientations ? 1 : 0);
    op->SetCheckLayDown(checkLayDown ? 1 : 0);
    op->SetSuppressFlattenedWires(suppress ? 1 : 0);
    op->SetTolerance(tolerance);
    op->SetSimplificationMode(simplification ? 1 : 0);
    op->SetRemoveArtefacts(artefacts);
    op->SetFreezeMode(common.mode);
    common.journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}
