// Making new bodies and persistent bodies out of a persistent body, single new persistent
// cells, and persistent shells.

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellAttributeManager.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSerialMerger.h"
#include "KyrShell.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// A body made of the cells representing `cells` here: with the representation orientations
// (times `orientations` when given), else with the faces' orientations in their shells, else
// with no orientation. `flag` has no effect.
KyrBody* KyrPersistentBody::CreateExtractBody(const KyrAutoBaseThreadContext& context,
                                              KyrListPtrKyrPersistentCell& cells,
                                              KyrRawCollint* orientations, bool) {
  // pack and packOrientations grow together, one orientation per cell at the same position,
  // because CreateBodyFromCellPack takes them as parallel lists. A null entry in cells ends the
  // call with a null result and no report.
  KyrListPtrKyrCell pack;
  KyrRawCollint packOrientations;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrPersistentCell* p = cells[i];
    if (!p) return nullptr;
    KyrListPtrKyrCell own;
    KyrRawCollint ownOrientations;
    p->GetRepresentationInContainer(context, this, own, &ownOrientations, 0, nullptr);
    for (int k = 1; k <= own.Size(); ++k) {
      // A cell can represent two of the persistent cells. It goes in once, with the orientation
      // found first; a later one is dropped even when it differs.
      if (pack.Locate(own[k])) continue;
      pack.Append(own[k]);
      // A representation without a stored orientation counts as 0, and the caller's factor cannot
      // change that. With factor -1, a stored 1 becomes -1 and a missing one stays 0. Without a
      // factor at position i the representation orientation is taken as it is.
      const int o = k <= ownOrientations.Size() ? ownOrientations[k] : 0;
      packOrientations.Append(orientations && i <= orientations->Size() ? (*orientations)[i] * o
                                                                        : o);
    }
  }
  KyrPersistentUtilities utilities(context.GetFactory(),
                                   GetPersistentCellFactoryRef().GetSoftwareConfiguration());
  KyrBody* extracted = utilities.CreateBodyFromCellPack(pack, &packOrientations);
  // Second try, when the representation orientations gave no body: ask the shells of this body how
  // they orient the cells. An empty pack skips it, since there would be nothing to look up.
  if (!extracted && pack.Size() > 0) {
    KyrBody* body = GetBody(context);
    KyrRawCollint shellOrientations;
    bool complete = body != nullptr;
    for (int i = 1; complete && i <= pack.Size(); ++i) {
      KyrCell* cell = pack[i];
      if (!cell) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      // Orientation in a shell makes sense for faces alone, so a single cell of another dimension
      // abandons the whole second try.
      if (KyrPersistentCellTools::DimensionOf(cell) != 2) {
        complete = false;
        break;
      }
      try {
        short orientation = 2;
        KyrTopTools::GetShell(body, cell, &orientation);
        shellOrientations.Append(orientation);
      } catch (KyrError& error) {
        // A "not yet built" error has to reach the caller, so it is rethrown before anything is
        // flushed. Other errors are flushed and merely end this try, leaving the unoriented one
        // below.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        complete = false;
      }
    }
    // shellOrientations matches the pack entry for entry only when the loop ran to its end, hence
    // the test on complete.
    if (complete) extracted = utilities.CreateBodyFromCellPack(pack, &shellOrientations);
  }
  if (!extracted) extracted = utilities.CreateBodyFromCellPack(pack, nullptr);
  return extracted;
}

// Flattens the shells into one face list and lets CreateExtractBody do the rest. The orientation
// handed over for a face is its orientation in the shell times the shell's factor, and
// CreateExtractBody multiplies that by the representation orientation.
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
    // Shells beyond the end of orientations count as factor 1, so a short or empty list leaves
    // their faces as the shell orients them.
    const int factor = i <= orientations.Size() ? orientations[i] : 1;
    for (int k = 1; k <= own.Size(); ++k) {
      // A face shared by two shells keeps the orientation from the first of them. Skipping it here
      // keeps faces and faceOrientations in step.
      if (faces.Locate(own[k])) continue;
      faces.Append(own[k]);
      // A face with orientation -1 in a shell whose factor is -1 is passed on with 1; with factor
      // 1 it is passed on with -1.
      faceOrientations.Append(ownOrientations[k] * factor);
    }
  }
  return CreateExtractBody(context, faces, &faceOrientations, flag);
}

