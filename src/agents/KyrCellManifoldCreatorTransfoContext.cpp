/*
 * Gives each cell manifold of the single input body an image in the output live body, made from
 * the images of its cells. Everything happens in CreateImageManifolds: it collects the output,
 * carrier, follower and input, then finds images through the journal when there is one and through
 * the cell follower otherwise. Each manifold made is declared to the carrier together with its
 * parent, and the whole set is handed over once the loop ends.
 */
#include "KyrCellManifoldCreatorTransfoContext.h"

#include <climits>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrCellManifoldCreatorTransfoContext, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldCreatorTransfoContext, KyrDeclarativeManifoldAgent,
                          new KyrCellManifoldCreatorTransfoContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldCreatorTransfoContext)

KyrCellManifoldCreatorTransfoContext::KyrCellManifoldCreatorTransfoContext()
    : KyrDeclarativeManifoldAgent("KyrCellManifoldCreatorTransfoContext") {}

KyrCellManifoldCreatorTransfoContext::~KyrCellManifoldCreatorTransfoContext() = default;

long KyrCellManifoldCreatorTransfoContext::CreateImageManifolds() {
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* output = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (output == nullptr) return 0x80004005L;
  auto* carrier = GetDeclarativeManifoldCarrierTransfoContext();
  KyrDeclarativeManifoldCarrierTransfoContext* transfo =
      carrier != nullptr ? carrier->GetAsDeclarativeManifoldCarrierTransfoContext() : nullptr;
  KyrCellFollower* follower = GetCellFollower();
  if (transfo == nullptr || follower == nullptr || GetNbOfInputBodies() != 1)
    return 0x80004005L;
  KyrLiveBody* input = GetInputLiveBody(1);
  if (input == nullptr) return 0x80004005L;
  KyrOrxJournalList* journal = GetJournalForTransfo();
  if (journal != nullptr) journal->Tass();
  KyrSoftwareConfiguration* configuration = GetConfig();
  // Creation images are looked for when there is no configuration at all, or when its level is
  // high enough.
  const bool byCreation =
      configuration == nullptr || configuration->GetOrxLevel("DuplicationThroughCreation") >=
                                      KyrOrxVersionLevel_GMTessform_Alder_02;
  KyrListPtrKyrCellManifold collected;
  auto record = [&](KyrCellManifold* parent, KyrListPtrKyrCell& images, bool duplication) {
    // Only the first image is tested: if an output cell manifold already holds it, the whole image
    // list is skipped, so no second manifold is made over it.
    if (images.Size() == 0 || output->GetCellManifoldFromCell(images[1]) != nullptr) return;
    KyrCellManifold* made = output->CreateCellManifold(images);
    if (made == nullptr) return;
    KyrListPtrKyrCellManifold parents;
    parents.Append(parent);
    KyrListPtrKyrCellManifold one;
    one.Append(made);
    // The flag covers just this one AddCellManifoldImage call and is put back at once, otherwise
    // the next ordinary image would be declared as a duplication too.
    transfo->SetDuplicationFlag(duplication);
    transfo->AddCellManifoldImage(parents, one, 0, true);
    transfo->SetDuplicationFlag(false);
    collected.Append(made);
  };
  KyrListPtrKyrCellManifold cellManifolds;
  input->GetCellManifolds(cellManifolds, -1);
  for (int i = 1; i <= cellManifolds.Size(); ++i) {
    KyrCellManifold* cellManifold = cellManifolds[i];
    if (cellManifold == nullptr) continue;
    KyrListPtrKyrCell cells;
    cellManifold->GetCells(cells);
    KyrListPtrKyrCell images;
    if (journal != nullptr)
      KyrGMTessformUtilities::FindLastCells(journal, cells, images);
    else
      follower->GetImageCells(cells, images);
    record(cellManifold, images, false);
    // Without a journal one input manifold can give two output manifolds, one from its followed
    // images and one from the images by creation.
    if (byCreation && journal == nullptr) {
      KyrListPtrKyrCell created;
      follower->GetImageCellsByCreation(cells, created);
      record(cellManifold, created, true);
    }
  }
  transfo->AddCreatedCellManifold(collected);
  return 0;
}
