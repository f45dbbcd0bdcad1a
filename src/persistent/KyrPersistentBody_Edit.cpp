// Making new bodies and persistent bodies out of a persistent body, single new persistent
// cells, and persistent shells.

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// A body made of the cells representing `cells` here: with the representation orientations
// (times `orientations` when given), else with the faces' orientations in their shells, else
// with no orientation. `flag` has no effect.
KyrBody* KyrPersistentBody::CreateExtractBody(const KyrAutoBaseThreadContext& context,
                                              KyrListPtrKyrPersistentCell& cells,
                                              KyrRawCollint* orientations, bool) {
  KyrListPtrKyrCell pack;
  KyrRawCollint packOrientations;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrPersistentCell* p = cells[i];
    if (!p) return nullptr;
    KyrListPtrKyrCell own;
    KyrRawCollint ownOrientations;
    p->GetRepresentationInContainer(context, this, own, &ownOrientations, 0, nullptr);
    for (int k = 1; k <= own.Size(); ++k) {
      if (pack.Locate(own[k])) continue;
      pack.Append(own[k]);
      const int o = k <= ownOrientations.Size() ? ownOrientations[k] : 0;
      packOrientations.Append(orientations && i <= orientations->Size() ? (*orientations)[i] * o
                                                                        : o);
    }
  }
  KyrPersistentUtilities utilities(context.GetFactory(),
                                   GetPersistentCellFactoryRef().GetSoftwareConfiguration());
  KyrBody* extracted = utilities.CreateBodyFromCellPack(pack, &packOrientations);
  if (!extracted && pack.Size() > 0) {
    KyrBody* body = GetBody(context);
    KyrRawCollint shellOrientations;
    bool complete = body != nullptr;
    for (int i = 1; complete && i <= pack.Size(); ++i) {
      KyrCell* cell = pack[i];
      if (!cell) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      if (KyrPersistentCellTools::DimensionOf(cell) != 2) {
        complete = false;
        break;
      }
      try {
        short orientation = 2;
        KyrTopTools::GetShell(body, cell, &orientation);
        shellOrientations.Append(orientation);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        complete = false;
      }
    }
    if (complete) extracted = utilities.CreateBodyFromCellPack(pack, &shellOrientations);
  }
  if (!extracted) extracted = utilities.CreateBodyFromCellPack(pack, nullptr);
  return extracted;
}

KyrBody* KyrPersistentBody::CreateExtractBodyFromShells(const KyrAutoBaseThreadContext& context,
                                                        KyrListPtrKyrPersistentShell& shells,
                                                        KyrRawCollint& orientations, bool flag) {
  KyrListPtrKyrPersistentCell faces;
  KyrRawCollint faceOrientations;
  for (int i = 1; i <= shells.Size(); ++i) {
    KyrPersistentShell* shell = shells[i];
    if (!shell) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrListPtrKyrPersistentCell own;
    KyrRawCollint ownOrientations;
    shell->GetPersistentFaces(own, &ownOrientations);
    const int factor = i <= orientations.Size() ? orientations[i] : 1;
    for (int k = 1; k <= own.Size(); ++k) {
      if (faces.Locate(own[k])) continue;
      faces.Append(own[k]);
      faceOrientations.Append(ownOrientations[k] * factor);
    }
  }
  return CreateExtractBody(context, faces, &faceOrientations, flag);
}

KyrPersistentBody* KyrPersistentBody::CreatePersistentExtractBody(const KyrAutoBaseThreadContext&,
                                                                  KyrListPtrKyrPersistentCell&,
                                                                  bool, bool) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CreatePersistentExtractBody");
}

KyrPersistentBody* KyrPersistentBody::CreatePersistentExtractBodyFromCommonDomain(
    const KyrAutoBaseThreadContext&, KyrListPtrKyrPersistentCell&, bool, bool) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CreatePersistentExtractBodyFromCommonDomain");
}

KyrPersistentBody* KyrPersistentBody::CreateFatVertexFreeBody(const KyrAutoBaseThreadContext&,
                                                              KyrListPtrKyrPersistentShell&, bool) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CreateFatVertexFreeBody");
}