namespace {
// The persistent body of `extracted`, a body made from cells of `source`: `cells` (with the
// persistent cells of its expected cells when `addExpectedCells`) are given their views in it,
// copied from `source`, and it is frozen when asked. Null after a null report when the factory
// makes no persistent body.
KyrPersistentBody* PersistentExtractBody(KyrPersistentBody& source,
                                         const KyrAutoBaseThreadContext& context,
                                         KyrBody* extracted, KyrListPtrKyrPersistentCell& cells,
                                         bool freeze, bool addExpectedCells) {
  KyrPersistentBody* pb =
      source.GetPersistentCellFactoryRef().CreatePersistentBody(context, extracted, false);
  if (!pb) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrPersistentCell list = cells;
  if (addExpectedCells) {
    KyrListPtrKyrCell expected;
    pb->GetExpectedCellsForReporting(context, expected);
    KyrListPtrKyrPersistentCell known;
    // The expected cells are plain cells, so they are turned back into persistent cells through
    // the factory before they can join the list. This may bring in nulls and persistent cells that
    // the caller already named, which the two clean-up steps below remove.
    KyrPersistentCell::GetPersistentCells(source.GetPersistentCellFactory(), expected, known, 0);
    list.Append(known);
  }
  // Going from the end to the start keeps the positions still to be visited unchanged when an
  // entry is removed. The same pattern is used for the other lists cleaned in this way.
  for (int i = list.Size(); i >= 1; --i)
    if (!list[i]) list.RemovePosition(i);
  list.RemoveDuplicates();
  KyrTopJournalSpy spy(source.GetPersistentCellFactoryRef().GetSoftwareConfiguration());
  source.CreateCellsListRepresentationFromJournal(context, list, pb, nullptr, spy, false, nullptr,
                                                  false, 1);
  if (freeze) pb->Freeze();
  return pb;
}

// `created`, a new persistent cell of the factory, given `cell` alone as its view in `body`,
// orientation 1; none made is invalid internal data, reported at the caller's `line`.
template <class P, class C>
P* RepresentedBy(P* created, const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
                 C* cell, int line) {
  if (!created) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
  created->SetRepresentationInContainer(context, body, cell, 1, nullptr, 1);
  return created;
}
}  // namespace

KyrPersistentBody* KyrPersistentBody::CreatePersistentExtractBody(
    const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentCell& cells, bool freeze,
    bool addExpectedCells) {
  // No factors are passed, so the representation orientations are tried unchanged. A null body is
  // handed on as a null result, without a report here.
  KyrBody* body = CreateExtractBody(context, cells, nullptr, false);
  if (!body) return nullptr;
  return PersistentExtractBody(*this, context, body, cells, freeze, addExpectedCells);
}