KyrPersistentBody* KyrPersistentBody::SmartDuplicate(const KyrAutoBaseThreadContext&,
                                                     KyrOrxJournalList*,
                                                     KyrListPtrKyrPersistentCell*) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::SmartDuplicate");
}

KyrPersistentBody* KyrPersistentBody::Invert(const KyrAutoBaseThreadContext& context,
                                             KyrOrxJournalList* journal) {
  KyrPersistentBody* duplicate = SmartDuplicate(context, journal, nullptr);
  if (!duplicate) return nullptr;
  const int index = duplicate->LocateThreadContext(context);
  KyrBody* body = index ? duplicate->bodies_[index] : nullptr;
  if (!body) return duplicate;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) continue;
    KYR_NOT_YET_BUILT("KyrPersistentBody::Invert (inversion of a domain)");
  }
  return duplicate;
}

bool KyrPersistentBody::MergeBodyInto(const KyrAutoBaseThreadContext& context,
                                      KyrPersistentBody* target, KyrOrxJournalList* journal,
                                      KyrListPtrKyrPersistentCell* cells) {
  KyrPersistentBody* duplicate =
      IsModifiable() ? nullptr : SmartDuplicate(context, journal, nullptr);
  KyrPersistentBody* source = IsModifiable() ? this : duplicate;
  if (!source) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrPersistentCell merged = cells ? *cells : persistentCells_;
  const bool result = source->MergeModifiableInto(context, target, journal, merged);
  if (duplicate) GetPersistentCellFactoryRef().RemoveBody(duplicate, true);
  return result;
}