// Stricter than CreatePersistentExtractBody: one domain of the body has to own every
// representation cell, and the orientations come from that domain. There is no fallback to other
// orientations; if no such domain exists the result is null, without a report.
KyrPersistentBody* KyrPersistentBody::CreatePersistentExtractBodyFromCommonDomain(
    const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentCell& cells, bool freeze,
    bool addExpectedCells) {
  bool failed = false;
  KyrListPtrKyrCell pack;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrPersistentCell* p = cells[i];
    if (!p) {
      failed = true;
      break;
    }
    KyrListPtrKyrCell own;
    // The representation orientations are not asked for, because the common domain found below
    // supplies its own.
    p->GetRepresentationInContainer(context, this, own, nullptr, 0, nullptr);
    pack.Append(own);
  }
  for (int i = pack.Size(); i >= 1; --i)
    if (!pack[i]) pack.RemovePosition(i);
  pack.RemoveDuplicates();
  // An empty pack has to be caught before the search, which reads pack[1] to learn the dimension.
  if (pack.Size() == 0) failed = true;
  KyrBody* body = failed ? nullptr : GetBody(context);
  KyrRawCollint orientations;
  bool found = false;
  if (body) {
    // The domains of the cells' dimension below the body, whatever holds them (a shell of a
    // volume as well as a shell of the body).
    const short dimension = static_cast<short>(KyrPersistentCellTools::DimensionOf(pack[1]));
    KyrListPtrKyrDomain domains;
    // The first cell sets the dimension for the whole pack. For faces it is 2, so high takes the
    // values 2 and 3, and the shells found in both queries are gathered.
    for (short high = dimension; high <= 3; ++high) {
      KyrListPtrKyrDomain some;
      body->GetAllDomains(dimension, high, some);
      domains.Append(some);
    }
    // The same domain may be returned for more than one value of high; testing it again would give
    // the same answer.
    domains.RemoveDuplicates();
    for (int d = 1; !found && d <= domains.Size(); ++d) {
      KyrDomain* domain = domains[d];
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (!vq) continue;
      // Orientations left by a domain that owned just part of the pack must go. With three cells
      // of which the previous domain owned the first two, the list would hold two stale entries,
      // and the next full match would leave five orientations for three cells.
      orientations.RemoveAll();
      bool ownsAll = true;
      for (int k = 1; ownsAll && k <= pack.Size(); ++k) {
        short orientation = 2;
        ownsAll = vq->Owns(pack[k], &orientation) != 0;
        if (ownsAll) orientations.Append(orientation);
      }
      // The search stops at the first domain that owns the whole pack, so orientations still holds
      // that domain's values in pack order when the body is made.
      found = ownsAll;
    }
  }
  // One exit covers a null persistent cell, an empty pack, a missing body and the lack of a common
  // domain, since each of them leaves found false.
  if (!found) return nullptr;
  KyrPersistentUtilities utilities(context.GetFactory(),
                                   GetPersistentCellFactoryRef().GetSoftwareConfiguration());
  KyrBody* extracted = utilities.CreateBodyFromCellPack(pack, &orientations);
  if (!extracted) return nullptr;
  return PersistentExtractBody(*this, context, extracted, cells, freeze, addExpectedCells);
}

KyrPersistentBody* KyrPersistentBody::CreateFatVertexFreeBody(
    const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentShell& shells, bool freeze) {
  KyrBody* body = GetBody(context);
  if (!body) return nullptr;
  // Polyhedral bodies are refused with a report before any vertex is gathered.
  if (KyrOrxTopologyImpl::IsOrxPolyhedral(body)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrVertex vertices;
  for (KyrPersistentShell* shell : shells) {
    if (!shell) continue;
    KyrListPtrKyrVertex own;
    shell->GetVertices(context, this, own);
    vertices.Append(own);
  }
  for (int i = vertices.Size(); i >= 1; --i)
    if (!vertices[i]) vertices.RemovePosition(i);
  vertices.RemoveDuplicates();
  KyrSoftwareConfiguration* configuration =
      GetPersistentCellFactoryRef().GetSoftwareConfiguration();
  // One journal links two steps: CleanFatVertices receives it while making the new body, and
  // CreateCellsListRepresentationFromJournal reads it afterwards to give the persistent cells
  // their views there. It must be the same object, and the cleaning must come first.
  KyrOrxJournalList journal(configuration);
  KyrPersistentUtilities utilities(context.GetFactory(), configuration);
  KyrBody* cleaned = utilities.CleanFatVertices(body, vertices, &journal);
  if (!cleaned) return nullptr;
  KyrPersistentBody* pb =
      GetPersistentCellFactoryRef().CreatePersistentBody(context, cleaned, false);
  if (!pb) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (freeze) pb->Freeze();
  KyrTopJournalSpy spy(configuration);
  // The persistent cells of the whole body are passed, not just those of the shells, because the
  // shells limit which vertices are cleaned and not which cells the new body contains.
  KyrListPtrKyrPersistentCell all = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, all, pb, &journal, spy, false, nullptr, false,
                                           -1);
  return pb;
}

// Touching a cell marks it for the duplicator, so cells decides how much is copied and how much
// the duplicate shares with this body. Without cells, the vertices of the whole body are touched.
// Note that touching acts on the cells of this body, before the new one exists.
KyrPersistentBody* KyrPersistentBody::SmartDuplicate(const KyrAutoBaseThreadContext& context,
                                                     KyrOrxJournalList* journal,
                                                     KyrListPtrKyrPersistentCell* cells) {
  KyrBody* body = GetBody(context);
  if (!body) return nullptr;
  if (cells) {
    for (KyrPersistentCell* p : *cells) {
      if (!p) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      KyrListPtrKyrCell own;
      p->GetRepresentationInContainer(context, this, own, nullptr, 0, nullptr);
      for (KyrCell* cell : own) {
        KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
        if (!vq) {
          KyrOrxnull(__FILE__, __LINE__);
          return nullptr;
        }
        // An edge takes its end vertices along, so these are touched as well. A missing end vertex
        // is passed over, whereas a missing cell in the representation fails the call.
        if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
          KyrVertex* start = nullptr;
          KyrVertex* end = nullptr;
          edge->GetVertices(&start, &end);
          for (KyrVertex* vertex : {start, end})
            if (KyrVqCell* vqVertex =
                    vertex ? KyrOrxTopologyImpl::GetImplementVqCell(vertex) : nullptr)
              vqVertex->Touch(body);
        }
        vq->Touch(body);
      }
    }
  } else {
    KyrListPtrKyrCell vertices;
    body->GetAllCells(vertices, 0);
    for (KyrCell* vertex : vertices)
      if (KyrVqCell* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqCell(vertex) : nullptr)
        vq->Touch(body);
  }
  // The new body starts as one of the same type; the duplicator, created from it with the old body
  // as input, fills it in Run.
  KyrBody* created = KyrTopTools::CreateBodyWithTheSameTypeOf(body, context.GetFactory(), 1);
  if (!created) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration =
      GetPersistentCellFactoryRef().GetSoftwareConfiguration();
  // The duplication needs a journal even when the caller wants none, since the views are built
  // from it later. The local one is owned at function level so that it outlives both the
  // duplicator and the view creation; a caller's journal is used directly and keeps the record.
  std::unique_ptr<KyrOrxJournalList> local;
  if (!journal) {
    local = std::make_unique<KyrOrxJournalList>(configuration);
    journal = local.get();
  }
  KyrTopData data(configuration, journal);
  KyrSmartBodyDuplicator* duplicator = created->CreateSmartDuplicator(body, data);
  if (!duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  duplicator->SetFullDuplication(1);
  duplicator->SetDuplicateLyingOn(1);
  try {
    duplicator->Run();
  } catch (...) {
    // Release has to happen on both ways out of Run, otherwise an exception would leak the
    // duplicator. The exception itself goes on to the caller.
    duplicator->Release();
    throw;
  }
  duplicator->Release();
  KyrPersistentBody* pb =
      GetPersistentCellFactoryRef().CreatePersistentBody(context, created, false);
  if (!pb) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopJournalSpy spy(configuration);
  KyrListPtrKyrPersistentCell all = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, all, pb, journal, spy, false, nullptr, false,
                                           -1);
  // The duplicator reports only the cells it copies: a persistent cell whose cells the
  // duplicate shares untouched would be left without a view there. It keeps the same one.
  if (cells) {
    const KyrCellHashTable* kept = pb->ReadOnlyAllCells(context);
    for (KyrPersistentCell* p : persistentCells_) {
      if (!p || !kept) continue;
      KyrListPtrKyrCell there;
      p->GetRepresentationInContainer(context, pb, there, nullptr, 0, nullptr);
      // A view made from the journal takes precedence; the sharing step deals just with persistent
      // cells that have none in the duplicate.
      if (there.Size() > 0) continue;
      KyrListPtrKyrCell own;
      KyrRawCollint orientations;
      KyrRawCollint types;
      p->GetRepresentationInContainer(context, this, own, &orientations, 0, &types);
      bool shared = own.Size() > 0;
      // The old view can be reused only if the duplicate contains every one of its cells. With two
      // cells of which one is found in kept, shared ends false and no view is set. An empty view
      // does not count as shared either.
      for (int i = 1; shared && i <= own.Size(); ++i) shared = own[i] && kept->Locate(own[i]);
      if (shared)
        p->SetRepresentationInContainerFromList(context, pb, own, orientations,
                                                types.Size() > 0 ? &types : nullptr, 1);
    }
  }
  return pb;
}