bool KyrPersistentBody::MergeModifiableInto(const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* target, KyrOrxJournalList*,
                                            KyrListPtrKyrPersistentCell&) {
  const int index = LocateThreadContext(context);
  KyrBody* body = index ? bodies_[index] : nullptr;
  const int targetIndex = target ? target->LocateThreadContext(context) : 0;
  KyrBody* targetBody = targetIndex ? target->bodies_[targetIndex] : nullptr;
  if (!body || !target || !IsModifiable() || !target->IsModifiable() || !targetBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KYR_NOT_YET_BUILT("KyrPersistentBody::MergeModifiableInto (serial merger)");
}

KyrPersistentEdge* KyrPersistentBody::CreateNewPersistentEdge(
    const KyrAutoBaseThreadContext& context, KyrEdge* edge) {
  KyrPersistentEdge* created = GetPersistentCellFactoryRef().CreatePersistentEdge();
  if (!created) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  created->SetRepresentationInContainer(context, this, edge, 1, nullptr, 1);
  return created;
}

KyrPersistentVertex* KyrPersistentBody::CreateNewPersistentVertex(
    const KyrAutoBaseThreadContext& context, KyrVertex* vertex) {
  KyrPersistentVertex* created = GetPersistentCellFactoryRef().CreatePersistentVertex();
  if (!created) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  created->SetRepresentationInContainer(context, this, vertex, 1, nullptr, 1);
  return created;
}

KyrPersistentFace* KyrPersistentBody::CreateNewPersistentFace(
    const KyrAutoBaseThreadContext& context, KyrFace* face) {
  KyrPersistentFace* created = GetPersistentCellFactoryRef().CreatePersistentFace();
  if (!created) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  short orientation = 1;
  const int index = LocateThreadContext(context);
  KyrBody* body = index ? bodies_[index] : nullptr;
  // A face in no shell of the body keeps orientation 1: the shell query leaves its "not found"
  // value 2, which is no orientation.
  try {
    if (!KyrTopTools::GetShell(body, face, &orientation)) orientation = 1;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    orientation = 1;
  }
  created->SetRepresentationInContainer(context, this, face, orientation, nullptr, 1);
  return created;
}

KyrPersistentShell* KyrPersistentBody::CreatePersistentShell(
    const KyrAutoBaseThreadContext& context, bool fromBodyShell) {
  KyrBody* body = GetBody(context);
  if (!body) return nullptr;
  if (!fromBodyShell) return CreatePersistentShellFromFaces(context);
  KyrListPtrKyrDomain shells;
  body->GetAllDomains(2, 3, shells);
  if (shells.Size() != 1 || !shells[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return CreatePersistentShellFromKyrShell(context, static_cast<KyrShell*>(shells[1]));
}

KyrPersistentShell* KyrPersistentBody::CreatePersistentShellFromKyrShell(
    const KyrAutoBaseThreadContext& context, KyrShell* shell) {
  KyrVqDomain* vq = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPersistentShell* persistentShell = GetPersistentCellFactoryRef().CreatePersistentShell();
  if (!persistentShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrPersistentFace* face = p->GetAsPersistentFace();
    if (!face) continue;
    KyrListPtrKyrFace faces;
    face->GetFaceRepresentationInContainer(context, this, faces);
    if (faces.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    int owned = 0;
    for (int i = faces.Size(); i >= 1; --i) {
      if (!faces[i]) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      if (vq->Owns(faces[i])) ++owned;
    }
    if (owned == 0) continue;
    persistentShell->AddPersistentFace(face, 1);
    if (owned < faces.Size()) {
      std::vector<KyrTopRibTraceObject*> traced = {persistentShell, face};
      Trace("#t Warning while creating #o input KyrShell does not own all representations of #o",
            &traced, 0);
    }
  }
  return persistentShell;
}

KyrPersistentShell* KyrPersistentBody::CreatePersistentShellFromFaces(
    const KyrAutoBaseThreadContext&) {
  KyrPersistentShell* persistentShell = GetPersistentCellFactoryRef().CreatePersistentShell();
  if (!persistentShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (KyrPersistentFace* face = p->GetAsPersistentFace())
      persistentShell->AddPersistentFace(face, 1);
  }
  return persistentShell;
}

// The persistent faces of the faces smoothly connected to the representation of `face`, as a
// persistent shell with orientations 0. A failed propagation keeps what it collected.
KyrPersistentShell* KyrPersistentBody::CreateSmoothSkin(const KyrAutoBaseThreadContext& context,
                                                        KyrPersistentFace* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrFace start;
  face->GetFaceRepresentationInContainer(context, this, start);
  KyrBody* body = GetBody(context);
  KyrListPtrKyrFace collected;
  try {
    KyrTopData data(GetPersistentCellFactoryRef().GetSoftwareConfiguration(), nullptr);
    std::unique_ptr<KyrTopPropagationFace> propagation(
        KyrCreatePropagationFace(context.GetFactory(), &data, body, &start));
    if (!propagation) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    propagation->Run();
    propagation->GetPropagatedFaces(collected);
    collected.Append(start);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  KyrListPtrKyrPersistentFace persistentFaces;
  KyrPersistentFace::GetPersistentFaces(GetPersistentCellFactory(), collected, persistentFaces);
  for (int i = persistentFaces.Size(); i >= 1; --i)
    if (!persistentFaces[i]) persistentFaces.RemovePosition(i);
  persistentFaces.RemoveDuplicates();
  if (persistentFaces.Size() == 0) return nullptr;
  KyrPersistentShell* skin = GetPersistentCellFactoryRef().CreatePersistentShell();
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrPersistentFace* persistentFace : persistentFaces)
    skin->AddPersistentFace(persistentFace, 0);
  return skin;
}

void KyrPersistentBody::CreateSmoothSkins(const KyrAutoBaseThreadContext& context,
                                          KyrListPtrKyrPersistentShell& out,
                                          KyrListPtrKyrPersistentFace* faces) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell candidates;
  if (faces) {
    for (KyrPersistentFace* face : *faces) {
      if (!face) KyrOrxnull(__FILE__, __LINE__);
      candidates.Append(face);
    }
  } else {
    candidates = persistentCells_;
  }
  KyrListPtrKyrPersistentCell covered;
  for (KyrPersistentCell* p : candidates) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    bool isCovered = covered.Locate(p) != 0;
    KyrListPtrKyrPersistentCell asked;
    asked.Append(p);
    for (int i = 1; !isCovered && i <= covered.Size(); ++i)
      isCovered = covered[i] && covered[i]->IsContaining(asked);
    KyrPersistentFace* face = p->GetAsPersistentFace();
    if (!face || isCovered) continue;
    KyrPersistentShell* skin = CreateSmoothSkin(context, face);
    if (!skin) continue;
    out.Append(skin);
    KyrListPtrKyrPersistentCell skinFaces;
    skin->GetPersistentFaces(skinFaces);
    covered.Append(skinFaces);
  }
}