KyrPersistentBody* KyrPersistentBody::Invert(const KyrAutoBaseThreadContext& context,
                                             KyrOrxJournalList* journal) {
  // The inversion works on a full duplicate, so the domains of this body keep their sense.
  KyrPersistentBody* duplicate = SmartDuplicate(context, journal, nullptr);
  if (!duplicate) return nullptr;
  // bodies_ is indexed from 1 by thread context, and LocateThreadContext gives 0 when there is no
  // entry, so 0 must not be used as an index.
  const int index = duplicate->LocateThreadContext(context);
  KyrBody* body = index ? duplicate->bodies_[index] : nullptr;
  if (!body) return duplicate;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) continue;
    vq->Invert();
    KyrListPtrKyrCell owned;
    for (int k = 1; k <= vq->GetNbCellUses(); ++k) owned.Append(vq->GetCell(k));
    for (KyrCell* cell : owned) {
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      KyrListPtrKyrPersistentCell persistent;
      GetPersistentCellFactoryRef().GetPersistentCellAttrManager().GetPersistentCells(cell,
                                                                                      persistent);
      // The views record an orientation of their own, which would contradict the domain once it is
      // inverted. The duplicate is passed as container so that the view in it is turned and the
      // one in this body is left alone.
      for (KyrPersistentCell* p : persistent)
        if (p) p->InvertRepresentationInContainer(context, duplicate);
    }
  }
  return duplicate;
}

bool KyrPersistentBody::MergeBodyInto(const KyrAutoBaseThreadContext& context,
                                      KyrPersistentBody* target, KyrOrxJournalList* journal,
                                      KyrListPtrKyrPersistentCell* cells) {
  // Merging takes the domains out of the source body. A body that is not modifiable therefore
  // sends a duplicate in its place, and source is null only if making that duplicate failed.
  KyrPersistentBody* duplicate =
      IsModifiable() ? nullptr : SmartDuplicate(context, journal, nullptr);
  KyrPersistentBody* source = IsModifiable() ? this : duplicate;
  if (!source) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The same persistent cells can be used with the duplicate, because SmartDuplicate has given
  // them views in it.
  KyrListPtrKyrPersistentCell merged = cells ? *cells : persistentCells_;
  const bool result = source->MergeModifiableInto(context, target, journal, merged);
  // The duplicate was a temporary source and is removed from the factory whether or not the merge
  // succeeded.
  if (duplicate) GetPersistentCellFactoryRef().RemoveBody(duplicate, true);
  return result;
}

// The order of the phases matters: the cells prepare the merger, the domains move to the target,
// the views of the merged cells are updated, the merger runs, and last the remaining persistent
// cells get their views in the target.
bool KyrPersistentBody::MergeModifiableInto(const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* target, KyrOrxJournalList* journal,
                                            KyrListPtrKyrPersistentCell& cells) {
  const int index = LocateThreadContext(context);
  KyrBody* body = index ? bodies_[index] : nullptr;
  const int targetIndex = target ? target->LocateThreadContext(context) : 0;
  KyrBody* targetBody = targetIndex ? target->bodies_[targetIndex] : nullptr;
  if (!body || !target || !IsModifiable() || !target->IsModifiable() || !targetBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrSerialMerger merger(context.GetFactory(),
                         GetPersistentCellFactoryRef().GetSoftwareConfiguration(), targetBody,
                         journal);
  bool prepared = true;
  for (KyrPersistentCell* p : cells) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // A failed preparation does not stop the loop, so the other cells are still prepared before
    // the call gives up. No domain has moved at that point, so both bodies still hold their own
    // domains.
    if (!p->PrepareMerge(context, target, this, merger)) prepared = false;
  }
  if (!prepared) return false;
  // The domains leave the source body for the target, lowest dimension first. The lumps go
  // last: without them a solid source would hand nothing over and the merge still succeed.
  for (short dimension = 0; dimension <= 3; ++dimension) {
    // The domains are gathered first and moved afterwards, because a domain that leaves the body
    // shifts those behind it. Moving number 1 of three inside the counting loop would make the old
    // number 2 the new number 1, and the next step, d = 2, would miss it.
    KyrListPtrKyrDomain moved;
    for (int d = 1; d <= body->GetNbDomains(); ++d) {
      KyrDomain* domain = body->GetDomain(d);
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (vq && vq->GetDimension() == dimension) moved.Append(domain);
    }
    for (KyrDomain* domain : moved) targetBody->AddDomain(domain, 3);
  }
  for (KyrPersistentCell* p : cells) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    p->UpdateViewWithNoMerge(context, target, this);
  }
  merger.Run();
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Persistent cells outside the merge list took no part in it, but their cells went to the
    // target with the domains. Their view in this body is therefore written unchanged as their
    // view in the target.
    if (cells.Locate(p)) continue;
    KyrListPtrKyrCell own;
    KyrRawCollint orientations;
    KyrRawCollint types;
    p->GetRepresentationInContainer(context, this, own, &orientations, 0, &types);
    p->SetRepresentationInContainerFromList(context, target, own, orientations,
                                            types.Size() > 0 ? &types : nullptr, false);
  }
  return true;
}

KyrPersistentEdge* KyrPersistentBody::CreateNewPersistentEdge(
    const KyrAutoBaseThreadContext& context, KyrEdge* edge) {
  return RepresentedBy(GetPersistentCellFactoryRef().CreatePersistentEdge(), context, this, edge,
                       __LINE__);
}

KyrPersistentVertex* KyrPersistentBody::CreateNewPersistentVertex(
    const KyrAutoBaseThreadContext& context, KyrVertex* vertex) {
  return RepresentedBy(GetPersistentCellFactoryRef().CreatePersistentVertex(), context, this,
                       vertex, __LINE__);
}

// Faces do not go through RepresentedBy, which fixes the orientation at 1: a face takes the
// orientation it has in a shell of the body, when there is one.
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
  // Dimension 2 below 3 asks for shells, which is what the cast further down relies on. Exactly
  // one must be found: with none or with two the choice would be undefined, so the call reports
  // and returns null.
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
    // A persistent face without a view in this body fails the whole call, instead of being left
    // out of the shell unnoticed.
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
    // Owning one representation is enough. For a face represented by three cells, 0 owned leaves
    // it out, 1 or 2 add it with a warning, and 3 add it silently.
    if (owned == 0) continue;
    persistentShell->AddPersistentFace(face, 1);
    if (owned < faces.Size()) {
      // The objects are listed in the order of the #o marks in the message: the new shell first,
      // then the face.
      std::vector<KyrTopRibTraceObject*> traced = {persistentShell, face};
      Trace("#t Warning while creating #o input KyrShell does not own all representations of #o",
            &traced, 0);
    }
  }
  return persistentShell;
}

// Takes the persistent faces as they are listed, with orientation 1, and does not look at their
// representations; this is why the context goes unused.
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
    // data is declared before propagation, which is given its address, so it is destroyed after
    // it.
    KyrTopData data(GetPersistentCellFactoryRef().GetSoftwareConfiguration(), nullptr);
    std::unique_ptr<KyrTopPropagationFace> propagation(
        KyrCreatePropagationFace(context.GetFactory(), &data, body, &start));
    if (!propagation) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    // If Run throws, collected is still empty, and the call ends with null further down. Only an
    // error raised after faces have reached collected leaves something to build a skin from.
    propagation->Run();
    propagation->GetPropagatedFaces(collected);
    // The start faces are added explicitly so that the asked face belongs to its own skin even if
    // the propagation does not return it. Any repetition is removed after the conversion to
    // persistent faces.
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

// Builds skins one after another and remembers the faces already covered, so that a smooth group
// gives one skin and not one per face. The result depends on the order of the candidates only in
// which face starts a skin first.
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
    // The direct lookup comes first; after that the covered cells are asked whether they contain
    // this one, which catches a candidate that is not itself listed.
    bool isCovered = covered.Locate(p) != 0;
    KyrListPtrKyrPersistentCell asked;
    asked.Append(p);
    for (int i = 1; !isCovered && i <= covered.Size(); ++i)
      isCovered = covered[i] && covered[i]->IsContaining(asked);
    KyrPersistentFace* face = p->GetAsPersistentFace();
    if (!face || isCovered) continue;
    KyrPersistentShell* skin = CreateSmoothSkin(context, face);
    // A face whose skin could not be made is not marked as covered, so it may still appear in a
    // skin started from a later face.
    if (!skin) continue;
    out.Append(skin);
    KyrListPtrKyrPersistentCell skinFaces;
    skin->GetPersistentFaces(skinFaces);
    // Suppose A and B are smoothly connected and C stands apart. A's skin covers A and B, B is
    // then skipped, and C starts a second skin, so out holds two shells.
    covered.Append(skinFaces);
  }
}
